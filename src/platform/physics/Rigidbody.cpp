/*
 * Holds the state of a simulated body on the game side and passes edits on to the physics world
 * that holds it. Property setters store a value and call Changed, which does nothing while pWorld
 * is null, so a body can be configured before it joins a world. Forces and torques are summed into
 * one accumulator per mode, while velocities are overwritten directly and wake the body through
 * WakeInWorld. OnEnable joins the current world and OnDisable leaves the one in pWorld. The
 * Interpolated methods blend the pre-step placement with the transform and change nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

bool Finite(Vector3 aValue) {
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z);
}

// A value that is not a number would spread through the whole simulation: it is refused.
bool Refused(const Rigidbody& aBody, Vector3 aValue, const char* aWhat) {
    // One NaN or infinite component is enough to refuse the whole vector. On true the caller must
    // return before it touches any state.
    if (Finite(aValue)) return false;
    Log::Warning(std::string("[Rigidbody] ") + aWhat + " on " + aBody.objectName() +
                 " refused: it is not a finite vector.");
    return true;
}

}  // namespace

void Rigidbody::SetMass(float aMass) {
    // Written as a negated comparison because NaN fails every comparison; infinity passes it and
    // needs the second test.
    if (!(aMass > 0.0f) || !std::isfinite(aMass)) {
        Log::Warning("[Rigidbody] Mass " + std::to_string(aMass) + " refused on " + objectName() +
                     ": it must be positive.");
        return;
    }
    pMass = aMass;
    // An explicit mass ends density mode, otherwise the mass could be derived from the colliders'
    // volume again.
    pDensity = 0.0f;
    Changed();
}

void Rigidbody::SetDensity(float aDensity) {
    if (!(aDensity > 0.0f) || !std::isfinite(aDensity)) {
        Log::Warning("[Rigidbody] Density " + std::to_string(aDensity) + " refused on " +
                     sceneObject().name() + ": it must be positive.");
        return;
    }
    pDensity = aDensity;
    // The mass follows now when the colliders are known; a built body takes it when rebuilt.
    float volume = 0.0f;
    // The search also reaches colliders that belong to a nested body, so ownership is checked for
    // each one; triggers add no mass. With density 2 and volumes 1.5 and 0.5 the mass becomes 4.
    // With no volume found, the old mass stays and only the density is kept.
    for (Collider* collider : sceneObject().GetComponentsInChildren<Collider>()) {
        if (collider->attachedRigidbody() == this && !collider->isTrigger()) volume += collider->Volume();
    }
    if (volume > 0.0f) pMass = aDensity * volume;
    Changed();
}

void Rigidbody::SetDrag(float aDrag) {
    pDrag = aDrag > 0.0f ? aDrag : 0.0f;  // also catches NaN
}

void Rigidbody::SetAngularDrag(float aDrag) { pAngularDrag = aDrag > 0.0f ? aDrag : 0.0f; }

void Rigidbody::SetUseGravity(bool aUseGravity) {
    if (pUseGravity == aUseGravity) return;
    pUseGravity = aUseGravity;
    Changed();
}

void Rigidbody::SetKinematic(bool aKinematic) {
    if (pKinematic == aKinematic) return;
    pKinematic = aKinematic;
    if (aKinematic) pSleeping = false;
    Changed();
}

void Rigidbody::SetConstraints(std::uint32_t aConstraints) {
    if (pConstraints == aConstraints) return;
    // Bits outside the six freeze flags are dropped: 3 is stored as 2, FreezePositionX.
    pConstraints = aConstraints & RigidbodyConstraints::FreezeAll;
    Changed();
}

Vector3 Rigidbody::centerOfMass() const { return pCenterOfMass; }

void Rigidbody::SetCenterOfMass(Vector3 aLocalCenter) {
    if (Refused(*this, aLocalCenter, "A centre of mass")) return;
    pCenterOfMass = aLocalCenter;
    pCenterSet = true;
    Changed();
}

// Clears only the flag; pCenterOfMass keeps its last value here.
void Rigidbody::ResetCenterOfMass() {
    pCenterSet = false;
    Changed();
}

// Applies rotation and position but no scale, as the centre is kept in world units. A centre of
// (0, 1, 0) on an unrotated object at (5, 0, 0) gives (5, 1, 0).
Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform& transform = sceneObject().transform();
    return transform.position() + transform.rotation() * pCenterOfMass;
}

void Rigidbody::SetVelocity(Vector3 aVelocity) {
    if (Refused(*this, aVelocity, "A velocity")) return;
    pVelocity = aVelocity;
    WakeInWorld();
}

void Rigidbody::SetAngularVelocity(Vector3 aAngularVelocity) {
    if (Refused(*this, aAngularVelocity, "An angular velocity")) return;
    pAngularVelocity = aAngularVelocity;
    WakeInWorld();
}

// Linear velocity plus spin times the arm from the centre of mass, not from the object's origin;
// at the centre itself the spin adds nothing.
Vector3 Rigidbody::GetPointVelocity(Vector3 aWorldPoint) const {
    return pVelocity + Vector3::Cross(pAngularVelocity, aWorldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::LocalVelocity() const {
    return sceneObject().transform().InverseTransformDirection(pVelocity);
}

void Rigidbody::AddForce(Vector3 aForce, ForceMode aMode) {
    if (Refused(*this, aForce, "A force")) return;
    // The modes stay in separate sums because mass and step length enter each one differently. Two
    // Force calls of (0, 10, 0) leave pForce at (0, 20, 0).
    switch (aMode) {
        case ForceMode::Force: pForce += aForce; break;
        case ForceMode::Acceleration: pAcceleration += aForce; break;
        case ForceMode::Impulse: pImpulse += aForce; break;
        case ForceMode::VelocityChange: pVelocityChange += aForce; break;
    }
    pSleeping = false;
}

// The force is turned to world axes at the time of the call, so turning the object afterwards does
// not redirect what is already queued.
void Rigidbody::AddRelativeForce(Vector3 aLocalForce, ForceMode aMode) {
    AddForce(sceneObject().transform().rotation() * aLocalForce, aMode);
}

void Rigidbody::AddTorque(Vector3 aTorque, ForceMode aMode) {
    if (Refused(*this, aTorque, "A torque")) return;
    switch (aMode) {
        case ForceMode::Force: pTorque += aTorque; break;
        case ForceMode::Acceleration: pAngularAcceleration += aTorque; break;
        case ForceMode::Impulse: pAngularImpulse += aTorque; break;
        case ForceMode::VelocityChange: pAngularVelocityChange += aTorque; break;
    }
    pSleeping = false;
}

void Rigidbody::AddRelativeTorque(Vector3 aLocalTorque, ForceMode aMode) {
    AddTorque(sceneObject().transform().rotation() * aLocalTorque, aMode);
}

void Rigidbody::AddForceAtPosition(Vector3 aForce, Vector3 aWorldPoint, ForceMode aMode) {
    // Both vectors are checked before anything is queued, so a bad point cannot leave the force
    // applied without its torque.
    if (Refused(*this, aForce, "A force") || Refused(*this, aWorldPoint, "A force's point")) return;
    AddForce(aForce, aMode);
    // The arm uses the centre of mass at the time of the call. A force of (0, 10, 0) acting 1 unit
    // along x from the centre queues a torque of (0, 0, 10); one through the centre queues none.
    AddTorque(Vector3::Cross(aWorldPoint - worldCenterOfMass(), aForce), aMode);
}

void Rigidbody::MovePosition(Vector3 aPosition) {
    sceneObject().transform().SetPosition(aPosition);
    pSleeping = false;
}

void Rigidbody::MoveRotation(Quaternion aRotation) {
    sceneObject().transform().SetRotation(aRotation);
    pSleeping = false;
}

void Rigidbody::SetSleepThresholds(float aLinear, float aAngular) {
    pSleepLinear = aLinear > 0.0f ? aLinear : 0.0f;  // also catches NaN
    pSleepAngular = aAngular > 0.0f ? aAngular : 0.0f;
    Changed();
}

void Rigidbody::SetNeverSleeps(bool aNever) {
    if (pNeverSleeps == aNever) return;
    pNeverSleeps = aNever;
    if (aNever) pSleeping = false;
    Changed();
}

void Rigidbody::Sleep() {
    if (pNeverSleeps) return;
    // The velocities are cleared so that the body does not resume its old motion on waking. Forces
    // already queued are left in place.
    pVelocity = pAngularVelocity = Vector3::Zero();
    pSleeping = true;
    if (pWorld) pWorld->Sleep(*this);
}

void Rigidbody::WakeUp() { WakeInWorld(); }

// Clears the flag even without a world, then tells the world so that its own side of the body
// wakes too.
void Rigidbody::WakeInWorld() {
    pSleeping = false;
    if (pWorld) pWorld->Wake(*this);
}

Vector3 Rigidbody::InterpolatedPosition() const {
    const Transform& transform = sceneObject().transform();
    // A body that has no recorded step has no earlier placement to blend from, so the transform is
    // used as it is.
    if (!pInterpolate || !pHasSteps || pKinematic) return transform.position();
    const Clock& clock = sceneObject().world().clock();
    // The share of the next step already accumulated: 0.005 s of a 0.02 s step gives 0.25, a
    // quarter of the way from the previous placement to the current one. A zero step length gives
    // 1, the current placement, and avoids the division.
    const float alpha = clock.fixedDeltaTime > 0.0f
                            ? static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime)
                            : 1.0f;
    return Vector3::Lerp(pPreviousPosition, transform.position(), alpha);
}

Quaternion Rigidbody::InterpolatedRotation() const {
    const Transform& transform = sceneObject().transform();
    if (!pInterpolate || !pHasSteps || pKinematic) return transform.rotation();
    const Clock& clock = sceneObject().world().clock();
    const float alpha = clock.fixedDeltaTime > 0.0f
                            ? static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime)
                            : 1.0f;
    return Quaternion::Slerp(pPreviousRotation, transform.rotation(), alpha);
}

void Rigidbody::Changed() {
    if (pWorld) pWorld->Changed(*this);
}

void Rigidbody::OnEnable() {
    // With no current world this does nothing; the body is then taken in when a world is made.
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    // Uses the world that holds the body, which need not be the current one if a newer world has
    // been made since.
    if (pWorld) pWorld->Remove(*this);
}

}  // namespace platform
