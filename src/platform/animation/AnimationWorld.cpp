/*
 * Steps the live animators once per frame, each by the clock its update mode asks for.
 */
#include "platform/animation/AnimationWorld.h"

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

namespace platform {

void AnimationWorld::Evaluate(float aDeltaTime) {
    const float unscaled = Time::unscaledDeltaTime();
    for (const Ref<Animator>& animator : Animator::Live()) {
        Animator* live = animator.Get();
        // Events delivered by an earlier animator may have destroyed or disabled this one.
        if (!live || !live->isActiveAndEnabled()) continue;
        live->Evaluate(live->updateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : aDeltaTime);
        ++pEvaluations;
    }
}

}  // namespace platform
