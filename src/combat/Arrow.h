#pragma once
// A bobbing pointer arrow placed in scenes: it swings along x (horizontal) or y about where it
// started, delta units either way, speed radians a second.
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class Arrow : public platform::Component {
public:
    float delta = 1.5f;
    float speed = 2.0f;
    bool horizontal = true;
    platform::Vector3 startPos;

private:
    void Start() override;
    void Update() override;
};
