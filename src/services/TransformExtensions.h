#pragma once
// Local placement resets of a transform.
namespace platform {
class Transform;
}

namespace TransformExtensions {

// Local position zero, rotation identity, scale one.
void Reset(platform::Transform& aTransform);
// The same, keeping the local scale.
void ResetExcludeScale(platform::Transform& aTransform);
// Re-parents (null: to the scene root) and then resets. A re-parenting that would make a cycle is
// refused (logged) and nothing changes; returns whether it happened.
bool ResetToParent(platform::Transform& aTransform, platform::Transform* aParent);

}  // namespace TransformExtensions
