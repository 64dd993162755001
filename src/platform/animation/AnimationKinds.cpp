/*
 * Describes Animator and Ragdoll to the kind registry by name, so that their fields can be set
 * from documents. Each field goes through a getter and a setter instead of a bare member, so
 * setting one has the setter's full effect.
 */
#include "platform/animation/AnimationKinds.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAnimationKinds() {
    // Setting "controller" loads the controller document at once and starts its layers afresh,
    // through Animator::SetControllerPath.
    TypeRegistry::RegisterComponent<Animator>(
        "Animator",
        KindFields<Animator>()
            .AddProperty("controller", &Animator::controllerPath, &Animator::SetControllerPath)
            .AddProperty("applyRootMotion", &Animator::applyRootMotion, &Animator::SetApplyRootMotion)
            .AddProperty(
                "updateMode",
                [](const Animator& aAnimator) -> std::string {
                    return aAnimator.updateMode() == Animator::UpdateMode::UnscaledTime ? "UnscaledTime"
                                                                                        : "Normal";
                },
                [](Animator& aAnimator, std::string aMode) {
                    // A mode other than "UnscaledTime", a misspelt one included, becomes Normal
                    // without a message.
                    aAnimator.SetUpdateMode(aMode == "UnscaledTime" ? Animator::UpdateMode::UnscaledTime
                                                                    : Animator::UpdateMode::Normal);
                })
            .AddProperty("speed", &Animator::speed, &Animator::SetSpeed));
    TypeRegistry::RegisterComponent<Ragdoll>(
        "Ragdoll", KindFields<Ragdoll>()
                       .AddProperty("mass", &Ragdoll::mass, &Ragdoll::SetMass)
                       .AddProperty("drag", &Ragdoll::drag, &Ragdoll::SetDrag)
                       .AddProperty("angularDrag", &Ragdoll::angularDrag, &Ragdoll::SetAngularDrag));
}

}  // namespace platform
