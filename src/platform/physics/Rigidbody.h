#pragma once
// A body moved by the simulation. Its colliders are those on its object and on descendants that
// have no body of their own. A new body has mass 1, no drag, angular drag 0.05, gravity on, is
// not kinematic and has no constraints.
//
// Forces and impulses queue up until the next physics step (a force added in three frames
// before a step acts three times in that step) and are cleared by it:
//   Force           dv = F * step / mass      Acceleration    dv = a * step
//   Impulse         dv = J / mass             VelocityChange  dv = v
// Drag damps the velocity by the factor (1 - drag * step) each step, never below zero.
// Constraints freeze physics-driven motion on world axes; moves and transform writes still apply.
// Writing the object's transform teleports the body at the next step (a kinematic body is moved
// there, pushing what it meets). Velocity writes, forces and moves wake a sleeping body.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace platform {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

namespace RigidbodyConstraints {
constexpr std::uint32_t None = 0;
constexpr std::uint32_t FreezePositionX = 1u << 1;
constexpr std::uint32_t FreezePositionY = 1u << 2;
constexpr std::uint32_t FreezePositionZ = 1u << 3;
constexpr std::uint32_t FreezeRotationX = 1u << 4;
constexpr std::uint32_t FreezeRotationY = 1u << 5;
constexpr std::uint32_t FreezeRotationZ = 1u << 6;
constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody final : public Component {
public:
    float mass() const { return pMass; }
    // Positive values only (others are refused, logged).
    void SetMass(float aMass);
    // Sets the mass from the volume of the body's colliders (density x volume). A body with no
    // collider yet takes its mass when its colliders are built.
    void SetDensity(float aDensity);

    float drag() const { return pDrag; }
    void SetDrag(float aDrag);
    float angularDrag() const { return pAngularDrag; }
    void SetAngularDrag(float aDrag);
    bool useGravity() const { return pUseGravity; }
    void SetUseGravity(bool aUseGravity);
    bool isKinematic() const { return pKinematic; }
    void SetKinematic(bool aKinematic);
    std::uint32_t constraints() const { return pConstraints; }
    void SetConstraints(std::uint32_t aConstraints);
    // Smooths the drawn placement between physics steps (see InterpolatedPosition).
    bool interpolate() const { return pInterpolate; }
    void SetInterpolate(bool aInterpolate) { pInterpolate = aInterpolate; }

    // Along the object's own axes, in world units (the object's scale is not applied). Until set,
    // the volume-weighted centre of the colliders, known once the body is built.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 aLocalCenter);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const { return pVelocity; }
    void SetVelocity(Vector3 aVelocity);
    // Radians per second about world axes.
    Vector3 angularVelocity() const { return pAngularVelocity; }
    void SetAngularVelocity(Vector3 aAngularVelocity);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 aWorldPoint) const;
    // Velocity in the object's own axes.
    Vector3 LocalVelocity() const;

    void AddForce(Vector3 aForce, ForceMode aMode = ForceMode::Force);
    void AddRelativeForce(Vector3 aLocalForce, ForceMode aMode = ForceMode::Force);
    void AddTorque(Vector3 aTorque, ForceMode aMode = ForceMode::Force);
    void AddRelativeTorque(Vector3 aLocalTorque, ForceMode aMode = ForceMode::Force);
    // A force at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(Vector3 aForce, Vector3 aWorldPoint, ForceMode aMode = ForceMode::Force);

    // Moves and turns the object at once; the body follows at the next step.
    void MovePosition(Vector3 aPosition);
    void MoveRotation(Quaternion aRotation);

    bool IsSleeping() const { return pSleeping; }
    // Refused (stays awake) for a body that never sleeps.
    void Sleep();
    void WakeUp();

    // Sleeping: a body at rest below both thresholds (metres and radians per second) for a
    // moment falls asleep until something wakes it. The defaults suit props; a vehicle or a
    // character's ragdoll may want lower ones, or none at all.
    static constexpr float kDefaultSleepLinear = 0.8f;
    static constexpr float kDefaultSleepAngular = 1.0f;
    float sleepLinearThreshold() const { return pSleepLinear; }
    float sleepAngularThreshold() const { return pSleepAngular; }
    // Negative values count as zero.
    void SetSleepThresholds(float aLinear, float aAngular);
    bool neverSleeps() const { return pNeverSleeps; }
    // A never-sleeping body stays awake however still it is (and wakes at once when it was asleep).
    void SetNeverSleeps(bool aNever);

    // The placement to draw: when interpolating, between the placements before and after the last
    // step, by the share of the next step already accumulated; else the transform's.
    Vector3 InterpolatedPosition() const;
    Quaternion InterpolatedRotation() const;

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void Changed();  // a property that the world applies at its next step
    void WakeInWorld();

    float pMass = 1.0f;
    float pDensity = 0.0f;  // > 0: the mass comes from the colliders' volume
    float pDrag = 0.0f;
    float pAngularDrag = 0.05f;
    bool pUseGravity = true;
    bool pKinematic = false;
    bool pInterpolate = false;
    bool pSleeping = false;
    bool pNeverSleeps = false;
    float pSleepLinear = kDefaultSleepLinear;
    float pSleepAngular = kDefaultSleepAngular;
    bool pCenterSet = false;
    std::uint32_t pConstraints = RigidbodyConstraints::None;
    Vector3 pCenterOfMass;  // local; computed from the colliders unless set
    Vector3 pVelocity;
    Vector3 pAngularVelocity;

    // Queued until the next step.
    Vector3 pForce, pAcceleration, pImpulse, pVelocityChange;
    Vector3 pTorque, pAngularAcceleration, pAngularImpulse, pAngularVelocityChange;

    // The placement before the last step, for interpolation.
    Vector3 pPreviousPosition;
    Quaternion pPreviousRotation;
    bool pHasSteps = false;

    PhysicsWorld* pWorld = nullptr;
    std::uint32_t pSlot = 0;
};

}  // namespace platform
