#pragma once
// An image effect on the camera of its object: while enabled, that camera's picture is graded
// after it is drawn (contrast, saturation, a vignette towards the corners). The game enables it
// with the "Fantastic" quality level.
#include "platform/core/Component.h"

namespace platform {

class PostProcessing : public Component {
public:
    float contrast = 1.1f;    // 1: unchanged
    float saturation = 1.1f;  // 1: unchanged, 0: grey
    float vignette = 0.35f;   // darkening at the corners, 0..1
};

}  // namespace platform
