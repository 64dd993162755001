/*
 * Steers a character motor round in circles, using the world clock and a per-walker phase.
 */
#include "scenes/Walker.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterMotor.h"

namespace scenes {

void Walker::Update() {
    platform::CharacterMotor* motor = GetComponent<platform::CharacterMotor>();
    if (!motor) return;
    const auto& clock = sceneObject().world().clock();
    const float angle = static_cast<float>(clock.time) * turnRate + phase;
    motor->inputMoveDirection = {std::cos(angle), 1, std::sin(angle)};
    // Testing jumpEvery first avoids a modulo by zero; zero means no jumps.
    motor->inputJump = jumpEvery > 0 && clock.frameCount % jumpEvery == 0;
}

}  // namespace scenes
