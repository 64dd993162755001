/*
 * Turns a minimap pointer toward its item and hides it while the item is near. Each update
 * refreshes the followed object, then measures distance and bearing on the ground plane, so height
 * differences do not count.
 */
#include "ui/MinimapIcon.h"

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "ui/Map.h"
#include "ui/Minimap.h"

using platform::SceneObject;
using platform::Vector3;

float MinimapIcon::Bearing(Vector3 aForward, Vector3 aRight, Vector3 aDirection) {
    // The angle alone runs from 0 to 180 and cannot tell left from right; the dot product can. An
    // item directly left gives 90 with a negative dot, so 360 - 90 = 270.
    const float angle = Vector3::Angle(aForward, aDirection);
    return Vector3::Dot(aDirection, aRight) < 0.0f ? 360.0f - angle : angle;
}

void MinimapIcon::Update() {
    Minimap* mini = minimap.Get();
    Map* map = mini ? mini->map.Get() : nullptr;
    if (map) mapTargetTransform = map->mapTargetTransform;
    SceneObject* target = mapTargetTransform.Get();
    if (!target) return;
    platform::Transform& self = transform();
    const platform::Transform& followed = target->transform();
    // A north marker needs no item, so it returns before the check that would destroy it.
    if (stickNorth) {
        self.SetLocalEulerAngles(Vector3(0.0f, 0.0f, followed.eulerAngles().y - 90.0f));
        return;
    }
    SceneObject* item = itemTransform.Get();
    if (!item || item->isDestroying() || !item->activeInHierarchy()) {
        platform::Destroy(&sceneObject());
        return;
    }
    itemDirection = item->transform().position() - followed.position();
    itemDirection.y = 0.0f;
    itemDistance = itemDirection.Magnitude();
    const float radius = mini ? mini->minimapViewRadius : 0.0f;
    platform::Image* picture = image.Get();
    if (itemDistance <= radius) {
        if (picture) picture->SetEnabled(false);
        return;
    }
    if (picture) picture->SetEnabled(true);
    Vector3 forward = followed.forward();
    forward.y = 0.0f;
    Vector3 right = followed.right();
    right.y = 0.0f;
    itemAngle = Bearing(forward, right, itemDirection);
    self.SetLocalEulerAngles(Vector3(0.0f, 0.0f, -itemAngle - 90.0f));
}
