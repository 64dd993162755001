#pragma once
// Operations on an object's hierarchy. Each works on a snapshot of the hierarchy taken before it
// acts, so hooks that change the tree meanwhile cannot make it skip or repeat objects.
#include <vector>

namespace platform {
class Camera;
class SceneObject;
struct Vector3;
}  // namespace platform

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

// Particle systems on the object and all its descendants, inactive ones included.
void SetEmissionInChildren(platform::SceneObject& aObject, bool aOn);
void EmitInChildren(platform::SceneObject& aObject, int aCount);
void PlayInChildren(platform::SceneObject& aObject);
void StopInChildren(platform::SceneObject& aObject);
// Enables or disables every audio source on the object and below it (a disabled source is silent).
void SetAudioSourcesInChildren(platform::SceneObject& aObject, bool aEnabled);

// Whether a world point lies in the camera's view: in front of it, within its clip planes and
// inside its view.
bool IsInView(const platform::Camera& aCamera, platform::Vector3 aPoint);
// Whether any renderer of the object or its active descendants is in the camera's view; an
// object without renderers is judged by its position.
bool IsInView(const platform::Camera& aCamera, const platform::SceneObject& aObject);

}  // namespace SceneObjectExtensions
