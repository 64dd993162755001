/*
 * Manages a trail object whose life can outlast its projectile. Attach hands back a reference that
 * the projectile keeps, SetEmission switches the smoke, and the flight ends with either
 * LeaveBehind or Drop. Each accepts an empty reference, so a trail that failed to load needs no
 * special case.
 */
#include "combat/ProjectileTrail.h"

#include "combat/CombatPools.h"
#include "services/Loader.h"
#include "services/SceneObjectExtensions.h"
#include "services/TransformExtensions.h"

using platform::Ref;
using platform::SceneObject;

namespace ProjectileTrail {

Ref<SceneObject> Attach(SceneObject& anOwner, std::string_view aPath) {
    SceneObject* trail = Loader::LoadSceneObject(aPath);
    if (trail == nullptr) return {};
    TransformExtensions::ResetToParent(trail->transform(), &anOwner.transform());
    SceneObjectExtensions::SetEmissionInChildren(*trail, false);
    return *trail;
}

void SetEmission(const Ref<SceneObject>& aTrail, bool anOn) {
    if (SceneObject* trail = aTrail.Get()) SceneObjectExtensions::SetEmissionInChildren(*trail, anOn);
}

void LeaveBehind(Ref<SceneObject>& aTrail, float aSeconds, bool aToEffects) {
    SceneObject* trail = aTrail.Get();
    // The owner's reference is emptied first, so a later Drop finds nothing and cannot cut the
    // fading short.
    aTrail.Reset();
    if (trail == nullptr) return;
    trail->SetParent(aToEffects ? &CombatPools::EffectsHolder() : nullptr, true);
    SceneObjectExtensions::SetEmissionInChildren(*trail, false);
    platform::Destroy(*trail, aSeconds);
}

void Drop(Ref<SceneObject>& aTrail) {
    if (SceneObject* trail = aTrail.Get()) platform::Destroy(*trail);
    aTrail.Reset();
}

}  // namespace ProjectileTrail
