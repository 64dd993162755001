#pragma once
// The smoke trail a heavy projectile draws: loaded onto the projectile with its emission off, and
// left behind to fade when the projectile ends.
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace ProjectileTrail {

// An instance of aPath attached to anOwner at its own placement, emission off; nothing when the
// template cannot be loaded.
platform::Ref<platform::SceneObject> Attach(platform::SceneObject& anOwner, std::string_view aPath);
void SetEmission(const platform::Ref<platform::SceneObject>& aTrail, bool anOn);
// Detaches the trail (to "Effects" when aToEffects, else the root), stops its emission and
// removes it after aSeconds, so the smoke fades where it is.
void LeaveBehind(platform::Ref<platform::SceneObject>& aTrail, float aSeconds, bool aToEffects);
// Removes the trail at once (the projectile was taken back by its pool mid-flight).
void Drop(platform::Ref<platform::SceneObject>& aTrail);

}  // namespace ProjectileTrail
