#pragma once
// RectMask: clips the drawing and the pointer hits of everything below the object to its
// rectangle (the viewport of a scroll view). The clip is the screen-aligned box of the rectangle.
#include "platform/core/Component.h"

namespace platform {

class RectMask final : public Component {};

}  // namespace platform
