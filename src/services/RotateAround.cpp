/*
 * Steps the owner along its orbit each frame, then aims it; the aim comes last because it depends
 * on the new position.
 */
#include "services/RotateAround.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void RotateAround::Update() {
    // Without a target the owner keeps its placement.
    platform::SceneObject* character = menuCharacter.Get();
    if (!character) return;
    const platform::Vector3 centre = character->transform().position();
    transform().RotateAround(centre, platform::Vector3::Up(),
                             kDegreesPerSecond * platform::Time::deltaTime());
    transform().LookAt(centre + platform::Vector3::Up() * offsetY);
}
