#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {
namespace {

// Bounds how many surfaces one move can slide along; motion still left after the fourth hit is
// dropped, so a tight corner can't loop forever.
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

}  // namespace

void CharacterController::SetCenter(Vector3 aCenter) {
    pCenter = aCenter;
    ShapeChanged();
}

void CharacterController::SetRadius(float aRadius) {
    // The floor keeps the capsule and the cap sphere in Move from shrinking to nothing.
    pRadius = std::max(std::fabs(aRadius), 0.01f);
    ShapeChanged();
}

void CharacterController::SetHeight(float aHeight) {
    // Stored without regard to the radius. Describe and Move raise it to twice the radius when
    // they use it, so the height and radius can be set in either order.
    pHeight = std::fabs(aHeight);
    ShapeChanged();
}

// Slope limit, step offset and skin width are read only inside Move, so their setters have no
// shape change to report.
void CharacterController::SetSlopeLimit(float aDegrees) { pSlopeLimit = std::clamp(aDegrees, 0.0f, 180.0f); }

void CharacterController::SetStepOffset(float aOffset) { pStepOffset = std::max(aOffset, 0.0f); }

void CharacterController::SetSkinWidth(float aWidth) { pSkinWidth = std::max(aWidth, 0.0001f); }

// Turns the local centre with the object but applies no scale to it.
Vector3 CharacterController::WorldCenter() const {
    const Transform& placement = transform();
    return placement.position() + placement.rotation() * pCenter;
}

Collider::Shape CharacterController::Describe() const {
    Shape shape;
    shape.kind = Shape::Kind::Capsule;
    shape.center = pCenter;
    shape.radius = pRadius;
    shape.height = std::max(pHeight, 2.0f * pRadius);
    shape.direction = 1;
    return shape;
}

// One move of the capsule, step by step. The sweeps pass through what the controller ignores
// (itself, triggers, layers it does not collide with, its own object tree) and through faces the
// motion only grazes.
class CharacterMove {
public:
    CharacterMove(CharacterController& aController, PhysicsWorld::Impl& aImpl, ColliderRecord& aSelf)
        : pController(aController),
          pImpl(aImpl),
          pSelf(aSelf),
          pCapsule(static_cast<const btConvexShape&>(*aSelf.btShape)),
          pCap(aController.pRadius),
          pSkin(aController.pSkinWidth),
          pHalfHeight(std::max(aController.pHeight, 2.0f * aController.pRadius) * 0.5f),
          pCapOffset(pHalfHeight - aController.pRadius),
          pCosLimit(std::cos(aController.pSlopeLimit * Math::Deg2Rad)) {
        const PhysicsEntry* own = aSelf.entry;
        pSkip = [&aImpl, own](const PhysicsEntry& aEntry) { return aImpl.CharacterIgnores(*own, aEntry); };
    }

    // Where one walk of the motion ends, and what it met.
    struct Outcome {
        Vector3 end;
        std::uint32_t flags = CollisionFlags::None;
        Vector3 groundNormal = Vector3::Up();
        Collider* ground = nullptr;
        Vector3 slidMotion;
    };

    // Step 1: frees the capsule from what it overlaps (something moved into it, or it was placed
    // there), pushing it out with a little room to spare. Only when an overlap is possible: the
    // capsule was teleported, or the last move came closer to a surface than the skin allows.
    Vector3 RecoverFromOverlap(Vector3 aCenter, bool aMayOverlap) {
        Vector3 center = aCenter;
        for (int i = 0; aMayOverlap && i < 3; ++i) {
            const Vector3 push =
                pImpl.Penetration(pSelf, btTransform(btQuaternion::getIdentity(), ToBt(center)));
            if (push.SqrMagnitude() < 1e-10f) break;
            if (i == 0) ++pController.pRecoveries;
            center += push + push.Normalized() * (pSkin * 0.1f);
        }
        return center;
    }

    // Steps 2 to 4 from aFrom: rise, slide, come down. aStep allows climbing the step offset.
    Outcome Walk(Vector3 aFrom, Vector3 aMotion, bool aStep, bool aWasGrounded) {
        Outcome outcome;
        outcome.slidMotion = aMotion;
        pController.pHits.clear();
        Vector3 at = aFrom;
        const float vertical = aMotion.y;
        const Vector3 horizontal{aMotion.x, 0.0f, aMotion.z};
        const bool stepping = aStep && horizontal.SqrMagnitude() > kTiny * kTiny && vertical <= 0.0f;
        const float rise = std::max(vertical, 0.0f);
        const float risen = Rise(at, rise + (stepping ? pController.pStepOffset : 0.0f), outcome);
        if (vertical > 0.0f && risen < vertical) {
            outcome.flags |= CollisionFlags::Above;
            outcome.slidMotion.y = 0.0f;
        }
        const float stepRaise = std::max(risen - rise, 0.0f);
        Slide(at, horizontal, aFrom.y - pHalfHeight, stepping, outcome);
        const float fall = std::max(-vertical, 0.0f) + stepRaise;
        const float snap = aWasGrounded && vertical <= 0.0f ? pController.pStepOffset : 0.0f;
        ComeDown(at, fall, snap, outcome);
        if ((outcome.flags & CollisionFlags::Below) && outcome.slidMotion.y < 0.0f)
            outcome.slidMotion.y = 0.0f;
        outcome.end = at;
        return outcome;
    }

    // Whether the walk ends on ground steeper than the limit, higher up than it started: a step
    // or slope that is not walked.
    bool EndsOnSteepGroundAbove(const Outcome& aOutcome, Vector3 aFrom) const {
        return (aOutcome.flags & CollisionFlags::Below) && !Walkable(aOutcome.groundNormal) &&
               aOutcome.end.y > aFrom.y + 1e-4f;
    }

private:
    // Step 2: up by aLift (the upward part of the motion and the step offset), stopping a skin
    // below a ceiling. Returns how far it rose.
    float Rise(Vector3& aAt, float aLift, Outcome& aOutcome) {
        SweepHit hit;
        float risen = aLift;
        if (Sweep(aAt, Vector3::Up(), aLift + pSkin, hit)) {
            risen = std::clamp(hit.distance - Clearance(hit, Vector3::Up()), 0.0f, aLift);
            Note(hit, Vector3::Up(), risen);
        }
        (void)aOutcome;
        aAt.y += risen;
        return risen;
    }

    // Step 3: along the horizontal motion, sliding along what blocks it. A walkable slope (or a
    // step while stepping) turns the rest of the motion along its face; a wall takes away the
    // part of the motion into it (and from the slid motion), the rest goes on along the wall.
    void Slide(Vector3& aAt, Vector3 aHorizontal, float aFeet, bool aStepping, Outcome& aOutcome) {
        Vector3 remaining = aHorizontal;
        SweepHit hit;
        for (int i = 0; i < kSlideIterations && remaining.SqrMagnitude() > kTiny * kTiny; ++i) {
            const float length = remaining.Magnitude();
            const Vector3 direction = remaining / length;
            if (!Sweep(aAt, direction, length + pSkin / kMinCosine, hit)) {
                aAt += remaining;
                return;
            }
            const float travel = std::clamp(hit.distance - Clearance(hit, direction), 0.0f, length);
            aAt += direction * travel;
            Note(hit, direction, travel);
            Vector3 normal = hit.normal;
            const bool walkable = Walkable(normal) &&
                                  hit.point.y - aFeet <= (aStepping ? pController.pStepOffset : 0.0f) + pSkin;
            if (!walkable) {
                aOutcome.flags |= CollisionFlags::Sides;
                normal = Vector3{normal.x, 0.0f, normal.z}.Normalized();
                if (normal == Vector3::Zero()) return;
                aOutcome.slidMotion = Without(aOutcome.slidMotion, normal);
            }
            const Vector3 rest = direction * (length - travel);
            remaining = rest - normal * Vector3::Dot(rest, normal);
            if (!walkable) remaining.y = 0.0f;
        }
    }

    // Step 4: down by aFall (the downward part of the motion and what stepping raised), and by
    // up to aSnap more onto ground it stood on (down steps and slopes), resting a skin above it.
    void ComeDown(Vector3& aAt, float aFall, float aSnap, Outcome& aOutcome) {
        SweepHit hit;
        if (Sweep(aAt, -Vector3::Up(), aFall + aSnap + pSkin / kMinCosine, hit)) {
            const float travel =
                std::clamp(hit.distance - Clearance(hit, -Vector3::Up()), 0.0f, aFall + aSnap);
            if (hit.distance - travel <= Clearance(hit, -Vector3::Up()) + pSkin) {
                aAt.y -= travel;
                aOutcome.flags |= CollisionFlags::Below;
                aOutcome.groundNormal = SurfaceNormal(hit, aAt);
                aOutcome.ground = hit.record->collider;
                Note(hit, -Vector3::Up(), travel);
                return;
            }
        }
        aAt.y -= aFall;
    }

    // Sweeps the capsule from aFrom by aDistance along aDirection. Straight up or down only the
    // cap in front can meet anything: the sphere of that cap is swept instead of the whole
    // capsule, which keeps the ground under the capsule out of upward sweeps.
    bool Sweep(Vector3 aFrom, Vector3 aDirection, float aDistance, SweepHit& aHit) {
        if (aDistance <= kTiny) return false;
        const bool vertical = aDirection.x == 0.0f && aDirection.z == 0.0f;
        const btConvexShape& shape = vertical ? static_cast<const btConvexShape&>(pCap) : pCapsule;
        const Vector3 from = vertical ? aFrom + aDirection * pCapOffset : aFrom;
        if (!pImpl.Sweep(shape, ToBt(from), ToBt(from + aDirection * aDistance), pSkip, aHit, true))
            return false;
        // Closer than a fraction of the skin: the capsule may be touching; the next move checks.
        if (aHit.distance < pSkin * 0.25f) pController.pMayOverlap = true;
        return true;
    }

    // How far short of a hit along aDirection the capsule stops so that it rests a skin away
    // from the face (measured along the face's normal, not along the motion).
    float Clearance(const SweepHit& aHit, Vector3 aDirection) const {
        const float facing = std::max(-Vector3::Dot(aHit.normal, aDirection), kMinCosine);
        return pSkin / facing;
    }

    bool Walkable(Vector3 aNormal) const { return Vector3::Dot(aNormal, Vector3::Up()) >= pCosLimit - 1e-4f; }

    // The rounded bottom meets the edge of a step with a slanted normal; the surface just beyond
    // the contact (away from the capsule's axis) tells a step from a steep slope.
    Vector3 SurfaceNormal(const SweepHit& aHit, Vector3 aCenter) const {
        if (Walkable(aHit.normal)) return aHit.normal;
        const Vector3 up = Vector3::Up();
        const Vector3 outwards =
            Vector3{aHit.point.x - aCenter.x, 0.0f, aHit.point.z - aCenter.z}.Normalized();
        const Vector3 from = aHit.point + outwards * 0.02f + up * 0.05f;
        const btSphereShape probe(0.005f);
        SweepHit surface;
        if (pImpl.Sweep(probe, ToBt(from), ToBt(from - up * 0.1f), pSkip, surface)) return surface.normal;
        return aHit.normal;
    }

    // aMotion less its part into a face with normal aNormal.
    static Vector3 Without(Vector3 aMotion, Vector3 aNormal) {
        const float into = Vector3::Dot(aMotion, aNormal);
        return into < 0.0f ? aMotion - aNormal * into : aMotion;
    }

    void Note(const SweepHit& aHit, Vector3 aDirection, float aLength) {
        pController.pHits.push_back({aHit.record->collider, aHit.point, aHit.normal, aDirection, aLength});
    }

    static constexpr float kMinCosine = 0.2f;  // the steepest approach the skin is measured at

    CharacterController& pController;
    PhysicsWorld::Impl& pImpl;
    ColliderRecord& pSelf;
    const btConvexShape& pCapsule;
    const btSphereShape pCap;
    const float pSkin;
    const float pHalfHeight;
    const float pCapOffset;
    const float pCosLimit;
    std::function<bool(const PhysicsEntry&)> pSkip;
};

CharacterController::MoveResult CharacterController::Move(Vector3 aMotion) {
    if (!isActiveAndEnabled()) return {};
    if (!Finite(aMotion)) {
        Log::Warning("[CharacterController] A move of " + sceneObject().name() +
                     " refused: it is not a finite vector.");
        return pLastMove;
    }
    pHits.clear();
    Transform& placement = transform();
    const Vector3 startPosition = placement.position();
    const Vector3 startCenter = WorldCenter();
    const float deltaTime = Time::deltaTime();

    PhysicsWorld::Impl* impl = pWorld ? &pWorld->impl() : nullptr;
    if (impl) impl->ProcessDirty();
    ColliderRecord* self = impl && pSlot < impl->records.size() ? impl->records[pSlot].get() : nullptr;
    if (!self || !self->entry) {
        // No physics world: nothing to meet.
        placement.SetPosition(startPosition + aMotion);
        pFlags = CollisionFlags::None;
        pVelocity = deltaTime > 0.0f ? aMotion / deltaTime : Vector3::Zero();
        pLastMove = {pFlags, aMotion, aMotion};
        return pLastMove;
    }

    CharacterMove move(*this, *impl, *self);
    const bool mayOverlap = pMayOverlap || !(startCenter == pLastCenter);
    pMayOverlap = false;
    const Vector3 freed = move.RecoverFromOverlap(startCenter, mayOverlap);
    CharacterMove::Outcome outcome = move.Walk(freed, aMotion, true, isGrounded());
    if (move.EndsOnSteepGroundAbove(outcome, freed)) outcome = move.Walk(freed, aMotion, false, isGrounded());

    placement.SetPosition(startPosition + (outcome.end - startCenter));
    pFlags = outcome.flags;
    pGroundNormal = outcome.groundNormal;
    pGroundCollider = outcome.ground;
    const Vector3 moved = placement.position() - startPosition;
    pVelocity = deltaTime > 0.0f ? moved / deltaTime : Vector3::Zero();
    pLastCenter = WorldCenter();
    pWorld->Moved(*this);
    pLastMove = {pFlags, moved, outcome.slidMotion};
    return pLastMove;
}

}  // namespace platform
