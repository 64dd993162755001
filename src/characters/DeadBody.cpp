/*
 * Picks between a death animation and a physical fall by the force of the killing blow. The muzzle
 * effects go out first in either case. A strong blow tries the ragdoll and falls back to one rigid
 * body when that fails.
 */
#include "characters/DeadBody.h"

#include <string>

#include "characters/Character.h"
#include "characters/EnemyRagdoll.h"
#include "characters/Weapon.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

using platform::SceneObject;
using platform::Vector3;

void BringDownBody(Character& aCharacter, Weapon* aWeapon, EnemyRagdoll* aLimp, const ProjectileData& aBlow) {
    SceneObject& self = aCharacter.sceneObject();
    if (SceneObject* muzzle = aWeapon ? aWeapon->muzzleObject.Get() : nullptr) {
        for (SceneObject* effect : muzzle->children()) effect->SetActive(false);
    }
    platform::Animator* anim = aCharacter.animator.Get();
    // Strength 4 with a lifePercentage of 0.2 gives 0.8, a pose; with 0.5 it gives 2, a throw.
    if (aBlow.strength * aBlow.lifePercentage < 1.0f) {
        const std::string death = "Death" + std::to_string(platform::Random::Range(1, 5));
        if (anim) {
            anim->SetBool(death, true);
            anim->Play(death, 0);
        }
        return;
    }
    const Vector3 at = aCharacter.transform().position();
    // Taking the body's own height keeps the turn level. The check below skips a blow from
    // straight above, which gives no direction to face.
    const Vector3 from{aBlow.position.x, at.y, aBlow.position.z};
    if ((from - at).SqrMagnitude() > 1e-6f) aCharacter.transform().LookAt(from);
    platform::Ragdoll* ragdoll = aLimp && aLimp->SetRagdoll(true) ? aLimp->ragdoll() : nullptr;
    if (platform::Rigidbody* pelvis = ragdoll ? ragdoll->root() : nullptr) {
        const Vector3 push =
            aBlow.direction * (0.8f * aBlow.strength) + Vector3::Up() * (0.4f * aBlow.strength);
        // Multiplying by the mass makes the speed independent of it: strength 10 gives 8 along the
        // blow and 4 upwards.
        ragdoll->AddImpulse(push * ragdoll->mass(), pelvis->sceneObject().transform().position());
    } else if (self.childCount() > 1) {
        // The animator goes because it would work against the physics.
        if (anim) platform::Destroy(*anim);
        auto& body = self.GetChild(1)->AddComponent<platform::Rigidbody>();
        body.SetDrag(0.9f);
        body.SetAngularDrag(0.6f);
        ImpactManager::ImpactForce(body, aBlow.direction, aBlow.strength);
    }
}
