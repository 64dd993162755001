#pragma once
// Random numbers for the game. One seedable stream (`Random`) serves every caller on the game
// thread, so a seed replays a whole run; `RandomStream` is the same generator as a value for code
// that wants a stream of its own.
//
// The numbers depend only on the seed: the generator, the mapping to floats and the sampling of
// circles, spheres and rotations are our own integer-based code, so a seed gives the same values
// with every compiler, standard library and machine.
//
// Ranges:
// - Range(int min, int max) gives min <= n < max. The second bound is never returned unless both
//   are equal (then min). With min > max the range runs the other way: max < n <= min.
// - Range(float min, float max) and Value() include both ends; the order of the bounds does not
//   matter.
#include <cstdint>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace platform {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t aSeed = 0) { Seed(aSeed); }

    void Seed(std::uint64_t aSeed);

    // 64 uniformly distributed bits.
    std::uint64_t NextBits();

    int Range(int aMin, int aMax);
    float Range(float aMin, float aMax);
    float Value();
    // Uniform over the disc or ball of radius 1 (the border included).
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    // Uniform direction of length 1.
    Vector3 OnUnitSphere();
    // Uniformly distributed orientation, normalised.
    Quaternion Rotation();

    bool operator==(const RandomStream&) const = default;

private:
    std::uint64_t Below(std::uint64_t aBound);  // 0 <= n < aBound, aBound > 0, without bias
    std::int64_t Signed(std::int64_t aLimit);   // -aLimit <= n <= aLimit

    std::uint64_t pState[4] = {};
};

// The game-wide stream. Game thread only: it is not locked.
class Random {
public:
    // Until Seed is called the stream starts from a seed taken from the system, so that play
    // differs between runs; tests and replays call Seed.
    static void Seed(std::uint64_t aSeed);
    static int Range(int aMin, int aMax);
    static float Range(float aMin, float aMax);
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion Rotation();

    // The stream itself, to save and restore its position (replays, tests).
    static RandomStream& Stream();
};

}  // namespace platform
