#pragma once
// Runs the game without window, graphics, sound or devices: every frame lasts exactly
// `frameSeconds`, the random stream starts from `seed`, so one seed gives the same run every time.
#include <cstdint>
#include <functional>

#include "platform/app/FrameDriver.h"

namespace platform {

class HeadlessDriver final : public FrameDriver {
public:
    struct Settings {
        double frameSeconds = 1.0 / 60.0;
        // The number of frames to run; with `untilQuit`, the most frames to run before giving up.
        std::int64_t frames = 600;
        bool untilQuit = false;
        std::uint64_t seed = 0;
        // Called before each frame with the frame's number (from 0): scripted input, checks.
        std::function<void(std::int64_t, FrameLoop&)> beforeFrame;
    };

    // Seeds the random stream: make the driver before building the scene, so that the set-up
    // draws from the seeded stream too.
    explicit HeadlessDriver(Settings aSettings);
    // Stops early when the game asks to quit. With `untilQuit`, reaching the frame limit without
    // a quit request is logged as a warning.
    std::int64_t Run(FrameLoop& aLoop) override;

private:
    Settings pSettings;
};

}  // namespace platform
