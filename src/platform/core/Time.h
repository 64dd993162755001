#pragma once
// Game time. Timers and timed sequences count scaled time: time scale 0 pauses them (per-frame
// steps still run, with a frame time of 0), 0.1 is slow motion. Unscaled time keeps running in
// pause. At most `maximumDeltaTime` (1/3 s) of scaled frame time is simulated per frame, so a long
// stall does not fire a burst of physics steps; unscaled frame time is the frame's real length. The physics
// step length is counted in scaled time; inside a physics-step hook the frame time is the step length.
#include <cstdint>

namespace platform {

// The clock of one world. The frame loop advances it; gameplay reads it through Time.
struct Clock {
    double time = 0.0;          // scaled seconds since start (at the start of this frame)
    double unscaledTime = 0.0;  // real seconds since start (the sum of frame times)
    double fixedTime = 0.0;     // scaled time of the last physics step
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    // Whether scaled or unscaled time has reached a due time. A microsecond of tolerance keeps
    // float durations (0.1f) from slipping a frame against sums of float frame times.
    bool HasReached(double aDue) const { return time + 1e-6 >= aDue; }
    bool HasReachedUnscaled(double aDue) const { return unscaledTime + 1e-6 >= aDue; }

    // Starts a frame that took aRealSeconds of real (or driver) time.
    void BeginFrame(double aRealSeconds);
    // Takes one physics step from the accumulated scaled time; false when none is due.
    bool TakeFixedStep();
};

class Time {
public:
    // Scaled frame time; the step length inside a physics-step hook.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    // Scaled seconds since start (the time of the current physics step inside a physics hook).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static std::int64_t frameCount();
    static bool inFixedStep();

    static float timeScale();
    // Negative values are refused (logged) and leave the scale unchanged.
    static void SetTimeScale(float aScale);
    static float fixedDeltaTime();
    // Values that are not positive are refused (logged).
    static void SetFixedDeltaTime(float aSeconds);
    static float maximumDeltaTime();
};

}  // namespace platform
