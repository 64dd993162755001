#pragma once
// Operations on an object's hierarchy. Each works on a snapshot of the hierarchy taken before it
// acts, so hooks that change the tree meanwhile cannot make it skip or repeat objects.
#include <vector>

namespace platform {
class SceneObject;
}

namespace SceneObjectExtensions {

// Sets the active state of every direct child.
void SetChildrenActiveRecursively(platform::SceneObject& aObject, bool aActive);
// Sets the layer of the object and of all its descendants.
void SetLayerRecursively(platform::SceneObject& aObject, int aLayer);
// Detaches every descendant to the scene root (keeping world placement) and returns them,
// parents before children.
std::vector<platform::SceneObject*> UnparentChildren(platform::SceneObject& aObject);
// The same, appending the detached objects to aDetached.
void UnparentChildren(platform::SceneObject& aObject, std::vector<platform::SceneObject*>& aDetached);

}  // namespace SceneObjectExtensions
