#pragma once
// A person of the game world: the hero, an enemy soldier or a boss. A kind derives from this and
// fills the hooks; the base attaches the capsule controller and the walking motor, finds the
// animator, moves the body by its controller's flags in the physics step, takes the animation
// events of its clips, and carries the weapon and damage interfaces every kind shares.
//
// Killing a character (each kind's Kill) removes its motor, controller, input controller and this
// component (removal is deferred to the end of the frame, so the kind finishes its Kill), leaves a
// CharacterAnimationEventCatcher for the clips that still play, and publishes
// CharacterManager::onCharacterKilled.
#include <cstdint>
#include <string>
#include <string_view>

#include "characters/CharacterData.h"
#include "characters/WeaponOwner.h"
#include "combat/HitData.h"
#include "combat/ProjectileManager.h"
#include "game/Damageable.h"
#include "game/SpawnData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {
class Animator;
class CharacterController;
class CharacterMotor;
}  // namespace platform
class CharacterInputController;

class Character : public platform::Component, public Damageable, public WeaponOwner {
public:
    bool allowInput = false;
    std::string type;  // the character type it was created as ("Tolvek", "EnemySoldier")
    CharacterData characterData;
    platform::Ref<platform::CharacterController> characterController;
    platform::Ref<platform::CharacterMotor> motor;
    platform::Ref<CharacterInputController> controller;
    platform::Ref<platform::Animator> animator;
    HitData hitData;              // the current aim hit
    platform::Vector3 rayOrigin;  // the last aim ray
    platform::Vector3 rayDirection;
    std::uint32_t layerMask = ProjectileManager::projectileLayerMask;
    SpawnData spawnData;

    // Sets the character up at its spawn placement: the capsule (centre (0, 1.01, 0), radius 0.25,
    // height 1.85, slope limit 90), the motor tuned from the record, then the kind's own set-up.
    // aController is left to each kind, which picks its own.
    void Initialize(std::string_view aType, int aController, const CharacterData& aCharacterData,
                    const SpawnData& aSpawnData);
    virtual void InitializeSpecific() {}
    virtual void AllowInput(bool aState);
    // The impact effect named by the size of a hit ("EnemyDie" once dead).
    virtual std::string GetImpactType(float aDamage) const;
    // Takes a hit; true when it killed the character. The base takes nothing.
    virtual bool DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData);
    virtual void SetAnimation(std::string_view anAnimation);
    virtual void ResetAnimation(std::string_view anAnimation);
    virtual void PlaySFX(std::string_view aSoundEffect) { static_cast<void>(aSoundEffect); }
    // An enemy soldier: a candidate of the hero's auto-aim and of the enemies' input switch.
    virtual bool IsEnemySoldier() const { return false; }
    bool isDead() const { return characterData.playerDead; }
    // What others aim at when they aim at this character (the hero's vehicle while he drives);
    // nullptr when there is nothing to aim at.
    virtual platform::SceneObject* TargetObject() { return &sceneObject(); }

    // Damageable: hit resolution and blasts reach the character here.
    Kind damageableKind() const override { return Kind::Character; }
    void Damage(const ProjectileData& aProjectileData, const HitData& aHitData) override {
        static_cast<void>(DamageCharacter(aProjectileData, aHitData));
    }

    // WeaponOwner
    platform::Component& ownerComponent() const override { return const_cast<Character&>(*this); }
    std::string ownerTemplate() const override { return characterData.templateName; }
    std::string weaponRecord() const override { return characterData.weapon; }
    bool isAI() const override { return characterData.AI; }
    void SetAnimatorFlag(std::string_view aName, bool aValue) override;
    void RestartFiringAnimation() override;

protected:
    // Casts the aim ray (up to 500 units against layerMask, never hitting the character's own
    // colliders) and fills hitData; the distance is measured from aMuzzle.
    void CastAimRay(platform::Vector3 anOrigin, platform::Vector3 aDirection, platform::Vector3 aMuzzle);
    // The shared part of a death: marks the record dead, removes the motor, the capsule, the input
    // controller and this component, attaches the animation event catcher and publishes the kill.
    void Die();
    platform::Animator* Animator() const { return animator.Get(); }
    void FixedUpdate() override;

private:
    void OnAnimationEvent(std::string_view aName, std::string_view aArgument) override;
};
