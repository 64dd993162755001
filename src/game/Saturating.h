#pragma once
// Sums of the game's 32-bit counters (cash, score, medal counters) that stop at the ends of the
// range instead of wrapping.
#include <algorithm>
#include <cstdint>
#include <limits>

inline std::int32_t SaturatingAdd(std::int32_t aLeft, std::int32_t aRight) {
    const std::int64_t sum = std::int64_t{aLeft} + aRight;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
