#include "services/SceneObjectExtensions.h"

#include "platform/core/SceneObject.h"

namespace SceneObjectExtensions {

void SetChildrenActiveRecursively(platform::SceneObject& aObject, bool aActive) {
    for (platform::SceneObject* child : aObject.children()) child->SetActive(aActive);
}

void SetLayerRecursively(platform::SceneObject& aObject, int aLayer) {
    for (platform::SceneObject* object : aObject.Subtree()) object->SetLayer(aLayer);
}

std::vector<platform::SceneObject*> UnparentChildren(platform::SceneObject& aObject) {
    std::vector<platform::SceneObject*> detached;
    UnparentChildren(aObject, detached);
    return detached;
}

void UnparentChildren(platform::SceneObject& aObject, std::vector<platform::SceneObject*>& aDetached) {
    std::vector<platform::Ref<platform::SceneObject>> descendants;
    for (platform::SceneObject* object : aObject.Subtree())
        if (object != &aObject) descendants.emplace_back(object);
    for (const platform::Ref<platform::SceneObject>& object : descendants) {
        if (!object) continue;
        object->SetParent(nullptr, true);
        aDetached.push_back(object.Get());
    }
}

}  // namespace SceneObjectExtensions
