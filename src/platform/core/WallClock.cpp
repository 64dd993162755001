/*
 * Reads the system clock unless a start is pinned in pPinned, in which case the time follows from
 * the current world's unscaled clock alone.
 */
#include "platform/core/WallClock.h"

#include "platform/core/World.h"

namespace platform {
namespace {

struct Pinned {
    WallClock::TimePoint start;
    double unscaledAtStart = 0.0;
};
std::optional<Pinned> pPinned;

double UnscaledTime() {
    const World* world = World::CurrentOrNull();
    return world ? world->clock().unscaledTime : 0.0;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    if (!pPinned) return std::chrono::system_clock::now();
    // Pinned at 12:00 with the unscaled time at 5 s, a reading at 65 s gives 12:01.
    const double since = UnscaledTime() - pPinned->unscaledAtStart;
    return pPinned->start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::duration<double>(since));
}

void WallClock::Pin(TimePoint aStart) { pPinned = Pinned{aStart, UnscaledTime()}; }
void WallClock::Unpin() { pPinned.reset(); }
bool WallClock::isPinned() { return pPinned.has_value(); }

}  // namespace platform
