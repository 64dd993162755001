/*
 * Watches a loose body and puts it to sleep after enough unbroken stillness, and times the return
 * of a pooled piece.
 */
#include "combat/Debris.h"

#include "combat/CombatPools.h"
#include "combat/DestructibleManager.h"
#include "data/Data.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void Debris::InitializePiece(float aLifetime) {
    if (aLifetime < 0.0f) return;
    CallLater(aLifetime,
              [this] { CombatPools::ReturnOrDestroy(DestructibleManager::kDebrisPool, &sceneObject()); });
}

void Debris::Update() {
    if (Data::pause) return;
    // The body is looked up until one is found, then remembered.
    if (!pBody) {
        platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
        if (body == nullptr) return;
        pBody = *body;
    }
    platform::Rigidbody* body = pBody.Get();
    if (body == nullptr) return;
    if (body->IsSleeping() || body->isKinematic()) {
        // A woken body has to lie still for the full settleTime again.
        stillFor = 0.0f;
        return;
    }
    if (body->velocity().Magnitude() < kStillSpeed && body->angularVelocity().Magnitude() < kStillTurn) {
        // With settleTime 0.5 and frames of 0.125 seconds, the fourth still frame triggers the
        // sleep.
        stillFor += platform::Time::deltaTime();
        if (stillFor >= settleTime) {
            body->Sleep();
            ++sleeps;
            stillFor = 0.0f;
        }
    } else {
        stillFor = 0.0f;
    }
}
