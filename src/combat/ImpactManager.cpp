/*
 * Plays small effects at hit points and knocks bodies over. AddImpact turns a record name into an
 * effect taken from a pool or loaded, places it at the hit, adds its sound and puts it under the
 * shared holder. ImpactForce stands apart from this: it uses no records or effects and acts only
 * on the body it is given.
 */
#include "combat/ImpactManager.h"

#include "combat/CombatPools.h"
#include "combat/DestroyOnParticlesDone.h"
#include "combat/HitData.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "pools/PoolManager.h"

using platform::SceneObject;
using platform::Vector3;

void ImpactManager::Initialize() {
    impactCounter = 0;
    impactHolder = CombatPools::EffectsHolder();
    pRecords.Clear();
    PoolManager::CreatePool("Effects/", "Ricochet", 15);
    PoolManager::CreatePool("Effects/", "BloodSplatsLQ", 10);
    PoolManager::CreatePool("Effects/", "VehicleCollision", 3);
}

SceneObject* ImpactManager::AddImpact(std::string_view anImpact, const HitData& aHitData, bool aDelete) {
    ++impactCounter;
    const ImpactData* impact = pRecords.Get(anImpact, "ImpactManager");
    // A missing record and a template "None" both end here, before any effect is taken.
    if (impact == nullptr || RecordCache<ImpactData>::IsNone(impact->templateName)) return nullptr;
    SceneObject* effect = CombatPools::TakeOrLoad(impact->templateName, "Effects/");
    if (effect == nullptr) return nullptr;
    effect->transform().SetPosition(aHitData.position);
    // The effect is given its template name so that it returns to the pool it was taken from.
    if (aDelete) effect->AddComponent<DestroyOnParticlesDone>().Initialize(impact->templateName);
    CombatPools::PlayEffectSound(impact->sound, *effect);
    // The holder is empty after Reset, so it is fetched again when needed.
    if (!impactHolder) impactHolder = CombatPools::EffectsHolder();
    effect->SetParent(impactHolder.Get(), true);
    return effect;
}

void ImpactManager::ImpactForce(platform::Rigidbody& aRigidBody, Vector3 aDirection, float aStrength) {
    // The lift grows with the mass: a body of mass 10 gets between 4.7 and 11.7, added to the
    // upward part of the direction before strength scales both.
    const float lift = platform::Random::Range(0.3f, 1.0f) * aRigidBody.mass() + 1.7f;
    aRigidBody.AddForce((aDirection + Vector3{0.0f, lift, 0.0f}) * aStrength * 80.0f);
    // Turning the push by roughly 90 degrees about the vertical gives an axis across it, so the
    // body tips along the push; the random 20 degrees either way vary the tumble. Strength does
    // not affect the torque.
    const float turn = static_cast<float>(platform::Random::Range(-20, 21) + 90);
    aRigidBody.AddTorque(platform::Quaternion::AngleAxis(turn, Vector3::Up()) * aDirection * 1000.0f);
}

void ImpactManager::Reset() {
    impactCounter = 0;
    impactHolder.Reset();
    pRecords.Clear();
}
