/*
 * Schedules the owning object's delayed destruction once, from its Start hook.
 */
#include "services/AutoDestruct.h"

#include "platform/core/SceneObject.h"

void AutoDestruct::Start() { platform::Destroy(sceneObject(), time == 0.0f ? 2.0f : time); }
