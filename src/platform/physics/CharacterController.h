#pragma once
// CharacterController: an upright capsule moved only by Move, which sweeps it through the world
// and slides it along what it meets. It climbs steps up to `stepOffset`, walks slopes up to
// `slopeLimit` degrees and rests `skinWidth` away from surfaces (any skin from 0.001 m up: a
// capsule at rest never sinks into its skin, so ordinary moves never need to free it).
//
// A move is made of named steps (CharacterController.cpp reads as a model for characters and
// vehicles): free the capsule from overlaps; rise (a jump's upward part and the step offset);
// slide along what the horizontal part meets; come down (falling, stepping down, snapping to the
// ground it stood on); and walk it again without the step when it would end on steep ground
// higher up. Faces a sweep only grazes (perpendicular to the motion) never stop it. It is a collider: rays
// hit it, it enters triggers, and moving bodies collide with it; it does not push bodies. It never belongs to
// a Rigidbody. It passes through triggers and the colliders of its own object tree, and its capsule does not
// take its object's scale.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace platform {

namespace CollisionFlags {
constexpr std::uint32_t None = 0;
constexpr std::uint32_t Sides = 1;
constexpr std::uint32_t Above = 2;
constexpr std::uint32_t Below = 4;
}  // namespace CollisionFlags

struct ControllerColliderHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

class CharacterController final : public Collider {
public:
    Vector3 center() const { return pCenter; }
    void SetCenter(Vector3 aCenter);
    float radius() const { return pRadius; }
    void SetRadius(float aRadius);
    // End to end; never less than twice the radius.
    float height() const { return pHeight; }
    void SetHeight(float aHeight);
    float slopeLimit() const { return pSlopeLimit; }
    void SetSlopeLimit(float aDegrees);
    float stepOffset() const { return pStepOffset; }
    void SetStepOffset(float aOffset);
    float skinWidth() const { return pSkinWidth; }
    void SetSkinWidth(float aWidth);

    struct MoveResult {
        std::uint32_t flags = CollisionFlags::None;  // where it touched
        Vector3 moved;  // what the object moved (slides, steps and snaps included)
        // What the motion left after sliding: aMotion less the parts the surfaces it met took
        // away (into a wall, the ground, a ceiling). Divided by the frame's time, the velocity
        // to carry on with outside a physics hook.
        Vector3 slidMotion;
    };

    // Moves by aMotion (world units). Disabled or on an inactive object it does nothing.
    MoveResult Move(Vector3 aMotion);
    const MoveResult& lastMove() const { return pLastMove; }
    // How often a move had to free the capsule from an overlap (something moved into it, or it
    // was placed inside something): a figure for tests and tuning.
    int overlapRecoveries() const { return pRecoveries; }

    // From the last Move only: false before the first.
    bool isGrounded() const { return (pFlags & CollisionFlags::Below) != 0; }
    std::uint32_t collisionFlags() const { return pFlags; }
    // The motion the last Move achieved, per second of the frame or step it ran in.
    Vector3 velocity() const { return pVelocity; }
    // What the last Move touched, in order (the colliders are valid until the end of the frame).
    const std::vector<ControllerColliderHit>& hits() const { return pHits; }
    // The normal of the ground under the capsule after the last Move (up when there is none).
    Vector3 groundNormal() const { return pGroundNormal; }
    Collider* groundCollider() const { return pGroundCollider.Get(); }

    // The capsule's centre in the world.
    Vector3 WorldCenter() const;
    Shape Describe() const override;

private:
    friend class PhysicsWorld;
    friend class CharacterMove;

    Vector3 pCenter;
    float pRadius = 0.5f;
    float pHeight = 2.0f;
    float pSlopeLimit = 45.0f;
    float pStepOffset = 0.3f;
    float pSkinWidth = 0.08f;

    std::uint32_t pFlags = CollisionFlags::None;
    Vector3 pVelocity;
    Vector3 pGroundNormal{0, 1, 0};
    Ref<Collider> pGroundCollider;
    std::vector<ControllerColliderHit> pHits;
    MoveResult pLastMove;
    int pRecoveries = 0;
    // Set when the capsule may overlap something: before the first move, after a teleport, and
    // when a move found a surface closer than the skin.
    bool pMayOverlap = true;
    Vector3 pLastCenter;
};

}  // namespace platform
