#pragma once
// Drivers run the frame loop: the real one with wall-clock time on a window and devices, the
// headless one with a fixed frame time and no devices. Both stop when the game asks to quit.
#include <cstdint>
#include <functional>

namespace platform {

class FrameLoop;

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Runs frames until the driver's end; returns the number of frames run.
    virtual std::int64_t Run(FrameLoop& aLoop) = 0;
};

}  // namespace platform
