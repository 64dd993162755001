#pragma once
// What every damageable thing offers the shots and blasts of the combat folder: characters, vehicles
// and destructibles each implement it on the component that owns their health. Hit resolution finds
// it on the object a shot or a blast reached and asks it to take the damage; the damaged thing then
// decides its own death (and reports the kill, drops its pick-ups and opens its spawners).
//
// Combat sits below the characters and vehicles that implement this, so it meets them here. The
// records it passes are the combat folder's (combat/ProjectileData.h, combat/HitData.h).
#include <string_view>

#include "platform/core/SceneObject.h"

class ProjectileData;
class HitData;

class Damageable {
public:
    // Which rule of the hit resolution the thing answers to.
    enum class Kind { Character, Vehicle, Destructible };

    virtual ~Damageable() = default;

    virtual Kind damageableKind() const = 0;
    // aProjectileData.damage is the amount, .strength the push; aHitData says where it was hit.
    virtual void Damage(const ProjectileData& aProjectileData, const HitData& aHitData) = 0;
    // The impact effect (an "Impacts" record) a shot shows on it; characters use their own.
    virtual std::string_view impact() const { return "None"; }
    // Destroyed outright whatever its health, as its own lethal damage would destroy it (a vehicle
    // calls its Kill()): a building that collapses takes the vehicles in its hierarchy with it.
    // Things that cannot be destroyed so ignore it.
    virtual void KillOutright() {}
};

// The damageable of kind aKind on anObject itself, or nothing.
inline Damageable* FindDamageable(platform::SceneObject* anObject, Damageable::Kind aKind) {
    if (anObject == nullptr) return nullptr;
    for (Damageable* damageable : anObject->GetComponents<Damageable>()) {
        if (damageable->damageableKind() == aKind) return damageable;
    }
    return nullptr;
}
