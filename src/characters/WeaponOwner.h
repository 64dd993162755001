#pragma once
// What a weapon needs of whoever holds it: the hero, an enemy or a boss implements this on the
// component that carries the weapon. Nothing here knows what kind of character it is, so any
// holder can fire any weapon.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class WeaponOwner {
public:
    virtual ~WeaponOwner() = default;

    // The component that implements this (the weapon keeps a handle to it, never a pointer). Its
    // object is the shooter: its own colliders are never hit by its shots.
    virtual platform::Component& ownerComponent() const = 0;
    // The holder's character template ("Tolvek", "EnemySoldier"): names its hand ("<template> R
    // Hand") and a weapon model the character carries ("<template>Weapon").
    virtual std::string ownerTemplate() const = 0;
    // The "Weapons" record an enemy's weapon reads (its character record's weapon).
    virtual std::string weaponRecord() const { return "None"; }
    // A computer-driven holder: keeps its countdown between trigger pulls, ignores rapid fire and
    // shakes no camera.
    virtual bool isAI() const = 0;
    // Where a shot starts when the weapon model has no muzzle marker; the holder's chest by default.
    virtual platform::Vector3 AimOrigin() const;
    // Where a shot goes when the aim hit nothing: the active camera's forward by default (the
    // holder's forward without a camera).
    virtual platform::Vector3 AimDirection() const;
    // The holder's animator: the weapon's flag (shown or hidden), "Fire1", and the firing layer
    // restarted for each shot. A holder without an animator ignores them.
    virtual void SetAnimatorFlag(std::string_view aName, bool aValue) {
        static_cast<void>(aName);
        static_cast<void>(aValue);
    }
    virtual void RestartFiringAnimation() {}
};
