#pragma once
// Bullet's side of the physics world. Included only by the sources of this folder; nothing outside
// it sees a Bullet type.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class World;

inline btVector3 ToBt(Vector3 aValue) { return {aValue.x, aValue.y, aValue.z}; }
inline Vector3 FromBt(const btVector3& aValue) { return {aValue.x(), aValue.y(), aValue.z()}; }
inline btQuaternion ToBt(Quaternion aValue) { return {aValue.x, aValue.y, aValue.z, aValue.w}; }
inline Quaternion FromBt(const btQuaternion& aValue) {
    return {aValue.x(), aValue.y(), aValue.z(), aValue.w()};
}

struct PhysicsEntry;

// One registered collider.
struct ColliderRecord {
    Collider* collider = nullptr;
    CharacterController* character = nullptr;
    std::uint32_t serial = 0;       // registration order: keys and event order
    PhysicsEntry* entry = nullptr;  // the simulated object it is part of; nullptr when not built
    int part = -1;                  // its child index in a body's compound shape
    Rigidbody* body = nullptr;      // the body it belongs to
    SceneObject* parentSeen = nullptr;
    bool dirty = true;
    bool warnedConvex = false;
    // Static triangles about to be merged build no shape of their own.
    bool toBatch = false;
    bool awaitingBatch = false;

    Collider::Shape shape;  // as last built
    Vector3 offset;         // the shape's centre in the object's rotated axes, scale applied
    float volume = 0.0f;
    std::unique_ptr<btCollisionShape> btShape;
    // Storage of triangle shapes and the planes of convex hulls (for inside tests).
    std::vector<btScalar> vertexData;
    std::vector<int> indexData;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    btAlignedObjectArray<btVector3> hullPlanes;
};

// One object in Bullet's world.
struct PhysicsEntry {
    enum class Kind { Body, Static, Trigger, Character, Batch };
    Kind kind = Kind::Static;
    std::uint32_t serial = 0;
    Rigidbody* body = nullptr;      // Body: the body; Trigger: the body it moves with (or nullptr)
    SceneObject* object = nullptr;  // whose transform places it
    std::unique_ptr<btCollisionObject> object3d;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> parts;        // Body: compound children in order; else one
    std::vector<btTransform> partPlacement;    // Body: each part's placement relative to the object
    std::vector<std::uint64_t> partSignature;  // Body: the local placements that gave it
    Vector3 position;
    Quaternion rotation;
    // The object's Transform::changeCount when position and rotation were taken (a still object's
    // placement is not read again).
    std::uint32_t changes = 0;
    bool placed = false;
    btVector3 com{0, 0, 0};  // Body: centre of mass in the object's rotated axes
    int layer = 0;
    bool inWorld = false;
    bool rebuild = true;
    Vector3 stepVelocity;  // the linear velocity going into the step

    // Batch: merged static triangles, and which collider each run of triangles came from.
    std::vector<btScalar> vertexData;
    std::vector<int> indexData;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::vector<std::pair<int, ColliderRecord*>> runs;  // first triangle, collider
    std::uint32_t materialKey = 0;

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object3d.get()); }
};

// What a sweep of the character capsule met.
struct SweepHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    ColliderRecord* record = nullptr;
};

// One registered joint and the constraint made for it (while both bodies are simulated).
struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    const btRigidBody* a = nullptr;
    const btRigidBody* b = nullptr;
    bool dirty = true;
};

class FilteredDispatcher;

struct TriggerEvent {
    Ref<Collider> trigger;
    Ref<Collider> other;
};
struct CollisionSide {
    Ref<SceneObject> receiver;
    Collision collision;
    Ref<Collider> self;  // the event is dropped once either collider is gone
    Ref<Collider> other;
};

// The event step's storage, kept from step to step so that steady contact allocates nothing.
struct EventBuffers {
    struct TriggerContact {
        std::uint64_t key;  // the two collider serials, lower first
        std::uint32_t order;
        ColliderRecord* inside;
        ColliderRecord* entering;
    };
    struct TouchContact {
        std::uint64_t key;  // the two entry serials, lower first
        std::uint32_t order;
        PhysicsEntry* first;
        PhysicsEntry* second;
        ContactPoint contact;  // from first's side
    };
    std::vector<TriggerContact> triggers;
    std::vector<TouchContact> touches;
    std::vector<std::uint64_t> triggerKeys, lastTriggerKeys;  // sorted
    std::vector<std::uint64_t> touchKeys, lastTouchKeys;      // sorted
    std::vector<TriggerEvent> newTriggers;
    std::vector<CollisionSide> collisions;
};

struct PhysicsWorld::Impl {
    explicit Impl(World& aWorld);
    ~Impl();

    World& world;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<FilteredDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;  // outlives the world that uses it
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    std::uint32_t layerMasks[32];
    std::vector<std::unique_ptr<ColliderRecord>> records;  // by slot; nullptr when free
    std::vector<std::uint32_t> freeRecords;
    std::vector<std::unique_ptr<PhysicsEntry>> bodies;  // by body slot
    std::vector<std::uint32_t> freeBodies;
    std::vector<std::unique_ptr<PhysicsEntry>> ownEntries;  // by record slot: static, trigger, character
    std::vector<std::unique_ptr<PhysicsEntry>> batches;
    std::uint32_t nextSerial = 1;
    bool structureDirty = false;
    bool batchesDirty = false;
    std::int64_t steps = 0;

    std::vector<std::unique_ptr<JointRecord>> joints;  // by joint slot; nullptr when free
    std::vector<std::uint32_t> freeJoints;

    EventBuffers events;
    PhysicsMaterial defaultMaterial{"Default"};

    // Structure: records and bodies in line with the components.
    void CheckParents();
    void ProcessDirty();
    void Detach(ColliderRecord& aRecord);
    void Attach(ColliderRecord& aRecord);
    bool BuildShape(ColliderRecord& aRecord);
    void RebuildBody(PhysicsEntry& aEntry);
    void RebuildBatch(PhysicsEntry& aBatch);
    void AddToWorld(PhysicsEntry& aEntry);
    void RemoveFromWorld(PhysicsEntry& aEntry);
    // Wakes the sleeping bodies around an object that moves or goes away.
    void WakeAround(const btCollisionObject& aObject);
    Rigidbody* OwnerOf(const Collider& aCollider) const;
    void MarkSubtreeDirty(SceneObject& aObject);

    // Joints: constraints made once both bodies are simulated, dropped before either leaves.
    void SyncJoints();
    void DropConstraint(JointRecord& aRecord);
    void DropConstraintsOf(const btRigidBody& aRigid);
    PhysicsEntry* BodyEntry(const Rigidbody* aBody) const;

    // Placement.
    btTransform ShapeWorld(const ColliderRecord& aRecord) const;
    btTransform ShapeTransform(const ColliderRecord& aRecord) const;  // as simulated now
    void SyncPlacements();
    void ApplyForces(float aStep);
    void WriteBack();
    void DeliverEvents();

    // Lookups for queries and events.
    ColliderRecord* PartOf(const PhysicsEntry& aEntry, int aIndex) const;
    bool Contains(const ColliderRecord& aRecord, const btVector3& aPoint) const;
    bool PairWanted(const PhysicsEntry& aA, const PhysicsEntry& aB) const;
    Vector3 VelocityOf(const PhysicsEntry& aEntry) const;
    // What a character's capsule passes through: itself, triggers, layers the matrix leaves out
    // and the colliders of its own object tree.
    bool CharacterIgnores(const PhysicsEntry& aCharacter, const PhysicsEntry& aOther) const;
    const PhysicsMaterial& MaterialOf(const ColliderRecord& aRecord) const;

    // Sweeps a convex shape, leaving out what aSkip refuses; false when nothing is hit. With
    // aBlockingOnly, faces the motion runs along or moves away from are passed through.
    bool Sweep(const btConvexShape& aShape, const btVector3& aFrom, const btVector3& aTo,
               const std::function<bool(const PhysicsEntry&)>& aSkip, SweepHit& aHit,
               bool aBlockingOnly = false) const;
    // How far the capsule of aRecord overlaps solid colliders: the push that frees it.
    Vector3 Penetration(const ColliderRecord& aRecord, const btTransform& aPlace) const;
};

// Narrow-phases pairs only where the collision matrix and the kinds allow it.
class FilteredDispatcher final : public btCollisionDispatcher {
public:
    FilteredDispatcher(btCollisionConfiguration* aConfiguration, const PhysicsWorld::Impl& aImpl)
        : btCollisionDispatcher(aConfiguration), pImpl(aImpl) {}
    bool needsCollision(const btCollisionObject* aA, const btCollisionObject* aB) override;

private:
    const PhysicsWorld::Impl& pImpl;
};

inline PhysicsEntry* EntryOf(const btCollisionObject* aObject) {
    return aObject ? static_cast<PhysicsEntry*>(aObject->getUserPointer()) : nullptr;
}

// Shared helpers of this folder's sources.
using EntryKind = PhysicsEntry::Kind;

inline btTransform PoseOf(const SceneObject& aObject) {
    const Transform& transform = aObject.transform();
    return btTransform(ToBt(transform.rotation()), ToBt(transform.position()));
}

inline bool Finite(Vector3 aValue) {
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z);
}

inline bool Finite(Quaternion aValue) {
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z) &&
           std::isfinite(aValue.w);
}

// A fingerprint of the local placements from aPart up to (not including) aBody.
inline std::uint64_t ChainSignature(const SceneObject& aPart, const SceneObject& aBody) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](float aValue) {
        std::uint32_t bits;
        std::memcpy(&bits, &aValue, sizeof bits);
        hash = (hash ^ bits) * 0x100000001b3ull;
    };
    for (const SceneObject* object = &aPart; object && object != &aBody; object = object->parent()) {
        const Transform& local = object->transform();
        const Vector3 position = local.localPosition();
        const Quaternion rotation = local.localRotation();
        const Vector3 scale = local.localScale();
        for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                            rotation.w, scale.x, scale.y, scale.z})
            mix(value);
    }
    return hash;
}

// Bodies, characters and triggers that ride on a body move; everything else stands still.
inline bool IsMoving(const PhysicsEntry& aEntry) {
    return aEntry.kind == EntryKind::Body || aEntry.kind == EntryKind::Character ||
           (aEntry.kind == EntryKind::Trigger && aEntry.body);
}

inline bool IsDynamic(const PhysicsEntry& aEntry) {
    return aEntry.kind == EntryKind::Body && !aEntry.body->isKinematic();
}

}  // namespace platform
