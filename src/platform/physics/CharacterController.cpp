/*
 * Moves an upright capsule through the physics world by sweeping it and sliding it along whatever
 * it meets. The setters clamp their values, and those that alter the shape report it to the world.
 * Move frees the capsule from overlaps, then sweeps it up, along and down, and may repeat those
 * sweeps without the step lift. Flags, hits, velocity and ground from one Move stay readable until
 * the next, which also uses the old flags to decide whether to hold the character to the ground.
 */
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

// Works on local results and stores them at the end, so the sweeps see the settings and ground
// state of the previous Move throughout.
std::uint32_t CharacterController::Move(Vector3 aMotion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    if (!std::isfinite(aMotion.x) || !std::isfinite(aMotion.y) || !std::isfinite(aMotion.z)) {
        Log::Warning("[CharacterController] A move of " + sceneObject().name() +
                     " refused: it is not a finite vector.");
        // A refused move returns the flags of the previous one and leaves its hits and velocity in
        // place.
        return pFlags;
    }
    pHits.clear();
    Transform& placement = transform();
    const Vector3 startPosition = placement.position();
    const Vector3 startCenter = WorldCenter();
    const float deltaTime = Time::deltaTime();
    // Must be read before the flags are replaced below, since it decides whether the downward
    // sweep may snap to the ground.
    const bool wasGrounded = isGrounded();

    PhysicsWorld::Impl* impl = pWorld ? &pWorld->impl() : nullptr;
    if (impl) impl->ProcessDirty();
    ColliderRecord* self = impl && pSlot < impl->records.size() ? impl->records[pSlot].get() : nullptr;
    if (!self || !self->entry) {
        // No physics world: nothing to meet.
        placement.SetPosition(startPosition + aMotion);
        pFlags = CollisionFlags::None;
        // With no time elapsed the velocity is zero, which avoids a division by zero.
        pVelocity = deltaTime > 0.0f ? aMotion / deltaTime : Vector3::Zero();
        return pFlags;
    }

    const auto& capsule = static_cast<const btConvexShape&>(*self->btShape);
    const PhysicsEntry* own = self->entry;
    const std::function<bool(const PhysicsEntry&)> skip = [impl, own](const PhysicsEntry& aEntry) {
        return impl->CharacterIgnores(*own, aEntry);
    };
    const Vector3 up = Vector3::Up();
    const float halfHeight = std::max(pHeight, 2.0f * pRadius) * 0.5f;
    const float cosLimit = std::cos(pSlopeLimit * Math::Deg2Rad);

    // Straight up or down only the cap in front can meet anything: the sphere of that cap is swept
    // instead of the whole capsule, which keeps the ground under the capsule out of upward sweeps.
    const btSphereShape cap(pRadius);
    // Distance from the capsule's centre to the centre of either cap. Height 2 and radius 0.5 give
    // a half height of 1 and an offset of 0.5.
    const float capOffset = halfHeight - pRadius;

    // Sweeps the capsule from aFrom by aDistance along aDirection; records the hit.
    auto sweep = [&](Vector3 aFrom, Vector3 aDirection, float aDistance, SweepHit& aHit) {
        if (aDistance <= kTiny) return false;
        // The exact comparison is enough because the vertical sweeps pass precisely up or -up.
        const bool vertical = aDirection.x == 0.0f && aDirection.z == 0.0f;
        const btConvexShape& shape = vertical ? static_cast<const btConvexShape&>(cap) : capsule;
        const Vector3 from = vertical ? aFrom + aDirection * capOffset : aFrom;
        if (!impl->Sweep(shape, ToBt(from), ToBt(from + aDirection * aDistance), skip, aHit)) return false;
        // A contact within a quarter of the skin makes the next Move check for overlap, even if
        // nobody moves the object in between.
        if (aHit.distance < pSkinWidth * 0.25f) pMayOverlap = true;
        return true;
    };
    // The rounded bottom meets the edge of a step with a slanted normal; the surface just beyond
    // the contact (away from the capsule's axis) tells a step from a steep slope.
    auto SurfaceNormal = [&](const SweepHit& aHit, Vector3 aCenter) {
        // A normal already within the slope limit is kept. Otherwise a small sphere drops from
        // 0.05 above to 0.05 below the contact, 0.02 further out, and the contact normal is used
        // only if it finds nothing.
        if (Vector3::Dot(aHit.normal, up) >= cosLimit - 1e-4f) return aHit.normal;
        const Vector3 outwards =
            Vector3{aHit.point.x - aCenter.x, 0.0f, aHit.point.z - aCenter.z}.Normalized();
        const Vector3 from = aHit.point + outwards * 0.02f + up * 0.05f;
        const btSphereShape probe(0.005f);
        SweepHit surface;
        if (impl->Sweep(probe, ToBt(from), ToBt(from - up * 0.1f), skip, surface)) return surface.normal;
        return aHit.normal;
    };
    auto note = [&](const SweepHit& aHit, Vector3 aDirection, float aLength) {
        pHits.push_back({aHit.record->collider, aHit.point, aHit.normal, aDirection, aLength});
    };

    // Frees the capsule from what it overlaps (moved into it by others, or placed there).
    Vector3 center = startCenter;
    // A centre that differs from where the last Move ended means the object was placed or its
    // shape's centre was changed since.
    const bool mayOverlap = pMayOverlap || !(startCenter == pLastCenter);
    pMayOverlap = false;
    for (int i = 0; mayOverlap && i < 3; ++i) {
        const Vector3 push = impl->Penetration(*self, btTransform(btQuaternion::getIdentity(), ToBt(center)));
        if (push.SqrMagnitude() < 1e-10f) break;
        // Each push goes a tenth of the skin further than needed so that the capsule ends just
        // clear of the surface.
        center += push + push.Normalized() * (pSkinWidth * 0.1f);
    }
    const Vector3 freed = center;

    const float vertical = aMotion.y;
    const Vector3 horizontal{aMotion.x, 0.0f, aMotion.z};
    std::uint32_t flags = CollisionFlags::None;
    Vector3 groundNormal = up;
    Collider* ground = nullptr;

    // One attempt: up (jump and step), along, down (fall, step down, snap to the ground).
    auto attempt = [&](bool aStep) {
        // Everything an attempt reports is reset here, because a second attempt must leave no
        // flags, ground or hits of the first.
        flags = CollisionFlags::None;
        groundNormal = up;
        ground = nullptr;
        pHits.clear();
        Vector3 at = freed;
        const float feet = at.y - halfHeight;
        // The step lift is used only while walking and not rising, so a jump gains no extra height
        // from it.
        const bool stepping = aStep && horizontal.SqrMagnitude() > kTiny * kTiny && vertical <= 0.0f;
        const float lift = std::max(vertical, 0.0f) + (stepping ? pStepOffset : 0.0f);
        float risen = lift;
        SweepHit hit;
        if (sweep(at, up, lift + pSkinWidth, hit)) {
            // Stops one skin short of the ceiling. With a lift of 0.3, a skin of 0.08 and a hit at
            // 0.2, the capsule rises 0.12.
            risen = std::clamp(hit.distance - pSkinWidth, 0.0f, lift);
            if (vertical > 0.0f && risen < vertical) flags |= CollisionFlags::Above;
            note(hit, up, risen);
        }
        at.y += risen;
        // The part of the rise that was only for stepping; the downward sweep gives it back.
        const float stepRaise = std::max(risen - std::max(vertical, 0.0f), 0.0f);

        Vector3 remaining = horizontal;
        for (int i = 0; i < kSlideIterations && remaining.SqrMagnitude() > kTiny * kTiny; ++i) {
            const float length = remaining.Magnitude();
            const Vector3 direction = remaining / length;
            if (!sweep(at, direction, length + pSkinWidth, hit)) {
                at += remaining;
                break;
            }
            const float travel = std::clamp(hit.distance - pSkinWidth, 0.0f, length);
            at += direction * travel;
            note(hit, direction, travel);
            Vector3 normal = hit.normal;
            // Height is measured from the feet before the lift, so a gentle surface touched above
            // the step offset plus skin still counts as a wall.
            const bool walkable = Vector3::Dot(normal, up) >= cosLimit - 1e-4f &&
                                  hit.point.y - feet <= (stepping ? pStepOffset : 0.0f) + pSkinWidth;
            if (!walkable) {
                flags |= CollisionFlags::Sides;
                // Walls lose the vertical part of their normal, so sliding along them can't lift
                // the capsule. A purely vertical normal leaves no direction to slide in and ends
                // the loop.
                normal = Vector3{normal.x, 0.0f, normal.z}.Normalized();
                if (normal == Vector3::Zero()) break;
            }
            const Vector3 rest = direction * (length - travel);
            // Removes the part of the leftover motion that points into the surface. For a rest of
            // (1, 0, 0) and a normal of (-0.6, 0, 0.8), (0.64, 0, 0.48) remains.
            remaining = rest - normal * Vector3::Dot(rest, normal);
            if (!walkable) remaining.y = 0.0f;
        }

        const float fall = std::max(-vertical, 0.0f) + stepRaise;
        // Extra reach that keeps a grounded character on the floor when walking down steps and
        // slopes. It is zero when rising, or the snap would cancel a jump.
        const float snap = wasGrounded && vertical <= 0.0f ? pStepOffset : 0.0f;
        if (sweep(at, -up, fall + snap + pSkinWidth, hit)) {
            const float travel = std::clamp(hit.distance - pSkinWidth, 0.0f, fall + snap);
            at.y -= travel;
            flags |= CollisionFlags::Below;
            groundNormal = SurfaceNormal(hit, at);
            ground = hit.record->collider;
            note(hit, -up, travel);
        } else {
            // Nothing was found within reach, so only the real fall and the step lift are applied;
            // the snap distance isn't, and the character leaves the ledge at its natural speed.
            at.y -= fall;
        }
        return at;
    };

    Vector3 end = attempt(true);
    // A step or slope that ends on ground steeper than the limit, higher up, is not walked.
    if ((flags & CollisionFlags::Below) && Vector3::Dot(groundNormal, up) < cosLimit - 1e-4f &&
        end.y > freed.y + 1e-4f) {
        // Runs again from the same freed position without the lift, replacing the result of the
        // first attempt.
        end = attempt(false);
    }

    // Applies the centre's displacement to the object, which keeps the local centre offset and
    // includes any push out of an overlap.
    placement.SetPosition(startPosition + (end - startCenter));
    pFlags = flags;
    pGroundNormal = groundNormal;
    pGroundCollider = ground;
    pVelocity = deltaTime > 0.0f ? (placement.position() - startPosition) / deltaTime : Vector3::Zero();
    // Taken after the position is set, so that the next Move can tell a placement by others from
    // its own result.
    pLastCenter = WorldCenter();
    pWorld->Moved(*this);
    return pFlags;
}

}  // namespace platform
