#pragma once
// On a menu camera: orbits its object about the vertical axis through menuCharacter at 15 degrees
// per second of game time, looking at menuCharacter raised by offsetY.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RotateAround : public platform::Component {
public:
    platform::Ref<platform::SceneObject> menuCharacter;
    float offsetY = 2.0f;

    static constexpr float kDegreesPerSecond = 15.0f;

private:
    void Update() override;
};
