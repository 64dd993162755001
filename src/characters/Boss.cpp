/*
 * Turns a character into a boss, carries out its controller's wishes frame by frame, and takes
 * hits until it dies. InitializeSpecific makes the run state before the controller starts, because
 * the controller then takes a share of that same object. From there the controller only sets
 * flags, and Update passes them to the motor, the animator and the weapon. A hit goes through
 * DamageCharacter to Kill, which brings the body down before Die removes the parts that moved it.
 */
#include "characters/Boss.h"

#include <string>

#include "audio/AudioManager.h"
#include "characters/CharacterBossInput.h"
#include "characters/DeadBody.h"
#include "characters/EnemyRagdoll.h"
#include "characters/EnemyWeapon.h"
#include "combat/ProjectileData.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "platform/animation/Animator.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "services/SceneObjectExtensions.h"

using platform::SceneObject;
using platform::Vector3;

void Boss::InitializeSpecific() {
    allowInput = true;
    characterData.AI = true;
    bossData = std::make_shared<CharacterBossData>();
    bossData->templateName = characterData.templateName;
    if (platform::CharacterController* capsule = characterController.Get()) {
        // Replaces the base's capsule size: 2.0 tall around 1.07, it spans 0.07 to 2.07 above the
        // object's origin.
        capsule->SetCenter({0.0f, 1.07f, 0.0f});
        capsule->SetSlopeLimit(45.0f);
        capsule->SetRadius(0.25f);
        capsule->SetHeight(2.0f);
    }
    SceneObjectExtensions::SetLayerRecursively(sceneObject(), platform::Layer::Enemies);
    targetLocation = spawnData.position;

    auto* input = dynamic_cast<CharacterBossInput*>(
        platform::TypeRegistry::AddComponent(sceneObject(), "CharacterBossInput"));
    if (input) {
        controller = *input;
        input->Initialize();
        input->SetEnabled(false);
    }

    // weaponRecord() answers with currentWeapon, so this is set before the weapon is given its
    // owner.
    currentWeapon = characterData.weapon;
    weapon = std::make_unique<EnemyWeapon>();
    weapon->Initialize(*this);
    previousWeapon = currentWeapon;
}

Vector3 Boss::AimDirection() const {
    if (CharacterInputController* input = controller.Get()) {
        const Vector3 direction = input->GetBulletDirection(AimOrigin());
        // A zero direction gives no line to shoot along, so the boss's own facing stands in.
        if (direction.SqrMagnitude() > 0.0f) return direction;
    }
    return transform().forward();
}

void Boss::Update() {
    if (characterData.playerDead) return;
    platform::CharacterMotor* walker = motor.Get();
    CharacterInputController* input = controller.Get();
    if (walker) walker->SetEnabled(!Data::pause);
    if (input) input->SetEnabled(!Data::pause);
    if (Data::pause || input == nullptr) return;
    // Outside a pause allowInput has the last word, overriding the enabling just above.
    input->SetEnabled(allowInput);

    if (walker) walker->inputJump = input->jump;
    if (platform::Animator* anim = animator.Get()) {
        anim->SetFloat("Horizontal", input->horAxis);
        anim->SetFloat("Vertical", input->verAxis);
    }
    if (input->primaryFire) {
        const Vector3 origin = weapon ? weapon->bulletOrigin() : AimOrigin();
        // Cast before the weapon's update, so the shot uses this frame's hit. Origin and muzzle
        // are the same point here, so the distance is the ray's own length.
        CastAimRay(origin, input->GetBulletDirection(origin), origin);
        input->hitData = hitData;
    }
    if (weapon) weapon->Update(input->primaryFire, input->primaryFire ? &hitData : nullptr);
}

bool Boss::DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData) {
    if (!bossData || !bossData->active || characterData.playerDead) return false;
    // God mode spares only the health; the hit sound and the hit animation below still follow.
    if (!characterData.godMode) characterData.health -= aProjectileData.damage;
    if (characterData.health <= 0.0f) {
        Kill(aProjectileData, aHitData);
        return true;
    }
    const int n = characterData.templateName == "EnemyKatie" ? platform::Random::Range(1, 5) : 1;
    if (AudioManager* audio = Scripts::audioManager.get())
        audio->PlaySFX3D("Characters/Enemies/EnemyHit" + std::to_string(n), &sceneObject());
    SetAnimatorFlag("Hit" + std::to_string(n), true);
    return false;
}

void Boss::Kill(const ProjectileData& aProjectileData, const HitData& aHitData) {
    static_cast<void>(aHitData);
    // A second fatal hit in the same frame ends here, so the kill is published once.
    if (characterData.playerDead) return;
    characterData.playerDead = true;
    SceneObject& self = sceneObject();
    // The template's skeleton has no colliders of its own to fall on as one piece: a boss thrown
    // by a strong blow goes limp as a soldier does.
    EnemyRagdoll* limp = GetComponent<EnemyRagdoll>();
    // Strength 2 with lifePercentage 0.5 gives exactly 1 and throws the body; with 0.4 it gives
    // 0.8 and does not. An EnemyRagdoll already on the object is used whatever the strength.
    const bool thrown = aProjectileData.strength * aProjectileData.lifePercentage >= 1.0f;
    if (limp == nullptr && thrown) limp = &self.AddComponent<EnemyRagdoll>();
    BringDownBody(*this, weapon.get(), limp, aProjectileData);
    platform::Destroy(self, kBodySeconds);
    Die();
}
