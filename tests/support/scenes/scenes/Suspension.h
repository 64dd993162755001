#pragma once
// The four-ray body: a box on four spring-damper wheels cast as rays, as the vehicles float. Each
// physics step a wheel that finds ground within `length` pushes the body up along its own up axis
// by spring * (length - distance) + damper * (closing speed), times the body's mass and
// `weightShare` (1: each wheel can carry the whole weight; 0.25: the four share it). `drive`
// pushes it forwards and `turn` turns it about its up axis (both per kilogram). The rays pass
// through the body's own colliders.
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace scenes {

class Suspension : public platform::Component {
public:
    float length = 1.0f;
    float spring = 60.0f;
    float damper = 8.0f;
    float weightShare = 1.0f;
    float drive = 0.0f;
    float turn = 0.0f;
    std::uint32_t groundMask = 1u;  // the layers the wheels stand on
    // Wheel positions in the body's own axes.
    platform::Vector3 wheels[4] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};

    void FixedUpdate() override;
};

}  // namespace scenes
