/*
 * Advances one world's clock and serves it to gameplay. BeginFrame adds the frame's length to the
 * real and scaled times and to an accumulator, from which TakeFixedStep then draws whole physics
 * steps. The Time functions work on the clock of the current world; frame time and scaled time
 * switch to the physics step's values while inFixedStep is set.
 */
#include "platform/core/Time.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

void Clock::BeginFrame(double aRealSeconds) {
    if (!(aRealSeconds >= 0.0)) aRealSeconds = 0.0;  // also catches NaN
    unscaledDeltaTime = static_cast<float>(aRealSeconds);
    unscaledTime += aRealSeconds;
    // The simulated (scaled) time of one frame is capped: a stall does not fire a burst of steps.
    const double scaled = aRealSeconds * timeScale;
    // A frame of 1 s at scale 1 adds 1 to unscaledTime but about 0.333 to time and the
    // accumulator.
    deltaTime = static_cast<float>(scaled < maximumDeltaTime ? scaled : maximumDeltaTime);
    time += static_cast<double>(deltaTime);
    fixedAccumulator += static_cast<double>(deltaTime);
    // The first frame seeds the average; later, 0.02 followed by a frame of 0.07 gives 0.016 +
    // 0.014 = 0.03.
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime * 0.8f + deltaTime * 0.2f;
    ++frameCount;
}

bool Clock::TakeFixedStep() {
    // The small tolerance keeps steps that fit exactly (0.02 in 1/50 s) from slipping a frame.
    if (fixedAccumulator + 1e-9 < fixedDeltaTime) return false;
    // With 0.05 accumulated and a step of 0.02, two calls succeed and 0.01 stays for later frames.
    fixedAccumulator -= fixedDeltaTime;
    if (fixedAccumulator < 0.0) fixedAccumulator = 0.0;
    fixedTime += fixedDeltaTime;
    return true;
}

namespace {
Clock& TheClock() { return World::Current().clock(); }
}  // namespace

float Time::deltaTime() {
    const Clock& clock = TheClock();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::unscaledDeltaTime() { return TheClock().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return TheClock().smoothDeltaTime; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    const Clock& clock = TheClock();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}
float Time::unscaledTime() { return static_cast<float>(TheClock().unscaledTime); }
std::int64_t Time::frameCount() { return TheClock().frameCount; }
bool Time::inFixedStep() { return TheClock().inFixedStep; }
float Time::timeScale() { return TheClock().timeScale; }
float Time::fixedDeltaTime() { return TheClock().fixedDeltaTime; }
float Time::maximumDeltaTime() { return TheClock().maximumDeltaTime; }

void Time::SetTimeScale(float aScale) {
    if (!(aScale >= 0.0f)) {
        Log::Warning("[Time] Time scale " + std::to_string(aScale) + " refused: it must not be negative.");
        return;
    }
    TheClock().timeScale = aScale;
}

void Time::SetFixedDeltaTime(float aSeconds) {
    // This form refuses NaN too. With a step of 0, TakeFixedStep would return true on every call.
    if (!(aSeconds > 0.0f)) {
        Log::Warning("[Time] Physics step " + std::to_string(aSeconds) + " refused: it must be positive.");
        return;
    }
    TheClock().fixedDeltaTime = aSeconds;
}

}  // namespace platform
