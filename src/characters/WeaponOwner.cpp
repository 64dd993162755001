/*
 * Supplies the default aim for holders that do not override it.
 */
#include "characters/WeaponOwner.h"

#include "cameras/CameraManager.h"
#include "platform/core/SceneObject.h"

platform::Vector3 WeaponOwner::AimOrigin() const {
    const platform::Transform& holder = ownerComponent().transform();
    // The offset is in world axes, so a tilted holder still aims from straight above its position.
    return holder.position() + platform::Vector3{0.0f, 1.2f, 0.0f};
}

platform::Vector3 WeaponOwner::AimDirection() const {
    if (platform::SceneObject* camera = CameraManager::activeCamera()) return camera->transform().forward();
    return ownerComponent().transform().forward();
}
