/*
 * Keeps a joint's settings and passes every change on to the physics world it is registered with.
 * Setters store their value, then go through Changed, which does nothing while pWorld is null.
 * Enabling registers the joint and disabling removes it, so values set before that are simply read
 * when the constraint is built.
 */
#include "platform/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void Joint::SetKind(Kind aKind) {
    pKind = aKind;
    Changed();
}

void Joint::SetConnectedBody(Rigidbody* aBody) {
    pConnected = aBody;
    Changed();
}

void Joint::SetAnchor(Vector3 aAnchor) {
    pAnchor = aAnchor;
    Changed();
}

void Joint::SetAxis(Vector3 aAxis) {
    // A zero or broken axis keeps the one there was.
    if (aAxis.SqrMagnitude() > 1e-12f && std::isfinite(aAxis.SqrMagnitude())) pAxis = aAxis.Normalized();
    Changed();
}

// The limits may come in either order: (60, -10) is stored as low -10, high 60.
void Joint::SetHingeLimits(float aLowDegrees, float aHighDegrees) {
    pLow = std::clamp(std::min(aLowDegrees, aHighDegrees), -180.0f, 180.0f);
    pHigh = std::clamp(std::max(aLowDegrees, aHighDegrees), -180.0f, 180.0f);
    Changed();
}

void Joint::SetConeLimits(float aSwing1Degrees, float aSwing2Degrees, float aTwistDegrees) {
    pSwing1 = std::clamp(aSwing1Degrees, 0.0f, 180.0f);
    pSwing2 = std::clamp(aSwing2Degrees, 0.0f, 180.0f);
    pTwist = std::clamp(aTwistDegrees, 0.0f, 180.0f);
    Changed();
}

void Joint::Changed() {
    if (pWorld) pWorld->Changed(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->Add(*this);
}

// Remove clears pWorld, so later setters only store.
void Joint::OnDisable() {
    if (pWorld) pWorld->Remove(*this);
    pConnectedNow = false;
}

}  // namespace platform
