#pragma once
// The date and time of day as the game sees it (daily rewards and the like): the system's clock,
// or, in runs that must repeat (headless, recorded, replayed), a moment fixed when the run starts
// that then advances with the current world's unscaled time, so a replay sees the recorded run's
// dates at the same frames.
#include <chrono>
#include <optional>

namespace platform {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // From now on Now() is aStart plus the unscaled time the current world has run since.
    static void Pin(TimePoint aStart);
    static void Unpin();
    static bool isPinned();
};

}  // namespace platform
