/*
 * Evaluates a curve through its keys as cubic Hermite pieces and holds the first and last values
 * outside them. The constructor insists on strictly increasing times, which the search and the
 * division in Evaluate depend on.
 */
#include "platform/core/AnimationCurve.h"

#include <stdexcept>

namespace platform {

// A straight line from (0, 0) to (1, 1), since both tangents facing the span are 1.
AnimationCurve::AnimationCurve() : pKeys{{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}} {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> aKeys) : pKeys(std::move(aKeys)) {
    // The negated comparison refuses NaN times as well as equal or falling ones.
    for (std::size_t i = 1; i < pKeys.size(); ++i)
        if (!(pKeys[i].time > pKeys[i - 1].time))
            throw std::invalid_argument("the keys of a curve need increasing times");
}

AnimationCurve AnimationCurve::Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd) {
    const float slope = (aValueEnd - aValueStart) / (aTimeEnd - aTimeStart);
    return AnimationCurve({{aTimeStart, aValueStart, 0.0f, slope}, {aTimeEnd, aValueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd,
                                         float aValueEnd) {
    return AnimationCurve({{aTimeStart, aValueStart, 0.0f, 0.0f}, {aTimeEnd, aValueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float aTime) const {
    if (pKeys.empty()) return 0.0f;
    if (aTime <= pKeys.front().time) return pKeys.front().value;
    if (aTime >= pKeys.back().time) return pKeys.back().value;
    std::size_t next = 1;
    while (pKeys[next].time < aTime) ++next;
    const Keyframe& a = pKeys[next - 1];
    const Keyframe& b = pKeys[next];
    const float span = b.time - a.time;
    const float s = (aTime - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time, so they are scaled by the span to match s. EaseInOut
    // from (0, 0) to (2, 10) at time 0.5 has s = 0.25 and gives 0.15625 * 10 = 1.5625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace platform
