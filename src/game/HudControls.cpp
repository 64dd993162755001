#include "game/HudControls.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

HudControls* HudControls::Find() {
    // The panel is found hidden too (the pause, a cinematic shot).
    platform::SceneObject* interface = platform::SceneObject::Find("Interface");
    platform::Transform* panel = interface ? interface->transform().Find("GamePanel") : nullptr;
    return panel ? panel->sceneObject().GetComponent<HudControls>() : nullptr;
}
