/*
 * Runs an enemy soldier from set-up to death. InitializeSpecific builds the controller, weapon and
 * ragdoll, and Update then passes the controller's wishes to the animator, the aim ray and the
 * weapon. DamageCharacter takes health off and calls Kill at zero, which sets playerDead. From
 * then on Update and DamageCharacter do nothing.
 */
#include "characters/Enemy.h"

#include <string>

#include "characters/CharacterEnemyInput.h"
#include "characters/DeadBody.h"
#include "characters/EnemyRagdoll.h"
#include "characters/EnemyWeapon.h"
#include "combat/ProjectileData.h"
#include "data/Data.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "services/GenericFunctionsScript.h"
#include "services/SceneObjectExtensions.h"

using platform::SceneObject;
using platform::Vector3;

void Enemy::InitializeSpecific() {
    allowInput = true;
    characterData.AI = true;
    if (platform::CharacterController* capsule = characterController.Get()) {
        capsule->SetCenter({0.0f, 1.07f, 0.0f});
        capsule->SetSlopeLimit(45.0f);
        capsule->SetRadius(0.25f);
        capsule->SetHeight(2.0f);
    }
    if (platform::CharacterMotor* walker = motor.Get()) walker->jumping.enabled = false;
    SceneObjectExtensions::SetLayerRecursively(sceneObject(), platform::Layer::Enemies);

    // It starts at the spawner when there is one, while its post is the spawn data's own position.
    // Without a spawner it stays where it was created.
    if (SceneObject* spawner = spawnData.sourceObject.Get())
        transform().SetPosition(spawner->transform().position());
    targetLocation = spawnData.position;

    auto* input = dynamic_cast<CharacterEnemyInput*>(
        platform::TypeRegistry::AddComponent(sceneObject(), "CharacterEnemyInput"));
    if (input) {
        controller = *input;
        input->Initialize();
        // The controller stays off until Update switches it on, so it does not act before the
        // set-up is complete.
        input->SetEnabled(false);
    }

    // The weapon finds its record through weaponRecord(), which returns currentWeapon, so this
    // must be set before the weapon is initialised.
    currentWeapon = characterData.weapon;
    weapon = std::make_unique<EnemyWeapon>();
    weapon->Initialize(*this);
    previousWeapon = currentWeapon;
    spine = GenericFunctionsScript::FindChild(&sceneObject(), type + " Spine1");
    if (GetComponent<EnemyRagdoll>() == nullptr) sceneObject().AddComponent<EnemyRagdoll>();
}

Vector3 Enemy::AimOrigin() const {
    if (const SceneObject* chest = spine.Get()) return chest->transform().position();
    return Character::AimOrigin();
}

Vector3 Enemy::AimDirection() const {
    if (CharacterInputController* input = controller.Get()) {
        const Vector3 direction = input->GetBulletDirection(AimOrigin());
        // A zero direction means the controller has no aim to offer; the body's forward stands in.
        if (direction.SqrMagnitude() > 0.0f) return direction;
    }
    return transform().forward();
}

void Enemy::Update() {
    if (characterData.playerDead) return;
    platform::CharacterMotor* walker = motor.Get();
    CharacterInputController* input = controller.Get();
    // Pausing stops both the motor and the controller. Out of pause the motor always runs, while
    // the controller also needs allowInput.
    if (walker) walker->SetEnabled(!Data::pause);
    if (input) input->SetEnabled(!Data::pause);
    if (Data::pause || input == nullptr) return;
    input->SetEnabled(allowInput);

    // Changing currentWeapon is all it takes to rearm the enemy: the difference is noticed here
    // and the weapon rebuilt once.
    if (currentWeapon != previousWeapon) {
        // An enemy's weapon is always an EnemyWeapon; its record is the one named now.
        if (weapon) weapon->Destroy();
        weapon = std::make_unique<EnemyWeapon>();
        weapon->Initialize(*this);
        previousWeapon = currentWeapon;
    }
    if (platform::Animator* anim = animator.Get()) {
        anim->SetFloat("Horizontal", input->horAxis);
        anim->SetFloat("Vertical", input->verAxis);
    }
    // The ray is cast only while firing. In other frames hitData still holds the result of the
    // last shot.
    if (input->primaryFire) {
        const Vector3 origin = AimOrigin();
        CastAimRay(origin, input->GetBulletDirection(origin), weapon ? weapon->bulletOrigin() : origin);
        input->hitData = hitData;
    }
    if (weapon) weapon->Update(input->primaryFire, &hitData);
}

// True only for the blow that kills. Health 30 less damage 30 is 0 and already counts as death. In
// god mode the health stays, but the hit animation still plays.
bool Enemy::DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData) {
    if (characterData.playerDead) return false;
    if (!characterData.godMode) characterData.health -= aProjectileData.damage;
    if (characterData.health <= 0.0f) {
        Kill(aProjectileData, aHitData);
        return true;
    }
    platform::Animator* anim = animator.Get();
    if (anim && anim->isActiveAndEnabled()) {
        // All four flags are cleared first so that a single hit animation is asked for at a time.
        for (int n = 1; n <= 4; ++n) anim->SetBool("Hit" + std::to_string(n), false);
        anim->SetBool("Hit" + std::to_string(platform::Random::Range(1, 5)), true);
    }
    return false;
}

void Enemy::Kill(const ProjectileData& aProjectileData, const HitData& aHitData) {
    static_cast<void>(aHitData);
    // Set first, so a further hit on the body cannot kill it twice.
    characterData.playerDead = true;
    SceneObject& self = sceneObject();
    // This still uses the weapon and the animator, so it comes before Die.
    BringDownBody(*this, weapon.get(), GetComponent<EnemyRagdoll>(), aProjectileData);
    platform::Destroy(self, kBodySeconds);
    Die();
}
