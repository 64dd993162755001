/*
 * Checks the seeded generator in two ways: exact pinned values for one seed, and bounds and
 * averages over thousands of draws. The seeds are fixed, so the statistical checks see the same
 * numbers on each run. Each draw moves its stream on, so adding or reordering calls changes the
 * later values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/Random.h"

using namespace platform;

TEST(Random, ASeedGivesFixedNumbersOnEveryMachine) {
    // Pinned values: the generator and every mapping are our own integer code, so a change here
    // means replays and recorded scenario hashes change too.
    RandomStream stream(42);
    EXPECT_EQ(stream.NextBits(), 1546998764402558742ull);
    EXPECT_EQ(stream.Range(0, 100), 2);
    // The divisor is 2^24 and both numbers fit a float exactly, so plain equality works.
    EXPECT_EQ(stream.Value(), 9573759.0f / 16777216.0f);
    EXPECT_EQ(stream.OnUnitSphere(), Vector3(0x1.07d8f2p-1f, 0x1.66a0a6p-1f, -0x1.f9a0acp-2f));

    RandomStream again(42);
    // Uses up the first draw, so that Range meets the same state as in the first stream.
    again.NextBits();
    EXPECT_EQ(again.Range(0, 100), 2);
    Random::Seed(42);
    EXPECT_EQ(Random::Stream().NextBits(), 1546998764402558742ull);
}

TEST(Random, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
    RandomStream stream(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(stream.Range(1, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    seen.clear();
    for (int i = 0; i < 2000; ++i) seen.insert(stream.Range(3, -1));  // reversed: -1 < n <= 3
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // Equal bounds leave no value below the upper one; the bound itself comes back.
    EXPECT_EQ(stream.Range(5, 5), 5);
    // The width of this range, 4294967295, does not fit a signed 32-bit int.
    EXPECT_NE(stream.Range(INT32_MIN, INT32_MAX), INT32_MAX);

    float low = 1.0f, high = 0.0f, sum = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = stream.Range(0.0f, 40.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 40.0f);
        const float unit = stream.Value();
        low = std::min(low, unit);
        high = std::max(high, unit);
        sum += unit;
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    // The mean of 20000 even draws strays by about 0.002, well within 0.01.
    EXPECT_NEAR(sum / 20000.0f, 0.5f, 0.01f);
    const float reversed = stream.Range(2.0f, -2.0f);
    EXPECT_TRUE(reversed >= -2.0f && reversed <= 2.0f);
}

TEST(Random, ShapesStayInsideAndDirectionsAreUnit) {
    RandomStream stream(11);
    Vector3 directionSum;
    for (int i = 0; i < 5000; ++i) {
        const Vector2 disc = stream.InsideUnitCircle();
        ASSERT_LE(disc.SqrMagnitude(), 1.0f);
        ASSERT_LE(stream.InsideUnitSphere().SqrMagnitude(), 1.0f);
        const Vector3 direction = stream.OnUnitSphere();
        ASSERT_NEAR(direction.Magnitude(), 1.0f, 1e-6f);
        directionSum += direction;
        const Quaternion rotation = stream.Rotation();
        ASSERT_NEAR(Quaternion::Dot(rotation, rotation), 1.0f, 1e-5f);
    }
    // Random unit vectors largely cancel out: the mean of 5000 has a length of about 0.014.
    EXPECT_LT((directionSum / 5000.0f).Magnitude(), 0.05f) << "no favoured direction";
}
