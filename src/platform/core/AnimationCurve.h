#pragma once
// A curve through keys: each key has a time, a value and the slopes with which the curve enters
// and leaves it; between two keys the curve is the cubic Hermite spline of their values and
// slopes. Before the first key and after the last the curve keeps the end value. Tweens map their
// progress through one; documents write it as an array of keys [time, value] or
// [time, value, inTangent, outTangent], times strictly increasing; a key without tangents joins
// its neighbours with straight lines ([[0, 0], [1, 1]] is the straight line).
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    // (0, 0) leaving with slope 1 and (1, 1) entering with slope 1: the straight line.
    AnimationCurve();
    // Keys in increasing time; throws std::invalid_argument when the times do not increase.
    explicit AnimationCurve(std::vector<Keyframe> aKeys);

    static AnimationCurve Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    static AnimationCurve EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);

    const std::vector<Keyframe>& keys() const { return pKeys; }
    // The value at aTime; 0 for a curve without keys.
    float Evaluate(float aTime) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> pKeys;
};

}  // namespace platform
