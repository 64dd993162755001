#pragma once
// RectMask: clips the drawing and the pointer hits of everything below the object to its
// rectangle (the viewport of a scroll view). The clip is the screen-aligned box of the rectangle.
#include "platform/core/Component.h"

namespace platform {

class RectMask final : public Component {
public:
    RectMask() { ++pCount; }
    ~RectMask() override { --pCount; }
    // Masks that exist: walks look for masks only while there are any.
    static int count() { return pCount; }

private:
    static inline int pCount = 0;
};

}  // namespace platform
