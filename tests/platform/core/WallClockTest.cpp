// The game's date and time: the system's, or pinned at a moment that advances with the world's
// unscaled frame time (runs that must repeat).
#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"

using platform::WallClock;

TEST(WallClock, APinnedClockAdvancesWithTheFramesAndNotWithTheMachine) {
    platform::World world;
    platform::FrameLoop loop(world, platform::FrameSystems{});
    loop.RunFrame(0.5);  // time before the pin does not count
    const WallClock::TimePoint start{std::chrono::hours(24 * 365 * 30)};
    WallClock::Pin(start);
    EXPECT_TRUE(WallClock::isPinned());
    EXPECT_EQ(WallClock::Now(), start);
    world.clock().timeScale = 0.0f;  // pause: the date still moves on
    for (int frame = 0; frame < 120; ++frame) loop.RunFrame(1.0 / 60.0);
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now() - start);
    EXPECT_NEAR(static_cast<double>(since.count()), 2000.0, 1.0);
    WallClock::Unpin();
    EXPECT_FALSE(WallClock::isPinned());
    EXPECT_LT(std::chrono::abs(WallClock::Now() - std::chrono::system_clock::now()), std::chrono::seconds(5));
}
