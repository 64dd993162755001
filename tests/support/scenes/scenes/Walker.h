#pragma once
// A walker for busy scenes: each frame it sets its CharacterMotor to walk in a circle (the
// direction turns at `turnRate` radians per second from `phase`), jumping every `jumpEvery`
// frames when that is above zero.
#include <cstdint>

#include "platform/core/Component.h"

namespace scenes {

class Walker : public platform::Component {
public:
    float phase = 0.0f;
    float turnRate = 1.0f;
    std::int64_t jumpEvery = 0;

    void Update() override;
};

}  // namespace scenes
