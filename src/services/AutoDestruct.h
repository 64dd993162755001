#pragma once
// On effect objects: before its first frame it removes its own object after `time` seconds of
// game time; a time of 0 counts as 2.
#include "platform/core/Component.h"

class AutoDestruct : public platform::Component {
public:
    float time = 0.0f;

private:
    void Start() override;
};
