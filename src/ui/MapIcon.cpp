/*
 * Keeps an icon over its item and removes the icon when the item is destroyed or inactive. Start
 * records the icon's own height before Follow first runs, since every placement reuses it.
 */
#include "ui/MapIcon.h"

#include "platform/core/Transform.h"

using platform::SceneObject;
using platform::Vector3;

bool MapIcon::ItemPresent() const {
    const SceneObject* item = itemTransform.Get();
    return item && !item->isDestroying() && item->activeInHierarchy();
}

void MapIcon::Start() {
    if (!ItemPresent()) {
        platform::Destroy(&sceneObject());
        return;
    }
    initialHeight = transform().localPosition().y;
    Follow();
}

void MapIcon::Update() {
    if (!ItemPresent()) {
        platform::Destroy(&sceneObject());
        return;
    }
    // A static icon stays put, yet the check above still removes it with its item.
    if (!staticItem) Follow();
}

void MapIcon::Follow() {
    // Over the item on the ground plane of the icons' holder, at the icon's own height.
    const Vector3 at = itemTransform->transform().position();
    platform::Transform& self = transform();
    const SceneObject* holder = sceneObject().parent();
    const Vector3 local = holder ? holder->transform().InverseTransformPoint(at) : at;
    self.SetLocalPosition(Vector3(local.x, initialHeight, local.z));
}
