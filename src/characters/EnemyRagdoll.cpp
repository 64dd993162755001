/*
 * Keeps the ragdoll and the animator from driving the same bones at once.
 */
#include "characters/EnemyRagdoll.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/SceneObject.h"

void EnemyRagdoll::OnCreate() { static_cast<void>(SetRagdoll(false)); }

platform::Ragdoll* EnemyRagdoll::ragdoll() const { return GetComponent<platform::Ragdoll>(); }

bool EnemyRagdoll::SetRagdoll(bool aState) {
    platform::Ragdoll* limp = ragdoll();
    if (limp == nullptr) {
        // Being asked to go limp is what creates the ragdoll; switching off a missing one already
        // counts as done.
        if (!aState) return true;
        limp = &sceneObject().AddComponent<platform::Ragdoll>();
    }
    limp->SetActive(aState);
    // Follows the ragdoll's real state, so a failed switch leaves the animator running.
    if (platform::Animator* animator = GetComponent<platform::Animator>())
        animator->SetEnabled(!limp->isActive());
    return limp->isActive() == aState;
}
