#pragma once
// AnimationWorld: the frame loop's animation phase (FrameSystems::animation). Each frame it
// evaluates every live animator in the order they became live: by the frame's scaled time, or
// by the real frame time for an animator in UpdateMode::UnscaledTime (interface animations that
// run through a pause). Animators made or enabled by an animation event wait for the next frame.
#include "platform/core/FrameSystems.h"

namespace platform {

class AnimationWorld final : public AnimationSystem {
public:
    void Evaluate(float aDeltaTime) override;
    // Evaluations done so far (figures for tests and benchmarks).
    long long evaluations() const { return pEvaluations; }

private:
    long long pEvaluations = 0;
};

}  // namespace platform
