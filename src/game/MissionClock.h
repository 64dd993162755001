#pragma once
// The current mission's clock as the features below the missions see it: the elapsed time in
// milliseconds, written by the mission each frame it counts (0 outside a mission).
#include <cstdint>

struct MissionClock {
    static inline std::int32_t elapsed = 0;
};
