/*
 * Turns a 64-bit seed into a repeatable sequence of integers, floats, points and rotations. Each
 * draw starts in NextBits, which advances the four state words; Below turns its bits into an
 * unbiased integer, and the other samplers build on that in fixed point. Below and the shape
 * samplers discard unsuitable draws, so one call may advance the state several times, and the
 * order of calls decides what later calls return. The static functions at the end forward to one
 * process-wide stream, seeded on first use.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace platform {
namespace {

// Floats hold every integer up to 2^24 exactly, so a coordinate loses nothing in conversion. A sum
// of four squares reaches at most 2^50, which fits std::int64_t and is exact as a double.
constexpr std::int64_t kUnit = std::int64_t{1} << 24;  // fixed-point scale of sampled coordinates
constexpr std::int64_t kUnitSquared = kUnit * kUnit;
constexpr std::int64_t kInnerSquared = kUnitSquared / 16;  // radius 1/4: directions stay precise

// Each call moves aState on by a fixed step and mixes it reversibly, so the four words made by
// Seed all differ. They can therefore never all be zero, a state the generator could not leave,
// even with seed 0.
std::uint64_t SplitMix(std::uint64_t& aState) {
    std::uint64_t z = (aState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// aBits must lie in 1 to 63, since a shift by 64 is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t aValue, int aBits) {
    return (aValue << aBits) | (aValue >> (64 - aBits));
}

float Coordinate(std::int64_t aFixed) {
    return static_cast<float>(aFixed) / static_cast<float>(kUnit);  // exact: |aFixed| <= 2^24
}

}  // namespace

void RandomStream::Seed(std::uint64_t aSeed) {
    std::uint64_t state = aSeed;
    for (auto& word : pState) word = SplitMix(state);
}

std::uint64_t RandomStream::NextBits() {
    // xoshiro256**
    const std::uint64_t result = RotateLeft(pState[1] * 5, 7) * 9;
    // Saved before pState[1] changes below; the order of these updates is part of the sequence a
    // seed gives.
    const std::uint64_t t = pState[1] << 17;
    pState[2] ^= pState[0];
    pState[3] ^= pState[1];
    pState[1] ^= pState[2];
    pState[0] ^= pState[3];
    pState[2] ^= t;
    pState[3] = RotateLeft(pState[3], 45);
    return result;
}

std::uint64_t RandomStream::Below(std::uint64_t aBound) {
    // With aBound 10 the threshold is 6: draws 0 to 5 are thrown away, and the 2^64 - 6 left
    // divide evenly among the ten results.
    const std::uint64_t threshold = (0 - aBound) % aBound;  // 2^64 mod aBound: values below are biased
    for (;;) {
        const std::uint64_t bits = NextBits();
        if (bits >= threshold) return bits % aBound;
    }
}

std::int64_t RandomStream::Signed(std::int64_t aLimit) {
    return static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(2 * aLimit + 1))) - aLimit;
}

int RandomStream::Range(int aMin, int aMax) {
    // Equal bounds return without using a draw; a span of 0 would make Below divide by zero.
    if (aMin == aMax) return aMin;
    if (aMin < aMax) {
        // Subtracted in 64 bits, because the distance between two ints can exceed an int.
        const auto span = static_cast<std::uint64_t>(std::int64_t{aMax} - aMin);
        return static_cast<int>(aMin + static_cast<std::int64_t>(Below(span)));
    }
    // Range(5, 2) has span 3 and gives 5, 4 or 3.
    const auto span = static_cast<std::uint64_t>(std::int64_t{aMin} - aMax);
    return static_cast<int>(aMin - static_cast<std::int64_t>(Below(span)));
}

float RandomStream::Value() {
    // The + 1 makes 1.0 itself reachable: there are 2^24 + 1 equally likely steps.
    return Coordinate(static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(kUnit) + 1)));
}

float RandomStream::Range(float aMin, float aMax) {
    // Separate statements: no compiler may fuse them into one multiply-add, which rounds differently.
    const float span = aMax - aMin;
    const float offset = span * Value();
    const float result = aMin + offset;
    // Rounding in the sum can land just past a bound, so the result is clamped. The bounds are
    // sorted first because aMin may be the larger one.
    const float low = aMin < aMax ? aMin : aMax;
    const float high = aMin < aMax ? aMax : aMin;
    return result < low ? low : (result > high ? high : result);
}

Vector2 RandomStream::InsideUnitCircle() {
    for (;;) {
        // Separate declarators fix the order of the draws; as arguments of one call they could be
        // evaluated in any order.
        const std::int64_t x = Signed(kUnit), y = Signed(kUnit);
        if (x * x + y * y <= kUnitSquared) return {Coordinate(x), Coordinate(y)};
    }
}

Vector3 RandomStream::InsideUnitSphere() {
    for (;;) {
        const std::int64_t x = Signed(kUnit), y = Signed(kUnit), z = Signed(kUnit);
        if (x * x + y * y + z * z <= kUnitSquared) return {Coordinate(x), Coordinate(y), Coordinate(z)};
    }
}

Vector3 RandomStream::OnUnitSphere() {
    for (;;) {
        const std::int64_t x = Signed(kUnit), y = Signed(kUnit), z = Signed(kUnit);
        const std::int64_t squared = x * x + y * y + z * z;
        // Points outside the ball would crowd directions towards the corners of the cube. The
        // inner limit also excludes the zero vector, which has no direction and would divide by
        // zero.
        if (squared > kUnitSquared || squared < kInnerSquared) continue;
        // Exact integer sum, then one correctly rounded root: the same on every machine.
        const double length = std::sqrt(static_cast<double>(squared));
        return {static_cast<float>(static_cast<double>(x) / length),
                static_cast<float>(static_cast<double>(y) / length),
                static_cast<float>(static_cast<double>(z) / length)};
    }
}

Quaternion RandomStream::Rotation() {
    // A uniform point of the 4-ball projected onto its sphere is a uniform rotation.
    for (;;) {
        const std::int64_t x = Signed(kUnit), y = Signed(kUnit), z = Signed(kUnit), w = Signed(kUnit);
        const std::int64_t squared = x * x + y * y + z * z + w * w;
        // Slightly under a third of the candidates pass, so a rotation usually takes several
        // rounds of four draws.
        if (squared > kUnitSquared || squared < kInnerSquared) continue;
        const double length = std::sqrt(static_cast<double>(squared));
        return {static_cast<float>(static_cast<double>(x) / length),
                static_cast<float>(static_cast<double>(y) / length),
                static_cast<float>(static_cast<double>(z) / length),
                static_cast<float>(static_cast<double>(w) / length)};
    }
}

namespace {

struct GlobalStream {
    RandomStream stream;
    bool seeded = false;
};

GlobalStream& Global() {
    static GlobalStream global;
    if (!global.seeded) {
        std::random_device device;
        global.stream.Seed((std::uint64_t{device()} << 32) ^ device());
        global.seeded = true;
    }
    return global;
}

}  // namespace

// On first use Global() fills the stream from the system, then this overwrites all four words, so
// what follows depends only on aSeed.
void Random::Seed(std::uint64_t aSeed) { Global().stream.Seed(aSeed); }
int Random::Range(int aMin, int aMax) { return Global().stream.Range(aMin, aMax); }
float Random::Range(float aMin, float aMax) { return Global().stream.Range(aMin, aMax); }
float Random::Value() { return Global().stream.Value(); }
Vector2 Random::InsideUnitCircle() { return Global().stream.InsideUnitCircle(); }
Vector3 Random::InsideUnitSphere() { return Global().stream.InsideUnitSphere(); }
Vector3 Random::OnUnitSphere() { return Global().stream.OnUnitSphere(); }
Quaternion Random::Rotation() { return Global().stream.Rotation(); }
RandomStream& Random::Stream() { return Global().stream; }

}  // namespace platform
