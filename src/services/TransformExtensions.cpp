/*
 * Builds local resets from the transform's own setters; ResetToParent relies on Reset.
 */
#include "services/TransformExtensions.h"

#include "platform/core/Transform.h"

namespace TransformExtensions {

void Reset(platform::Transform& aTransform) { aTransform.ResetLocal(); }

void ResetExcludeScale(platform::Transform& aTransform) {
    aTransform.SetLocalPosition(platform::Vector3());
    aTransform.SetLocalRotation(platform::Quaternion::Identity());
}

bool ResetToParent(platform::Transform& aTransform, platform::Transform* aParent) {
    // Returning early leaves a refused transform's local values alone. On success Reset overwrites
    // whatever placement the re-parenting left.
    if (!aTransform.SetParent(aParent, false)) return false;
    Reset(aTransform);
    return true;
}

}  // namespace TransformExtensions
