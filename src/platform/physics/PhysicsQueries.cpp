// Rays, sweeps and overlaps.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btGeometryUtil.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Answers rays, sphere casts, convex sweeps and sphere overlaps by running a Bullet query with a
// collector that filters and gathers the results. The four public world queries refuse bad
// arguments first, then call ProcessDirty, run Bullet, and turn what the collector kept into hits
// or colliders. Collectors map a Bullet object back to its PhysicsEntry, and PartOf then finds the
// ColliderRecord that was struck; layer masks, ignored trees and colliders holding the start point
// are judged on that record. Sweep and Penetration work inside the world on shapes and records.
// The Physics functions at the end forward to the current world and give a neutral answer when
// there is none.
constexpr float kFarRay = 1e5f;  // how far an "infinite" ray reaches

}  // namespace

// ---- queries --------------------------------------------------------------------------------

bool PhysicsWorld::Impl::Contains(const ColliderRecord& aRecord, const btVector3& aPoint) const {
    // The casts use this test to drop colliders they start inside. The entry must be checked
    // first, because ShapeTransform dereferences it.
    if (!aRecord.entry || !aRecord.btShape) return false;
    const btCollisionShape& shape = *aRecord.btShape;
    const int type = shape.getShapeType();
    // Only solid shapes hold points (a ray's hit on the ground's mesh needs no placement).
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE &&
        type != CONVEX_HULL_SHAPE_PROXYTYPE)
        return false;
    // In the shape's own frame the tests below need no rotation. ShapeTransform includes the child
    // placement of a compound part, so this also holds for one part of a larger body.
    const btVector3 local = ShapeTransform(aRecord).invXform(aPoint);
    switch (type) {
        case BOX_SHAPE_PROXYTYPE: {
            // The margin is part of the box's full size, and the border counts as inside: with
            // half extents (1, 2, 0.5) the local point (0.9, -2, 0) is held, while (1.1, 0, 0) is
            // not.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(local.x()) <= half.x() && std::fabs(local.y()) <= half.y() &&
                   std::fabs(local.z()) <= half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return local.length() <= static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 onAxis(0, 0, 0);
            const int axis = capsule.getUpAxis();
            // The point is compared with the nearest point of the capsule's inner segment. With
            // half height 0.5, radius 0.3 and the y axis, (0.2, 0.7, 0) clamps to (0, 0.5, 0); the
            // remaining offset is about 0.28 long, so the point is inside.
            onAxis[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (local - onAxis).length() <= capsule.getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE:
            // With no planes Bullet's test finds nothing to fail and would report the point as
            // inside, so a hull without planes is refused first. The planes are in the shape's
            // local space, like the point.
            return aRecord.hullPlanes.size() > 0 &&
                   btGeometryUtil::isPointInsidePlanes(aRecord.hullPlanes, local, 0.0f);
        default: return false;
    }
}

namespace {

// Tests one layer bit, so mask 5 accepts layers 0 and 2; the shift needs a layer from 0 to 31.
// With aRay set, the ignore-raycast layer is refused even when the mask names it. OverlapSphere
// passes false and can still find that layer.
bool InMask(const ColliderRecord& aRecord, std::uint32_t aMask, bool aRay) {
    const int layer = aRecord.collider->sceneObject().layer();
    if (aRay && layer == PhysicsWorld::kIgnoreRaycastLayer) return false;
    return (aMask & (1u << layer)) != 0;
}

// The root of the tree counts as part of it. A null tree matches nothing, which is how callers ask
// for no exclusion.
bool InTree(const ColliderRecord& aRecord, const SceneObject* aTree) {
    if (!aTree) return false;
    const SceneObject& object = aRecord.collider->sceneObject();
    return &object == aTree || object.IsDescendantOf(*aTree);
}

// The triangle index is kept only for triangle meshes. For a body made of several shapes the same
// number is the child's index, which would mislead a caller, so other shapes report -1.
RaycastHit MakeHit(const ColliderRecord& aRecord, Vector3 aPoint, Vector3 aNormal, float aDistance,
                   int aTriangle) {
    RaycastHit hit;
    hit.point = aPoint;
    hit.normal = aNormal.Normalized();
    hit.distance = aDistance;
    hit.collider = aRecord.collider;
    hit.rigidbody = aRecord.body;  // as resolved when the collider was last taken in
    hit.sceneObject = &aRecord.collider->sceneObject();
    hit.triangleIndex = aRecord.shape.kind == Collider::Shape::Kind::TriangleMesh ? aTriangle : -1;
    return hit;
}

// Bullet asks needsCollision for a candidate object and then calls addSingleResult for hits on it.
// In nearest mode the winner stays in best; in all mode hits pile up in found, unsorted and
// possibly several for one collider, and RaycastAll puts them in order. The entry's kind is not
// used to exclude triggers.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Found {
        ColliderRecord* record;
        float fraction;
        btVector3 normal;
        int triangle;
    };
    RayCollector(const PhysicsWorld::Impl& aImpl, btVector3 aFrom, std::uint32_t aMask, bool aAll,
                 const SceneObject* aIgnoreTree)
        : impl(aImpl), from(aFrom), mask(aMask), all(aAll), ignoreTree(aIgnoreTree) {
        // A ray that meets a mesh triangle from behind passes through it. The flag concerns
        // triangles only; starting inside a solid shape is handled by Contains.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    // Objects none of whose colliders are in the mask (or outside the ignored tree) are left out
    // before any narrow test.
    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        // This override does not call the base version, so Bullet's own group and mask filter
        // plays no part in ray queries.
        const PhysicsEntry* entry = EntryOf(static_cast<btCollisionObject*>(aProxy->m_clientObject));
        if (!entry) return false;
        // A batch is accepted or refused by its single layer, without walking the colliders merged
        // into it.
        if (entry->kind == EntryKind::Batch)
            return entry->layer != PhysicsWorld::kIgnoreRaycastLayer && (mask & (1u << entry->layer)) != 0;
        // One acceptable part is enough to let the whole object through, so addSingleResult has to
        // filter again for the part actually hit.
        for (const ColliderRecord* part : entry->parts)
            if (InMask(*part, mask, true) && !InTree(*part, ignoreTree)) return true;
        // An entry with parts gets here only when none of them passed, and is refused. One without
        // parts goes on, but PartOf finds no record for it and no hit results.
        return entry->parts.empty();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& aResult, bool aNormalInWorld) override {
        // Nearest only: a hit no nearer than the best one so far changes nothing.
        if (!all && best.record && !(aResult.m_hitFraction < best.fraction)) return m_closestHitFraction;
        const PhysicsEntry* entry = EntryOf(aResult.m_collisionObject);
        // Bullet gives no shape info for a plain convex shape, hence -1. For a mesh the field is
        // the triangle, for a compound it is the child's number; PartOf reads it according to the
        // entry's kind.
        const int index = aResult.m_localShapeInfo ? aResult.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = entry ? impl.PartOf(*entry, index) : nullptr;
        // A refused hit returns the unchanged closest fraction, so it does not shorten the ray and
        // things behind it can still be found. This is what lets a ray that starts inside a box
        // hit the wall beyond the box.
        if (!record || !InMask(*record, mask, true) || InTree(*record, ignoreTree) ||
            impl.Contains(*record, from))
            return m_closestHitFraction;
        // A normal given in object space only needs the object's rotation; its position must not
        // be added to a direction.
        const btVector3 normal = aNormalInWorld ? aResult.m_hitNormalLocal
                                                : aResult.m_collisionObject->getWorldTransform().getBasis() *
                                                      aResult.m_hitNormalLocal;
        m_collisionObject = aResult.m_collisionObject;
        if (all) {
            found.push_back({record, aResult.m_hitFraction, normal, index});
        } else if (!best.record || aResult.m_hitFraction < best.fraction) {
            best = {record, aResult.m_hitFraction, normal, index};
            // Lowering the closest fraction lets Bullet pass over objects farther away. On a 100
            // unit ray, a hit at 0.4 leaves only the first 40 units of interest. In all mode it
            // stays at 1, so that farther objects are still visited.
            m_closestHitFraction = aResult.m_hitFraction;
        }
        return aResult.m_hitFraction;
    }
    const PhysicsWorld::Impl& impl;
    btVector3 from;
    std::uint32_t mask;
    bool all;
    const SceneObject* ignoreTree;
    std::vector<Found> found;                           // every hit, when all are wanted
    // The null record, not the fraction, tells that nothing was hit.
    Found best{nullptr, 1.0f, btVector3(0, 1, 0), -1};  // the nearest, when only that is
};

// Keeps the nearest accepted hit of a moving convex shape. The skip filter works on whole entries
// before the narrow test, skipPart on the collider that was struck; an empty function means no
// filtering.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld::Impl& aImpl, const std::function<bool(const PhysicsEntry&)>& aSkip,
                   const std::function<bool(const ColliderRecord&)>& aSkipPart)
        : impl(aImpl), skip(aSkip), skipPart(aSkipPart) {}
    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        const PhysicsEntry* entry = EntryOf(static_cast<btCollisionObject*>(aProxy->m_clientObject));
        return entry && !(skip && skip(*entry));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& aResult, bool aNormalInWorld) override {
        const PhysicsEntry* entry = EntryOf(aResult.m_hitCollisionObject);
        const int index = aResult.m_localShapeInfo ? aResult.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* part = entry ? impl.PartOf(*entry, index) : nullptr;
        // A hit at the same fraction as the current one is dropped too, so the first one reported
        // wins a tie.
        if (!part || (skipPart && skipPart(*part)) || aResult.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        const btVector3 hitNormal =
            aNormalInWorld
                ? aResult.m_hitNormalLocal
                : aResult.m_hitCollisionObject->getWorldTransform().getBasis() * aResult.m_hitNormalLocal;
        // A face the motion runs along (or leaves) cannot stop it.
        if (blockingOnly && hitNormal.dot(direction) > -kGrazing) return m_closestHitFraction;
        record = part;
        triangle = index;
        m_closestHitFraction = aResult.m_hitFraction;
        // Despite the field's name this is taken as a world point and gets no transform, unlike
        // the normal above.
        point = aResult.m_hitPointLocal;
        normal = hitNormal;
        return aResult.m_hitFraction;
    }
    const PhysicsWorld::Impl& impl;
    // Both filters are held by reference, so the function objects must outlive the collector.
    // Callers therefore keep them, even empty ones, in named locals instead of passing
    // temporaries.
    const std::function<bool(const PhysicsEntry&)>& skip;
    const std::function<bool(const ColliderRecord&)>& skipPart;
    // Moving along (1, 0, 0), a floor normal (0, 1, 0) gives 0 and is ignored, while a wall normal
    // (-1, 0, 0) gives -1 and blocks.
    static constexpr btScalar kGrazing = 1e-3f;  // the cosine below which a hit only grazes
    bool blockingOnly = false;
    // Must have unit length whenever blockingOnly is set, since its dot product with the normal is
    // compared as a cosine.
    btVector3 direction{0, 0, 0};
    ColliderRecord* record = nullptr;
    int triangle = -1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
};

}  // namespace

// Moves the shape from aFrom to aTo without rotating it and reports the nearest hit. aHit is
// written only when the result is true.
bool PhysicsWorld::Impl::Sweep(const btConvexShape& aShape, const btVector3& aFrom, const btVector3& aTo,
                               const std::function<bool(const PhysicsEntry&)>& aSkip, SweepHit& aHit,
                               bool aBlockingOnly) const {
    const std::function<bool(const ColliderRecord&)> noPartFilter;
    SweepCollector collector(*this, aSkip, noPartFilter);
    // A sweep of zero length has no direction to normalize, so the grazing filter is switched off
    // for it.
    collector.blockingOnly = aBlockingOnly && (aTo - aFrom).length2() > 0;
    if (collector.blockingOnly) collector.direction = (aTo - aFrom).normalized();
    const btTransform from(btQuaternion::getIdentity(), aFrom);
    const btTransform to(btQuaternion::getIdentity(), aTo);
    dynamics->convexSweepTest(&aShape, from, to, collector);
    if (!collector.record) return false;
    // The fraction is relative to the whole path: 0.25 of a sweep from (0, 0, 0) to (0, -2, 0) is
    // a distance of 0.5.
    aHit.distance = collector.m_closestHitFraction * (aTo - aFrom).length();
    aHit.point = FromBt(collector.point);
    aHit.normal = FromBt(collector.normal).Normalized();
    aHit.record = collector.record;
    return true;
}

// Returns the shift that would push the record's shape out of what it overlaps when placed at
// aPlace, which need not be where it is now. Nothing is moved here. The record must have an entry,
// because the filter reads it.
Vector3 PhysicsWorld::Impl::Penetration(const ColliderRecord& aRecord, const btTransform& aPlace) const {
    struct Collector final : btCollisionWorld::ContactResultCallback {
        Collector(const PhysicsWorld::Impl& aImpl, const ColliderRecord& aSelf) : impl(aImpl), self(aSelf) {}
        bool needsCollision(btBroadphaseProxy* aProxy) const override {
            const PhysicsEntry* entry = EntryOf(static_cast<btCollisionObject*>(aProxy->m_clientObject));
            // CharacterIgnores also refuses the character's own entry, so the probe does not
            // collide with the very capsule it stands for.
            return entry && !impl.CharacterIgnores(*self.entry, *entry);
        }
        btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aFirst, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Only real overlap has a negative distance; a surface that is merely touched or near
            // adds no push.
            if (aPoint.getDistance() >= 0.0f) return 0;
            // The normal points from the second object to the first; push the capsule out.
            const bool selfFirst = aFirst->getCollisionObject() == &probe;
            const btVector3 outwards = selfFirst ? aPoint.m_normalWorldOnB : -aPoint.m_normalWorldOnB;
            // The distance is negative here, so a value of -0.05 becomes a push of 0.05 outwards.
            const btVector3 push = outwards * -aPoint.getDistance();
            for (int axis = 0; axis < 3; ++axis) {
                // Keeping the extremes per axis instead of a sum stops several contacts with one
                // wall from pushing several times. Pushes (0.2, 0, 0) and (0.1, 0.3, 0) give (0.2,
                // 0.3, 0).
                if (push[axis] > most[axis]) most[axis] = push[axis];
                if (push[axis] < least[axis]) least[axis] = push[axis];
            }
            return 0;
        }
        const PhysicsWorld::Impl& impl;
        const ColliderRecord& self;
        btCollisionObject probe;
        btVector3 most{0, 0, 0};
        btVector3 least{0, 0, 0};
    } collector(*this, aRecord);
    // The probe borrows the record's shape and is never added to the world; contactTest only needs
    // it for the length of the call.
    collector.probe.setCollisionShape(aRecord.btShape.get());
    collector.probe.setWorldTransform(aPlace);
    dynamics->contactTest(&collector.probe, collector);
    // Opposite pushes partly cancel: 0.2 one way and 0.05 the other leave 0.15.
    return FromBt(collector.most + collector.least);
}

bool PhysicsWorld::Raycast(Vector3 aOrigin, Vector3 aDirection, RaycastHit& aHit, float aMaxDistance,
                           std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
    const Vector3 direction = aDirection.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. Infinity passes and is cut to kFarRay below.
    if (!Finite(aOrigin) || direction == Vector3::Zero() || !(aMaxDistance > 0.0f)) return false;
    pImpl->ProcessDirty();
    const float reach = std::min(aMaxDistance, kFarRay);
    const btVector3 from = ToBt(aOrigin);
    const btVector3 to = ToBt(aOrigin + direction * reach);
    RayCollector collector(*pImpl, from, aLayerMask, false, aIgnoreTree);
    pImpl->dynamics->rayTest(from, to, collector);
    if (!collector.best.record) return false;
    const auto& best = collector.best;
    // The fraction belongs to the ray as cast, so it is scaled by reach and not by aMaxDistance,
    // which may be infinite. With a reach of 50, a fraction of 0.3 means 15 units.
    const float distance = best.fraction * reach;
    aHit =
        MakeHit(*best.record, aOrigin + direction * distance, FromBt(best.normal), distance, best.triangle);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance,
                                                 std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
    std::vector<RaycastHit> hits;
    const Vector3 direction = aDirection.Normalized();
    if (!Finite(aOrigin) || direction == Vector3::Zero() || !(aMaxDistance > 0.0f)) return hits;
    pImpl->ProcessDirty();
    const float reach = std::min(aMaxDistance, kFarRay);
    const btVector3 from = ToBt(aOrigin);
    RayCollector collector(*pImpl, from, aLayerMask, true, aIgnoreTree);
    pImpl->dynamics->rayTest(from, ToBt(aOrigin + direction * reach), collector);
    // Sorting comes before the duplicate check below, which keeps the first hit it meets for a
    // collider. Hits at equal fractions keep the order in which Bullet reported them.
    std::stable_sort(collector.found.begin(), collector.found.end(),
                     [](const auto& aA, const auto& aB) { return aA.fraction < aB.fraction; });
    std::set<const ColliderRecord*> seen;
    for (const auto& found : collector.found) {
        if (!seen.insert(found.record).second) continue;  // one hit per collider, the nearest
        const float distance = found.fraction * reach;
        hits.push_back(MakeHit(*found.record, aOrigin + direction * distance, FromBt(found.normal), distance,
                               found.triangle));
    }
    return hits;
}

bool PhysicsWorld::SphereCast(Vector3 aOrigin, float aRadius, Vector3 aDirection, RaycastHit& aHit,
                              float aMaxDistance, std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
    const Vector3 direction = aDirection.Normalized();
    if (!Finite(aOrigin) || direction == Vector3::Zero() || !(aMaxDistance > 0.0f) || !(aRadius > 0.0f))
        return false;
    pImpl->ProcessDirty();
    const float reach = std::min(aMaxDistance, kFarRay);
    const btVector3 from = ToBt(aOrigin);
    const btVector3 to = ToBt(aOrigin + direction * reach);
    btSphereShape sphere(aRadius);
    const std::function<bool(const PhysicsEntry&)> noSkip;
    const Impl& impl = *pImpl;
    // Contains tests only the sphere's centre. A collider that the sphere's surface overlaps at
    // the start, with the centre outside, is not skipped by this filter.
    const std::function<bool(const ColliderRecord&)> skipPart = [&](const ColliderRecord& aRecord) {
        return !InMask(aRecord, aLayerMask, true) || InTree(aRecord, aIgnoreTree) ||
               impl.Contains(aRecord, from);
    };
    SweepCollector collector(impl, noSkip, skipPart);
    impl.dynamics->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), collector);
    // A nearest hit at fraction 0 means contact at the very start, and the cast then reports no
    // hit at all.
    if (!collector.record || collector.m_closestHitFraction <= 0.0f) return false;
    // This is how far the centre travels, not how far away the contact point lies: a sphere of
    // radius 0.5 sent straight at a wall 10 units away stops at 9.5.
    const float distance = collector.m_closestHitFraction * reach;
    aHit = MakeHit(*collector.record, FromBt(collector.point), FromBt(collector.normal), distance,
                   collector.triangle);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 aCenter, float aRadius, std::uint32_t aLayerMask) {
    std::vector<Collider*> result;
    if (!(aRadius > 0.0f) || !std::isfinite(aRadius) || !Finite(aCenter)) return result;
    pImpl->ProcessDirty();
    struct Collector final : btCollisionWorld::ContactResultCallback {
        Collector(const Impl& aImpl, std::uint32_t aMask) : impl(aImpl), mask(aMask) {}
        bool needsCollision(btBroadphaseProxy* aProxy) const override {
            // Layers are not looked at here; addSingleResult checks them on the collider that was
            // found.
            return EntryOf(static_cast<btCollisionObject*>(aProxy->m_clientObject)) != nullptr;
        }
        btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aFirst, int,
                                 int aFirstIndex, const btCollisionObjectWrapper* aSecond, int,
                                 int aSecondIndex) override {
            if (aPoint.getDistance() > 0.0f) return 0;
            // Bullet may pass the probe as either object of the pair, so the other side and its
            // index are picked accordingly.
            const bool probeFirst = aFirst->getCollisionObject() == &probe;
            const btCollisionObjectWrapper* other = probeFirst ? aSecond : aFirst;
            const int index = probeFirst ? aSecondIndex : aFirstIndex;
            // The shape itself may carry its record; otherwise PartOf works it out from the entry
            // and the index.
            auto* record = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
            if (!record) {
                const PhysicsEntry* entry = EntryOf(other->getCollisionObject());
                record = entry ? impl.PartOf(*entry, index) : nullptr;
            }
            if (record && InMask(*record, mask, false)) found.insert({record->serial, record->collider});
            return 0;
        }
        const Impl& impl;
        std::uint32_t mask;
        btCollisionObject probe;
        // Keyed by serial, so a collider with many contacts appears once and the result is in
        // serial order, whatever order the contacts came in.
        std::map<std::uint32_t, Collider*> found;
    } collector(*pImpl, aLayerMask);
    btSphereShape sphere(aRadius);
    collector.probe.setCollisionShape(&sphere);
    collector.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(aCenter)));
    pImpl->dynamics->contactTest(&collector.probe, collector);
    for (const auto& [serial, collider] : collector.found) result.push_back(collider);
    return result;
}

// ---- the current world's queries ------------------------------------------------------------

bool Physics::Raycast(Vector3 aOrigin, Vector3 aDirection, RaycastHit& aHit, float aMaxDistance,
                      std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
    // Without a current world this is a miss and aHit stays as the caller left it.
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    return world && world->Raycast(aOrigin, aDirection, aHit, aMaxDistance, aLayerMask, aIgnoreTree);
}
bool Physics::Raycast(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance, std::uint32_t aLayerMask,
                      const SceneObject* aIgnoreTree) {
    RaycastHit hit;
    return Raycast(aOrigin, aDirection, hit, aMaxDistance, aLayerMask, aIgnoreTree);
}
std::vector<RaycastHit> Physics::RaycastAll(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance,
                                            std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    return world ? world->RaycastAll(aOrigin, aDirection, aMaxDistance, aLayerMask, aIgnoreTree)
                 : std::vector<RaycastHit>{};
}
bool Physics::SphereCast(Vector3 aOrigin, float aRadius, Vector3 aDirection, RaycastHit& aHit,
                         float aMaxDistance, std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    return world &&
           world->SphereCast(aOrigin, aRadius, aDirection, aHit, aMaxDistance, aLayerMask, aIgnoreTree);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 aCenter, float aRadius, std::uint32_t aLayerMask) {
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    return world ? world->OverlapSphere(aCenter, aRadius, aLayerMask) : std::vector<Collider*>{};
}
Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    // Without a world, callers get ordinary earth gravity downwards instead of zero.
    return world ? world->gravity() : Vector3{0, -9.81f, 0};
}
void Physics::IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore) {
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull())
        world->IgnoreLayerCollision(aLayerA, aLayerB, aIgnore);
}
bool Physics::GetIgnoreLayerCollision(int aLayerA, int aLayerB) {
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    return world && world->GetIgnoreLayerCollision(aLayerA, aLayerB);
}
void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->SyncTransforms();
}

}  // namespace platform
