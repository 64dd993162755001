#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btGeometryUtil.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

PhysicsWorld* PhysicsWorld::pCurrent = nullptr;

namespace {

constexpr float kCollisionTouch = 0.01f;  // contact points this close count as touching
constexpr float kFarRay = 1e5f;           // how far an "infinite" ray reaches

using EntryKind = PhysicsEntry::Kind;

btTransform PoseOf(const SceneObject& aObject) {
    const Transform& transform = aObject.transform();
    return btTransform(ToBt(transform.rotation()), ToBt(transform.position()));
}

bool Finite(Vector3 aValue) {
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z);
}

bool Finite(Quaternion aValue) {
    return std::isfinite(aValue.x) && std::isfinite(aValue.y) && std::isfinite(aValue.z) &&
           std::isfinite(aValue.w);
}

// A placement that is not a number is not taken into the simulation (it would break the broad
// phase); the shape stays where it was.
bool PlacementRefused(const SceneObject& aObject, Vector3 aPosition, Quaternion aRotation) {
    if (Finite(aPosition) && Finite(aRotation)) return false;
    Log::Error("[PhysicsWorld] " + aObject.name() +
               " has a placement that is not a number: its collider stays where it was.");
    return true;
}

bool IsMoving(const PhysicsEntry& aEntry) {
    return aEntry.kind == EntryKind::Body || aEntry.kind == EntryKind::Character ||
           (aEntry.kind == EntryKind::Trigger && aEntry.body);
}

bool IsDynamic(const PhysicsEntry& aEntry) {
    return aEntry.kind == EntryKind::Body && !aEntry.body->isKinematic();
}

// Looks up the surface of a contact side: the child shape knows its collider; triangles of a
// merged batch are found through their object.
const PhysicsMaterial& SideMaterial(const btCollisionObjectWrapper* aSide, int aIndex) {
    if (const auto* record = static_cast<const ColliderRecord*>(aSide->getCollisionShape()->getUserPointer()))
        return record->collider->materialOrDefault();
    if (const PhysicsEntry* entry = EntryOf(aSide->getCollisionObject())) {
        if (entry->kind == EntryKind::Batch && !entry->runs.empty()) {
            return entry->runs.front().second->collider->materialOrDefault();
        }
        if (!entry->parts.empty()) {
            const int index = aIndex >= 0 && aIndex < static_cast<int>(entry->parts.size()) ? aIndex : 0;
            return entry->parts[static_cast<std::size_t>(index)]->collider->materialOrDefault();
        }
    }
    return DefaultPhysicsMaterial();
}

bool CombineMaterials(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aFirst, int, int aFirstIndex,
                      const btCollisionObjectWrapper* aSecond, int, int aSecondIndex) {
    const PhysicsMaterial& first = SideMaterial(aFirst, aFirstIndex);
    const PhysicsMaterial& second = SideMaterial(aSecond, aSecondIndex);
    aPoint.m_combinedFriction = PhysicsMaterial::Combine(first.dynamicFriction, first.frictionCombine,
                                                         second.dynamicFriction, second.frictionCombine);
    aPoint.m_combinedRestitution = PhysicsMaterial::Combine(first.bounciness, first.bounceCombine,
                                                            second.bounciness, second.bounceCombine);
    return true;
}

}  // namespace

// Pairs are made and narrow-phased only where the collision matrix and the kinds allow it.
class FilteredDispatcher final : public btCollisionDispatcher {
public:
    FilteredDispatcher(btCollisionConfiguration* aConfiguration, const PhysicsWorld::Impl& aImpl)
        : btCollisionDispatcher(aConfiguration), pImpl(aImpl) {}

    bool needsCollision(const btCollisionObject* aA, const btCollisionObject* aB) override {
        if (!aA->isActive() && !aB->isActive()) return false;
        const PhysicsEntry* a = EntryOf(aA);
        const PhysicsEntry* b = EntryOf(aB);
        return a && b && pImpl.PairWanted(*a, *b);
    }

private:
    const PhysicsWorld::Impl& pImpl;
};

namespace {

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& aImpl) : pImpl(aImpl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* aA, btBroadphaseProxy* aB) const override {
        const PhysicsEntry* a = EntryOf(static_cast<btCollisionObject*>(aA->m_clientObject));
        const PhysicsEntry* b = EntryOf(static_cast<btCollisionObject*>(aB->m_clientObject));
        return a && b && pImpl.PairWanted(*a, *b);
    }

private:
    const PhysicsWorld::Impl& pImpl;
};

}  // namespace

PhysicsWorld::Impl::Impl(World& aWorld) : world(aWorld) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<FilteredDispatcher>(configuration.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    dynamics->setGravity(btVector3(0, -9.81f, 0));
    dynamics->setForceUpdateAllAabbs(false);
    pairFilter = std::make_unique<PairFilter>(*this);
    dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    for (std::uint32_t& mask : layerMasks) mask = 0xffffffffu;
    gContactAddedCallback = &CombineMaterials;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& batch : batches) RemoveFromWorld(*batch);
    for (auto& entry : ownEntries)
        if (entry) RemoveFromWorld(*entry);
    for (auto& entry : bodies)
        if (entry) RemoveFromWorld(*entry);
}

// ---- structure ------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::Impl::OwnerOf(const Collider& aCollider) const {
    if (dynamic_cast<const CharacterController*>(&aCollider)) return nullptr;
    for (const SceneObject* object = &aCollider.sceneObject(); object; object = object->parent()) {
        for (Rigidbody* body : object->GetComponents<Rigidbody>())
            if (body->pWorld && body->pSlot < bodies.size() && bodies[body->pSlot]) return body;
    }
    return nullptr;
}

void PhysicsWorld::Impl::MarkSubtreeDirty(SceneObject& aObject) {
    for (Collider* collider : aObject.GetComponentsInChildren<Collider>(true)) {
        if (collider->pWorld && collider->pSlot < records.size() && records[collider->pSlot]) {
            records[collider->pSlot]->dirty = true;
            structureDirty = true;
        }
    }
}

void PhysicsWorld::Impl::CheckParents() {
    for (auto& record : records) {
        if (!record) continue;
        SceneObject* parent = record->collider->sceneObject().parent();
        if (parent != record->parentSeen) {
            record->dirty = true;
            structureDirty = true;
        }
    }
}

void PhysicsWorld::Impl::AddToWorld(PhysicsEntry& aEntry) {
    if (aEntry.inWorld || !aEntry.object3d) return;
    aEntry.layer = aEntry.object ? aEntry.object->layer() : 0;
    const int group = static_cast<int>(1u << aEntry.layer);
    if (aEntry.kind == EntryKind::Body) {
        dynamics->addRigidBody(aEntry.rigid(), group, -1);
    } else {
        dynamics->addCollisionObject(aEntry.object3d.get(), group, -1);
    }
    aEntry.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsEntry& aEntry) {
    if (!aEntry.inWorld) return;
    if (aEntry.kind == EntryKind::Body) {
        dynamics->removeRigidBody(aEntry.rigid());
    } else {
        dynamics->removeCollisionObject(aEntry.object3d.get());
    }
    aEntry.inWorld = false;
}

void PhysicsWorld::Impl::Detach(ColliderRecord& aRecord) {
    PhysicsEntry* entry = aRecord.entry;
    aRecord.entry = nullptr;
    aRecord.part = -1;
    if (!entry) return;
    const std::uint32_t slot = aRecord.collider->pSlot;
    switch (entry->kind) {
        case EntryKind::Body:
            std::erase(entry->parts, &aRecord);
            entry->rebuild = true;
            break;
        case EntryKind::Batch:
            std::erase_if(entry->runs, [&aRecord](const auto& aRun) { return aRun.second == &aRecord; });
            entry->rebuild = true;
            batchesDirty = true;
            break;
        default:
            if (slot < ownEntries.size() && ownEntries[slot].get() == entry) {
                RemoveFromWorld(*entry);
                ownEntries[slot].reset();
            }
            break;
    }
}

void PhysicsWorld::Impl::Attach(ColliderRecord& aRecord) {
    Collider& collider = *aRecord.collider;
    aRecord.body = OwnerOf(collider);
    aRecord.parentSeen = collider.sceneObject().parent();
    if (aRecord.toBatch) {
        aRecord.toBatch = false;
        Collider::Shape shape = collider.Describe();
        if (!aRecord.body && !collider.isTrigger() && shape.kind == Collider::Shape::Kind::TriangleMesh &&
            shape.mesh && shape.mesh->IsValid()) {
            aRecord.shape = std::move(shape);
            aRecord.btShape.reset();
            aRecord.awaitingBatch = true;
            return;
        }
    }
    if (!BuildShape(aRecord)) return;

    if (aRecord.body && !collider.isTrigger()) {
        PhysicsEntry& body = *bodies[aRecord.body->pSlot];
        body.parts.push_back(&aRecord);
        body.rebuild = true;
        aRecord.entry = &body;
        return;
    }
    const std::uint32_t slot = collider.pSlot;
    if (ownEntries.size() <= slot) ownEntries.resize(slot + 1);
    auto entry = std::make_unique<PhysicsEntry>();
    entry->serial = aRecord.serial;
    entry->object = &collider.sceneObject();
    entry->parts.push_back(&aRecord);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(aRecord.btShape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (aRecord.character) {
        entry->kind = EntryKind::Character;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    } else if (collider.isTrigger()) {
        entry->kind = EntryKind::Trigger;
        entry->body = aRecord.body;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (aRecord.body) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            object->setActivationState(ISLAND_SLEEPING);
        }
    } else {
        entry->kind = EntryKind::Static;
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    const PhysicsMaterial& material = collider.materialOrDefault();
    object->setFriction(material.dynamicFriction);
    object->setRestitution(material.bounciness);
    object->setWorldTransform(ShapeWorld(aRecord));
    object->setUserPointer(entry.get());
    entry->object3d = std::move(object);
    const Transform& transform = entry->object->transform();
    entry->position = transform.position();
    entry->rotation = transform.rotation();
    aRecord.entry = entry.get();
    AddToWorld(*entry);
    ownEntries[slot] = std::move(entry);
}

bool PhysicsWorld::Impl::BuildShape(ColliderRecord& aRecord) {
    Collider& collider = *aRecord.collider;
    Collider::Shape shape = collider.Describe();
    const Vector3 raw = collider.sceneObject().transform().lossyScale();
    const Vector3 scale{std::fabs(raw.x), std::fabs(raw.y), std::fabs(raw.z)};
    aRecord.btShape.reset();
    aRecord.triangles.reset();
    aRecord.hullPlanes.clear();
    aRecord.offset = Vector3::Scale(shape.center, scale);
    if (aRecord.character) aRecord.offset = Vector3::Zero();
    const std::string where = "[" + collider.TypeName() + "] " + collider.sceneObject().name();

    if ((shape.kind == Collider::Shape::Kind::TriangleMesh) && OwnerOf(collider)) {
        if (!aRecord.warnedConvex) {
            Log::Warning(where + ": a mesh on a moving body collides as its convex hull.");
            aRecord.warnedConvex = true;
        }
        shape.kind = Collider::Shape::Kind::ConvexMesh;
    }
    switch (shape.kind) {
        case Collider::Shape::Kind::Box: {
            const btVector3 half(std::max(shape.size.x * scale.x * 0.5f, 0.001f),
                                 std::max(shape.size.y * scale.y * 0.5f, 0.001f),
                                 std::max(shape.size.z * scale.z * 0.5f, 0.001f));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(0.04f, half.minAxis() == 0 ? 0.04f : half[half.minAxis()] * 0.2f));
            aRecord.volume = 8.0f * half.x() * half.y() * half.z();
            aRecord.btShape = std::move(box);
            break;
        }
        case Collider::Shape::Kind::Sphere: {
            const float radius = std::max(shape.radius * std::max({scale.x, scale.y, scale.z}), 0.001f);
            aRecord.btShape = std::make_unique<btSphereShape>(radius);
            aRecord.volume = 4.0f / 3.0f * SIMD_PI * radius * radius * radius;
            break;
        }
        case Collider::Shape::Kind::Capsule: {
            const int axis = aRecord.character ? 1 : std::clamp(shape.direction, 0, 2);
            const float axisScale = aRecord.character ? 1.0f
                                                      : (axis == 0   ? scale.x
                                                         : axis == 1 ? scale.y
                                                                     : scale.z);
            const float radialScale = aRecord.character ? 1.0f
                                      : axis == 0       ? std::max(scale.y, scale.z)
                                      : axis == 1       ? std::max(scale.x, scale.z)
                                                        : std::max(scale.x, scale.y);
            const float radius = std::max(shape.radius * radialScale, 0.001f);
            const float cylinder = std::max(shape.height * axisScale - 2.0f * radius, 0.0f);
            if (axis == 0) {
                aRecord.btShape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 2) {
                aRecord.btShape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                aRecord.btShape = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            aRecord.volume = SIMD_PI * radius * radius * (cylinder + 4.0f / 3.0f * radius);
            break;
        }
        case Collider::Shape::Kind::ConvexMesh:
        case Collider::Shape::Kind::TriangleMesh: {
            if (!shape.mesh || !shape.mesh->IsValid()) {
                Log::Warning(where + " has no usable mesh: it collides with nothing.");
                return false;
            }
            const TriangleMesh& mesh = *shape.mesh;
            aRecord.vertexData.clear();
            aRecord.vertexData.reserve(mesh.vertices.size() * 3);
            for (const Vector3& vertex : mesh.vertices) {
                aRecord.vertexData.push_back(vertex.x * scale.x);
                aRecord.vertexData.push_back(vertex.y * scale.y);
                aRecord.vertexData.push_back(vertex.z * scale.z);
            }
            if (shape.kind == Collider::Shape::Kind::ConvexMesh) {
                auto hull = std::make_unique<btConvexHullShape>(aRecord.vertexData.data(),
                                                                static_cast<int>(mesh.vertices.size()),
                                                                static_cast<int>(3 * sizeof(btScalar)));
                hull->optimizeConvexHull();
                btAlignedObjectArray<btVector3> points;
                for (int i = 0; i < hull->getNumPoints(); ++i) points.push_back(hull->getUnscaledPoints()[i]);
                btGeometryUtil::getPlaneEquationsFromVertices(points, aRecord.hullPlanes);
                const float volume = mesh.Volume() * scale.x * scale.y * scale.z;
                const Vector3 size = Vector3::Scale(mesh.bounds().size(), scale);
                aRecord.volume = volume > 0.0f ? volume : size.x * size.y * size.z;
                aRecord.btShape = std::move(hull);
            } else {
                aRecord.indexData.assign(mesh.indices.begin(), mesh.indices.end());
                aRecord.triangles = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(mesh.triangleCount()), aRecord.indexData.data(),
                    static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh.vertices.size()),
                    aRecord.vertexData.data(), static_cast<int>(3 * sizeof(btScalar)));
                aRecord.btShape =
                    std::make_unique<btBvhTriangleMeshShape>(aRecord.triangles.get(), true, true);
                aRecord.volume = 0.0f;
            }
            break;
        }
    }
    aRecord.shape = shape;
    aRecord.btShape->setUserPointer(&aRecord);
    return true;
}

void PhysicsWorld::Impl::RebuildBody(PhysicsEntry& aEntry) {
    Rigidbody& body = *aEntry.body;
    SceneObject& object = body.sceneObject();
    RemoveFromWorld(aEntry);
    std::sort(aEntry.parts.begin(), aEntry.parts.end(),
              [](const ColliderRecord* aA, const ColliderRecord* aB) { return aA->serial < aB->serial; });

    const btTransform pose = PoseOf(object);
    const btTransform toLocal = pose.inverse();
    aEntry.partPlacement.clear();
    float volume = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (ColliderRecord* part : aEntry.parts) {
        const btTransform placement = toLocal * ShapeWorld(*part);
        aEntry.partPlacement.push_back(placement);
        volume += part->volume;
        weighted += placement.getOrigin() * part->volume;
    }
    if (body.pCenterSet) {
        aEntry.com = ToBt(body.pCenterOfMass);
    } else {
        aEntry.com = volume > 0.0f ? weighted / volume : btVector3(0, 0, 0);
        body.pCenterOfMass = FromBt(aEntry.com);
    }
    if (body.pDensity > 0.0f && volume > 0.0f) body.pMass = body.pDensity * volume;

    // One collider on the body's own object, centred on the centre of mass, is simulated as it
    // is; anything else becomes a compound of the parts.
    const bool direct = aEntry.parts.size() == 1 && &aEntry.parts[0]->collider->sceneObject() == &object &&
                        aEntry.partPlacement[0].getOrigin() == aEntry.com;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = direct ? aEntry.parts[0]->btShape.get() : nullptr;
    if (!direct) {
        compound = std::make_unique<btCompoundShape>(aEntry.parts.size() > 4);
        const btTransform shift(btQuaternion::getIdentity(), -aEntry.com);
        for (std::size_t i = 0; i < aEntry.parts.size(); ++i)
            compound->addChildShape(shift * aEntry.partPlacement[i], aEntry.parts[i]->btShape.get());
        shape = compound.get();
    }
    for (std::size_t i = 0; i < aEntry.parts.size(); ++i) aEntry.parts[i]->part = static_cast<int>(i);
    const float mass = body.pKinematic ? 0.0f : body.pMass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        if (aEntry.parts.empty()) {
            inertia = btVector3(mass, mass, mass) / 6.0f;
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose * btTransform(btQuaternion::getIdentity(), aEntry.com);
    if (!aEntry.parts.empty()) {
        const PhysicsMaterial& material = aEntry.parts.front()->collider->materialOrDefault();
        info.m_friction = material.dynamicFriction;
        info.m_restitution = material.bounciness;
    }
    auto rigid = std::make_unique<btRigidBody>(info);
    int flags = rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.pKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->setLinearVelocity(ToBt(body.pVelocity));
        rigid->setAngularVelocity(ToBt(body.pAngularVelocity));
        if (body.pSleeping) rigid->setActivationState(ISLAND_SLEEPING);
    }
    rigid->setCollisionFlags(flags);
    rigid->setInterpolationWorldTransform(info.m_startWorldTransform);
    const std::uint32_t c = body.pConstraints;
    using namespace RigidbodyConstraints;
    rigid->setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rigid->setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (!body.pUseGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setUserPointer(&aEntry);
    aEntry.object3d = std::move(rigid);
    aEntry.compound = std::move(compound);
    aEntry.object = &object;
    aEntry.position = object.transform().position();
    aEntry.rotation = object.transform().rotation();
    AddToWorld(aEntry);
    if (!body.pUseGravity) aEntry.rigid()->setGravity(btVector3(0, 0, 0));
    aEntry.rebuild = false;
}

void PhysicsWorld::Impl::RebuildBatch(PhysicsEntry& aBatch) {
    RemoveFromWorld(aBatch);
    aBatch.object3d.reset();
    aBatch.meshShape.reset();
    aBatch.triangles.reset();
    aBatch.vertexData.clear();
    aBatch.indexData.clear();
    std::vector<std::pair<int, ColliderRecord*>> runs;
    runs.swap(aBatch.runs);
    int triangle = 0;
    for (auto& [unused, record] : runs) {
        const TriangleMesh& mesh = *record->shape.mesh;
        const Matrix4x4 toWorld = record->collider->sceneObject().transform().localToWorldMatrix();
        const int base = static_cast<int>(aBatch.vertexData.size() / 3);
        for (const Vector3& vertex : mesh.vertices) {
            const Vector3 placed = toWorld.MultiplyPoint(vertex);
            aBatch.vertexData.insert(aBatch.vertexData.end(), {placed.x, placed.y, placed.z});
        }
        for (const std::uint32_t index : mesh.indices)
            aBatch.indexData.push_back(base + static_cast<int>(index));
        aBatch.runs.emplace_back(triangle, record);
        triangle += static_cast<int>(mesh.triangleCount());
    }
    aBatch.rebuild = false;
    if (triangle == 0) return;
    aBatch.triangles = std::make_unique<btTriangleIndexVertexArray>(
        triangle, aBatch.indexData.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(aBatch.vertexData.size() / 3), aBatch.vertexData.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    aBatch.meshShape = std::make_unique<btBvhTriangleMeshShape>(aBatch.triangles.get(), true, true);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(aBatch.meshShape.get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    object->setActivationState(ISLAND_SLEEPING);
    const PhysicsMaterial& material = aBatch.runs.front().second->collider->materialOrDefault();
    object->setFriction(material.dynamicFriction);
    object->setRestitution(material.bounciness);
    object->setUserPointer(&aBatch);
    aBatch.object3d = std::move(object);
    aBatch.object = &aBatch.runs.front().second->collider->sceneObject();
    AddToWorld(aBatch);
    aBatch.layer = aBatch.object->layer();
}

void PhysicsWorld::Impl::ProcessDirty() {
    if (structureDirty) {
        structureDirty = false;
        for (auto& record : records) {
            if (!record || !record->dirty) continue;
            record->dirty = false;
            Detach(*record);
            Attach(*record);
        }
        for (auto& body : bodies)
            if (body && body->rebuild) RebuildBody(*body);
    }
    if (batchesDirty) {
        batchesDirty = false;
        for (auto& batch : batches)
            if (batch->rebuild) RebuildBatch(*batch);
        std::erase_if(batches, [](const auto& aBatch) { return aBatch->runs.empty(); });
    }
}

// ---- placement ------------------------------------------------------------------------------

btTransform PhysicsWorld::Impl::ShapeWorld(const ColliderRecord& aRecord) const {
    const Collider& collider = *aRecord.collider;
    if (aRecord.character) {
        return btTransform(btQuaternion::getIdentity(), ToBt(aRecord.character->WorldCenter()));
    }
    const btTransform pose = PoseOf(collider.sceneObject());
    return pose * btTransform(btQuaternion::getIdentity(), ToBt(aRecord.offset));
}

btTransform PhysicsWorld::Impl::ShapeTransform(const ColliderRecord& aRecord) const {
    const PhysicsEntry& entry = *aRecord.entry;
    if (entry.kind == EntryKind::Body && entry.compound)
        return entry.object3d->getWorldTransform() * entry.compound->getChildTransform(aRecord.part);
    return entry.object3d->getWorldTransform();
}

void PhysicsWorld::Impl::SyncPlacements() {
    for (auto& holder : bodies) {
        if (!holder) continue;
        PhysicsEntry& entry = *holder;
        const Transform& transform = entry.object->transform();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        btRigidBody& rigid = *entry.rigid();
        if ((!(position == entry.position) || !(rotation == entry.rotation)) &&
            !PlacementRefused(*entry.object, position, rotation)) {
            const btTransform place = btTransform(ToBt(rotation), ToBt(position)) *
                                      btTransform(btQuaternion::getIdentity(), entry.com);
            rigid.setWorldTransform(place);
            if (!entry.body->pKinematic) {
                rigid.setInterpolationWorldTransform(place);
                rigid.activate(true);
            }
            entry.position = position;
            entry.rotation = rotation;
            if (!rigid.isActive()) dynamics->updateSingleAabb(&rigid);
        }
        // Parts on child objects follow them (a turret turning on its hull).
        if (entry.compound && !entry.parts.empty()) {
            const btTransform toLocal = btTransform(ToBt(rotation), ToBt(position)).inverse();
            const btTransform shift(btQuaternion::getIdentity(), -entry.com);
            for (std::size_t i = 0; i < entry.parts.size(); ++i) {
                ColliderRecord& part = *entry.parts[i];
                if (&part.collider->sceneObject() == entry.object) continue;
                const btTransform placement = toLocal * ShapeWorld(part);
                if (placement.getOrigin() == entry.partPlacement[i].getOrigin() &&
                    placement.getRotation() == entry.partPlacement[i].getRotation())
                    continue;
                entry.partPlacement[i] = placement;
                entry.compound->updateChildTransform(static_cast<int>(i), shift * placement, true);
                rigid.activate(true);
            }
        }
        if (entry.object->layer() != entry.layer) {
            RemoveFromWorld(entry);
            AddToWorld(entry);
        }
    }
    for (auto& holder : ownEntries) {
        if (!holder) continue;
        PhysicsEntry& entry = *holder;
        const Transform& transform = entry.object->transform();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        if ((!(position == entry.position) || !(rotation == entry.rotation)) &&
            !PlacementRefused(*entry.object, position, rotation)) {
            entry.object3d->setWorldTransform(ShapeWorld(*entry.parts.front()));
            dynamics->updateSingleAabb(entry.object3d.get());
            entry.position = position;
            entry.rotation = rotation;
        }
        if (entry.object->layer() != entry.layer) {
            RemoveFromWorld(entry);
            AddToWorld(entry);
        }
    }
}

void PhysicsWorld::Impl::ApplyForces(float aStep) {
    for (auto& holder : bodies) {
        if (!holder) continue;
        PhysicsEntry& entry = *holder;
        Rigidbody& body = *entry.body;
        btRigidBody& rigid = *entry.rigid();
        const Vector3 zero;
        const bool queued =
            !(body.pForce == zero && body.pAcceleration == zero && body.pImpulse == zero &&
              body.pVelocityChange == zero && body.pTorque == zero && body.pAngularAcceleration == zero &&
              body.pAngularImpulse == zero && body.pAngularVelocityChange == zero);
        if (!body.pKinematic && (queued || rigid.isActive())) {
            btVector3 velocity = rigid.getLinearVelocity();
            btVector3 spin = rigid.getAngularVelocity();
            if (queued) {
                const float inverseMass = body.pMass > 0.0f ? 1.0f / body.pMass : 0.0f;
                const btVector3 linear =
                    ToBt(body.pForce * (aStep * inverseMass) + body.pAcceleration * aStep +
                         body.pImpulse * inverseMass + body.pVelocityChange);
                const btVector3 angular =
                    rigid.getInvInertiaTensorWorld() * ToBt(body.pTorque * aStep + body.pAngularImpulse) +
                    ToBt(body.pAngularAcceleration * aStep + body.pAngularVelocityChange);
                velocity += linear * rigid.getLinearFactor();
                spin += angular * rigid.getAngularFactor();
                rigid.activate(true);
            }
            velocity *= std::max(0.0f, 1.0f - body.pDrag * aStep);
            spin *= std::max(0.0f, 1.0f - body.pAngularDrag * aStep);
            rigid.setLinearVelocity(velocity);
            rigid.setAngularVelocity(spin);
        }
        body.pForce = body.pAcceleration = body.pImpulse = body.pVelocityChange = zero;
        body.pTorque = body.pAngularAcceleration = body.pAngularImpulse = body.pAngularVelocityChange = zero;
        entry.stepVelocity = FromBt(rigid.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& holder : bodies) {
        if (!holder) continue;
        PhysicsEntry& entry = *holder;
        Rigidbody& body = *entry.body;
        btRigidBody& rigid = *entry.rigid();
        body.pVelocity = FromBt(rigid.getLinearVelocity());
        body.pAngularVelocity = FromBt(rigid.getAngularVelocity());
        body.pSleeping = !body.pKinematic && !rigid.isActive();
        Transform& transform = entry.object->transform();
        const Vector3 before = entry.position;
        const Quaternion turnedBefore = entry.rotation;
        if (!body.pKinematic && rigid.isActive()) {
            const btTransform place =
                rigid.getWorldTransform() * btTransform(btQuaternion::getIdentity(), -entry.com);
            transform.SetPositionAndRotation(FromBt(place.getOrigin()), FromBt(place.getRotation()));
            entry.position = transform.position();
            entry.rotation = transform.rotation();
        }
        body.pPreviousPosition = before;
        body.pPreviousRotation = turnedBefore;
        body.pHasSteps = true;
    }
}

// ---- events ---------------------------------------------------------------------------------

ColliderRecord* PhysicsWorld::Impl::PartOf(const PhysicsEntry& aEntry, int aIndex) const {
    if (aEntry.kind == EntryKind::Batch) {
        if (aEntry.runs.empty()) return nullptr;
        auto run = std::upper_bound(aEntry.runs.begin(), aEntry.runs.end(), aIndex,
                                    [](int aTriangle, const auto& aRun) { return aTriangle < aRun.first; });
        if (run != aEntry.runs.begin()) --run;
        return run->second;
    }
    if (aEntry.parts.empty()) return nullptr;
    if (aEntry.kind == EntryKind::Body) {
        if (aIndex >= 0 && aIndex < static_cast<int>(aEntry.parts.size()))
            return aEntry.parts[static_cast<std::size_t>(aIndex)];
        return aEntry.parts.size() == 1 ? aEntry.parts.front() : nullptr;
    }
    return aEntry.parts.front();
}

bool PhysicsWorld::Impl::PairWanted(const PhysicsEntry& aA, const PhysicsEntry& aB) const {
    if (!(layerMasks[aA.layer] & (1u << aB.layer))) return false;
    if (!IsMoving(aA) && !IsMoving(aB)) return false;
    if (aA.body && aA.body == aB.body) return false;  // parts of one body
    const bool triggerA = aA.kind == EntryKind::Trigger;
    const bool triggerB = aB.kind == EntryKind::Trigger;
    if (triggerA && triggerB) return false;
    if (triggerA || triggerB) return true;
    return IsDynamic(aA) || IsDynamic(aB);
}

bool PhysicsWorld::Impl::CharacterIgnores(const PhysicsEntry& aCharacter, const PhysicsEntry& aOther) const {
    if (&aOther == &aCharacter || aOther.kind == EntryKind::Trigger) return true;
    if (!(layerMasks[aCharacter.layer] & (1u << aOther.layer))) return true;
    // Colliders of its own object tree (weapons, limbs) never block the capsule.
    const SceneObject& own = *aCharacter.object;
    return aOther.kind != EntryKind::Batch && aOther.object &&
           (aOther.object == &own || aOther.object->IsDescendantOf(own));
}

Vector3 PhysicsWorld::Impl::VelocityOf(const PhysicsEntry& aEntry) const {
    if (aEntry.kind == EntryKind::Body) return aEntry.stepVelocity;
    if (aEntry.kind == EntryKind::Character) return aEntry.parts.front()->character->velocity();
    if (aEntry.kind == EntryKind::Trigger && aEntry.body) return aEntry.body->velocity();
    return {};
}

namespace {

struct TriggerEvent {
    Ref<Collider> trigger;
    Ref<Collider> other;
};
struct CollisionSide {
    Ref<SceneObject> receiver;
    Collision collision;
    std::vector<Ref<Collider>> guards;  // the event is dropped once one of these is gone
};

SceneObject& ReceiverOf(Collider& aCollider) {
    Rigidbody* body = aCollider.attachedRigidbody();
    return body ? body->sceneObject() : aCollider.sceneObject();
}

}  // namespace

void PhysicsWorld::Impl::DeliverEvents() {
    struct Pair {
        PhysicsEntry* a;
        PhysicsEntry* b;
        std::vector<ContactPoint> contacts;  // from a's side
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<ColliderRecord*, ColliderRecord*>> triggers;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Pair> touches;

    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        PhysicsEntry* a = EntryOf(manifold->getBody0());
        PhysicsEntry* b = EntryOf(manifold->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->kind == EntryKind::Trigger || b->kind == EntryKind::Trigger;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > (trigger ? 0.0f : kCollisionTouch)) continue;
            ColliderRecord* partA = PartOf(*a, point.m_index0);
            ColliderRecord* partB = PartOf(*b, point.m_index1);
            if (!partA || !partB) continue;
            if (trigger) {
                ColliderRecord* inside = a->kind == EntryKind::Trigger ? partA : partB;
                ColliderRecord* entering = inside == partA ? partB : partA;
                const auto key = std::minmax(inside->serial, entering->serial);
                triggers.emplace(key, std::make_pair(inside, entering));
                continue;
            }
            const bool swap = a->serial > b->serial;
            PhysicsEntry* first = swap ? b : a;
            PhysicsEntry* second = swap ? a : b;
            Pair& pair =
                touches.try_emplace({first->serial, second->serial}, Pair{first, second, {}}).first->second;
            if (pair.contacts.size() >= 4) continue;
            ContactPoint contact;
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0.
            const Vector3 towardsA = FromBt(point.m_normalWorldOnB);
            contact.normal = swap ? -towardsA : towardsA;
            contact.separation = point.getDistance();
            contact.thisCollider = (swap ? partB : partA)->collider;
            contact.otherCollider = (swap ? partA : partB)->collider;
            pair.contacts.push_back(contact);
        }
    }

    std::vector<TriggerEvent> triggerEvents;
    std::set<std::pair<std::uint32_t, std::uint32_t>> nowTriggers;
    for (const auto& [key, sides] : triggers) {
        nowTriggers.insert(key);
        if (!touchingTriggers.contains(key))
            triggerEvents.push_back({sides.first->collider, sides.second->collider});
    }
    touchingTriggers.swap(nowTriggers);

    std::vector<CollisionSide> collisionEvents;
    std::set<std::pair<std::uint32_t, std::uint32_t>> nowTouching;
    for (auto& [key, pair] : touches) {
        nowTouching.insert(key);
        if (touchingBodies.contains(key)) continue;
        const Vector3 velocityA = VelocityOf(*pair.a);
        const Vector3 velocityB = VelocityOf(*pair.b);
        for (int side = 0; side < 2; ++side) {
            CollisionSide event;
            Collision& collision = event.collision;
            for (const ContactPoint& contact : pair.contacts) {
                ContactPoint mine = contact;
                if (side == 1) {
                    mine.normal = -contact.normal;
                    std::swap(mine.thisCollider, mine.otherCollider);
                }
                collision.contacts.push_back(mine);
            }
            Collider& self = *collision.contacts.front().thisCollider;
            Collider& other = *collision.contacts.front().otherCollider;
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.sceneObject = &other.sceneObject();
            collision.relativeVelocity = side == 0 ? velocityB - velocityA : velocityA - velocityB;
            event.receiver = &ReceiverOf(self);
            event.guards = {Ref<Collider>(self), Ref<Collider>(other)};
            collisionEvents.push_back(std::move(event));
        }
    }
    touchingBodies.swap(nowTouching);

    for (CollisionSide& event : collisionEvents) {
        if (!event.receiver || !event.guards[0] || !event.guards[1]) continue;
        if (!event.receiver->activeInHierarchy()) continue;
        event.receiver->SendCollision(event.collision);
    }
    for (const TriggerEvent& event : triggerEvents) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? event.trigger.Get() : event.other.Get();
            Collider* other = side == 0 ? event.other.Get() : event.trigger.Get();
            if (!self || !other) break;
            Ref<SceneObject> own(&self->sceneObject());
            Ref<SceneObject> body(&ReceiverOf(*self));
            if (own && own->activeInHierarchy()) own->SendTriggerEnter(*other);
            if (body && body.Get() != own.Get() && body->activeInHierarchy() && event.other && event.trigger)
                body->SendTriggerEnter(*other);
        }
    }
}

// ---- queries --------------------------------------------------------------------------------

bool PhysicsWorld::Impl::Contains(const ColliderRecord& aRecord, const btVector3& aPoint) const {
    if (!aRecord.entry || !aRecord.btShape) return false;
    const btVector3 local = ShapeTransform(aRecord).invXform(aPoint);
    const btCollisionShape& shape = *aRecord.btShape;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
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
            onAxis[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (local - onAxis).length() <= capsule.getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE:
            return aRecord.hullPlanes.size() > 0 &&
                   btGeometryUtil::isPointInsidePlanes(aRecord.hullPlanes, local, 0.0f);
        default: return false;
    }
}

namespace {

bool InMask(const ColliderRecord& aRecord, std::uint32_t aMask, bool aRay) {
    const int layer = aRecord.collider->sceneObject().layer();
    if (aRay && layer == PhysicsWorld::kIgnoreRaycastLayer) return false;
    return (aMask & (1u << layer)) != 0;
}

bool InTree(const ColliderRecord& aRecord, const SceneObject* aTree) {
    if (!aTree) return false;
    const SceneObject& object = aRecord.collider->sceneObject();
    return &object == aTree || object.IsDescendantOf(*aTree);
}

RaycastHit MakeHit(const ColliderRecord& aRecord, Vector3 aPoint, Vector3 aNormal, float aDistance,
                   int aTriangle) {
    RaycastHit hit;
    hit.point = aPoint;
    hit.normal = aNormal.Normalized();
    hit.distance = aDistance;
    hit.collider = aRecord.collider;
    hit.rigidbody = aRecord.collider->attachedRigidbody();
    hit.sceneObject = &aRecord.collider->sceneObject();
    hit.triangleIndex = aRecord.shape.kind == Collider::Shape::Kind::TriangleMesh ? aTriangle : -1;
    return hit;
}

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
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        return EntryOf(static_cast<btCollisionObject*>(aProxy->m_clientObject)) != nullptr;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& aResult, bool aNormalInWorld) override {
        const PhysicsEntry* entry = EntryOf(aResult.m_collisionObject);
        const int index = aResult.m_localShapeInfo ? aResult.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = entry ? impl.PartOf(*entry, index) : nullptr;
        if (!record || !InMask(*record, mask, true) || InTree(*record, ignoreTree) ||
            impl.Contains(*record, from))
            return m_closestHitFraction;
        const btVector3 normal = aNormalInWorld ? aResult.m_hitNormalLocal
                                                : aResult.m_collisionObject->getWorldTransform().getBasis() *
                                                      aResult.m_hitNormalLocal;
        found.push_back({record, aResult.m_hitFraction, normal, index});
        m_collisionObject = aResult.m_collisionObject;
        if (!all) m_closestHitFraction = aResult.m_hitFraction;
        return aResult.m_hitFraction;
    }
    const PhysicsWorld::Impl& impl;
    btVector3 from;
    std::uint32_t mask;
    bool all;
    const SceneObject* ignoreTree;
    std::vector<Found> found;
};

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
        if (!part || (skipPart && skipPart(*part)) || aResult.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        record = part;
        triangle = index;
        m_closestHitFraction = aResult.m_hitFraction;
        point = aResult.m_hitPointLocal;
        normal = aNormalInWorld ? aResult.m_hitNormalLocal
                                : aResult.m_hitCollisionObject->getWorldTransform().getBasis() *
                                      aResult.m_hitNormalLocal;
        return aResult.m_hitFraction;
    }
    const PhysicsWorld::Impl& impl;
    const std::function<bool(const PhysicsEntry&)>& skip;
    const std::function<bool(const ColliderRecord&)>& skipPart;
    ColliderRecord* record = nullptr;
    int triangle = -1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
};

}  // namespace

bool PhysicsWorld::Impl::Sweep(const btConvexShape& aShape, const btVector3& aFrom, const btVector3& aTo,
                               const std::function<bool(const PhysicsEntry&)>& aSkip, SweepHit& aHit) const {
    const std::function<bool(const ColliderRecord&)> noPartFilter;
    SweepCollector collector(*this, aSkip, noPartFilter);
    const btTransform from(btQuaternion::getIdentity(), aFrom);
    const btTransform to(btQuaternion::getIdentity(), aTo);
    dynamics->convexSweepTest(&aShape, from, to, collector);
    if (!collector.record) return false;
    aHit.distance = collector.m_closestHitFraction * (aTo - aFrom).length();
    aHit.point = FromBt(collector.point);
    aHit.normal = FromBt(collector.normal).Normalized();
    aHit.record = collector.record;
    return true;
}

Vector3 PhysicsWorld::Impl::Penetration(const ColliderRecord& aRecord, const btTransform& aPlace) const {
    struct Collector final : btCollisionWorld::ContactResultCallback {
        Collector(const PhysicsWorld::Impl& aImpl, const ColliderRecord& aSelf) : impl(aImpl), self(aSelf) {}
        bool needsCollision(btBroadphaseProxy* aProxy) const override {
            const PhysicsEntry* entry = EntryOf(static_cast<btCollisionObject*>(aProxy->m_clientObject));
            return entry && !impl.CharacterIgnores(*self.entry, *entry);
        }
        btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aFirst, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (aPoint.getDistance() >= 0.0f) return 0;
            // The normal points from the second object to the first; push the capsule out.
            const bool selfFirst = aFirst->getCollisionObject() == &probe;
            const btVector3 outwards = selfFirst ? aPoint.m_normalWorldOnB : -aPoint.m_normalWorldOnB;
            const btVector3 push = outwards * -aPoint.getDistance();
            for (int axis = 0; axis < 3; ++axis) {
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
    collector.probe.setCollisionShape(aRecord.btShape.get());
    collector.probe.setWorldTransform(aPlace);
    dynamics->contactTest(&collector.probe, collector);
    return FromBt(collector.most + collector.least);
}

// ---- the world ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& aWorld) : pPrevious(pCurrent), pImpl(std::make_unique<Impl>(aWorld)) {
    pCurrent = this;
    for (SceneObject* object : aWorld.Objects()) {
        for (Component* component : object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(component)) Add(*body);
        }
    }
    for (SceneObject* object : aWorld.Objects()) {
        for (Component* component : object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* collider = dynamic_cast<Collider*>(component)) Add(*collider);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& record : pImpl->records)
        if (record) record->collider->pWorld = nullptr;
    for (auto& body : pImpl->bodies)
        if (body) body->body->pWorld = nullptr;
    pImpl.reset();
    if (pCurrent == this) pCurrent = pPrevious;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() { return pCurrent; }

void PhysicsWorld::Step(float aStep) {
    Impl& impl = *pImpl;
    impl.CheckParents();
    impl.ProcessDirty();
    impl.SyncPlacements();
    impl.ApplyForces(aStep);
    impl.dynamics->stepSimulation(aStep, 0, aStep);
    ++impl.steps;
    impl.WriteBack();
    impl.DeliverEvents();
}

void PhysicsWorld::SyncTransforms() {
    pImpl->CheckParents();
    pImpl->ProcessDirty();
    pImpl->SyncPlacements();
}

Vector3 PhysicsWorld::gravity() const { return FromBt(pImpl->dynamics->getGravity()); }

void PhysicsWorld::SetGravity(Vector3 aGravity) {
    pImpl->dynamics->setGravity(ToBt(aGravity));
    for (auto& body : pImpl->bodies) {
        if (!body || !body->object3d) continue;
        body->rigid()->setGravity(body->body->useGravity() ? ToBt(aGravity) : btVector3(0, 0, 0));
        body->rigid()->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore) {
    if (aLayerA < 0 || aLayerA > 31 || aLayerB < 0 || aLayerB > 31) {
        Log::Warning("[PhysicsWorld] Layers " + std::to_string(aLayerA) + " and " + std::to_string(aLayerB) +
                     " refused: layers run from 0 to 31.");
        return;
    }
    for (auto [from, to] : {std::pair{aLayerA, aLayerB}, std::pair{aLayerB, aLayerA}}) {
        if (aIgnore) {
            pImpl->layerMasks[from] &= ~(1u << to);
        } else {
            pImpl->layerMasks[from] |= 1u << to;
        }
    }
    // Existing pairs are checked again: every object leaves the world and comes back.
    auto refresh = [this](PhysicsEntry* aEntry) {
        if (!aEntry || !aEntry->inWorld) return;
        pImpl->RemoveFromWorld(*aEntry);
        pImpl->AddToWorld(*aEntry);
    };
    for (auto& entry : pImpl->bodies) refresh(entry.get());
    for (auto& entry : pImpl->ownEntries) refresh(entry.get());
    for (auto& entry : pImpl->batches) refresh(entry.get());
}

bool PhysicsWorld::GetIgnoreLayerCollision(int aLayerA, int aLayerB) const {
    if (aLayerA < 0 || aLayerA > 31 || aLayerB < 0 || aLayerB > 31) return false;
    return (pImpl->layerMasks[aLayerA] & (1u << aLayerB)) == 0;
}

bool PhysicsWorld::Raycast(Vector3 aOrigin, Vector3 aDirection, RaycastHit& aHit, float aMaxDistance,
                           std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
    const Vector3 direction = aDirection.Normalized();
    if (!Finite(aOrigin) || direction == Vector3::Zero() || !(aMaxDistance > 0.0f)) return false;
    pImpl->ProcessDirty();
    const float reach = std::min(aMaxDistance, kFarRay);
    const btVector3 from = ToBt(aOrigin);
    const btVector3 to = ToBt(aOrigin + direction * reach);
    RayCollector collector(*pImpl, from, aLayerMask, false, aIgnoreTree);
    pImpl->dynamics->rayTest(from, to, collector);
    if (collector.found.empty()) return false;
    const auto& best =
        *std::min_element(collector.found.begin(), collector.found.end(),
                          [](const auto& aA, const auto& aB) { return aA.fraction < aB.fraction; });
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
    const std::function<bool(const ColliderRecord&)> skipPart = [&](const ColliderRecord& aRecord) {
        return !InMask(aRecord, aLayerMask, true) || InTree(aRecord, aIgnoreTree) ||
               impl.Contains(aRecord, from);
    };
    SweepCollector collector(impl, noSkip, skipPart);
    impl.dynamics->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), collector);
    if (!collector.record || collector.m_closestHitFraction <= 0.0f) return false;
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
            return EntryOf(static_cast<btCollisionObject*>(aProxy->m_clientObject)) != nullptr;
        }
        btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aFirst, int,
                                 int aFirstIndex, const btCollisionObjectWrapper* aSecond, int,
                                 int aSecondIndex) override {
            if (aPoint.getDistance() > 0.0f) return 0;
            const bool probeFirst = aFirst->getCollisionObject() == &probe;
            const btCollisionObjectWrapper* other = probeFirst ? aSecond : aFirst;
            const int index = probeFirst ? aSecondIndex : aFirstIndex;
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
        std::map<std::uint32_t, Collider*> found;
    } collector(*pImpl, aLayerMask);
    btSphereShape sphere(aRadius);
    collector.probe.setCollisionShape(&sphere);
    collector.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(aCenter)));
    pImpl->dynamics->contactTest(&collector.probe, collector);
    for (const auto& [serial, collider] : collector.found) result.push_back(collider);
    return result;
}

int PhysicsWorld::BuildStaticGeometry() {
    Impl& impl = *pImpl;
    impl.CheckParents();
    for (auto& record : impl.records)
        if (record && record->dirty && !record->character) record->toBatch = true;
    impl.ProcessDirty();
    std::map<std::pair<int, const PhysicsMaterial*>, PhysicsEntry*> groups;
    std::vector<PhysicsEntry*> built;
    for (auto& record : impl.records) {
        if (!record) continue;
        const bool single = record->entry && record->entry->kind == EntryKind::Static &&
                            record->shape.kind == Collider::Shape::Kind::TriangleMesh;
        if (!single && !record->awaitingBatch) continue;
        record->awaitingBatch = false;
        const PhysicsMaterial* material = record->collider->sharedMaterial().get();
        const std::pair key{record->collider->sceneObject().layer(), material};
        PhysicsEntry*& batch = groups[key];
        if (!batch) {
            impl.batches.push_back(std::make_unique<PhysicsEntry>());
            batch = impl.batches.back().get();
            batch->kind = EntryKind::Batch;
            batch->serial = record->serial;
            built.push_back(batch);
        }
        impl.Detach(*record);
        record->entry = batch;
        batch->runs.emplace_back(0, record.get());
    }
    for (PhysicsEntry* batch : built) impl.RebuildBatch(*batch);
    Log::Info("[PhysicsWorld] Static geometry: " + std::to_string(built.size()) + " shapes.");
    return static_cast<int>(built.size());
}

int PhysicsWorld::collisionObjectCount() const { return pImpl->dynamics->getNumCollisionObjects(); }

std::int64_t PhysicsWorld::stepCount() const { return pImpl->steps; }

// ---- components -----------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& aCollider) {
    Impl& impl = *pImpl;
    std::uint32_t slot;
    if (!impl.freeRecords.empty()) {
        slot = impl.freeRecords.back();
        impl.freeRecords.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(impl.records.size());
        impl.records.emplace_back();
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &aCollider;
    record->character = dynamic_cast<CharacterController*>(&aCollider);
    record->serial = impl.nextSerial++;
    impl.records[slot] = std::move(record);
    aCollider.pWorld = this;
    aCollider.pSlot = slot;
    impl.structureDirty = true;
}

void PhysicsWorld::Remove(Collider& aCollider) {
    Impl& impl = *pImpl;
    if (aCollider.pSlot >= impl.records.size() || !impl.records[aCollider.pSlot]) return;
    impl.Detach(*impl.records[aCollider.pSlot]);
    impl.records[aCollider.pSlot].reset();
    impl.freeRecords.push_back(aCollider.pSlot);
    aCollider.pWorld = nullptr;
    impl.structureDirty = true;
}

void PhysicsWorld::Changed(Collider& aCollider) {
    Impl& impl = *pImpl;
    if (aCollider.pSlot < impl.records.size() && impl.records[aCollider.pSlot]) {
        impl.records[aCollider.pSlot]->dirty = true;
        impl.structureDirty = true;
    }
}

void PhysicsWorld::Add(Rigidbody& aBody) {
    Impl& impl = *pImpl;
    std::uint32_t slot;
    if (!impl.freeBodies.empty()) {
        slot = impl.freeBodies.back();
        impl.freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(impl.bodies.size());
        impl.bodies.emplace_back();
    }
    auto entry = std::make_unique<PhysicsEntry>();
    entry->kind = EntryKind::Body;
    entry->serial = impl.nextSerial++;
    entry->body = &aBody;
    entry->object = &aBody.sceneObject();
    impl.bodies[slot] = std::move(entry);
    aBody.pWorld = this;
    aBody.pSlot = slot;
    impl.structureDirty = true;
    impl.MarkSubtreeDirty(aBody.sceneObject());
}

void PhysicsWorld::Remove(Rigidbody& aBody) {
    Impl& impl = *pImpl;
    if (aBody.pSlot >= impl.bodies.size() || !impl.bodies[aBody.pSlot]) return;
    PhysicsEntry& entry = *impl.bodies[aBody.pSlot];
    impl.RemoveFromWorld(entry);
    for (ColliderRecord* part : entry.parts) {
        part->entry = nullptr;
        part->dirty = true;
    }
    // Triggers that moved with the body become static.
    for (auto& record : impl.records)
        if (record && record->body == &aBody) record->dirty = true;
    impl.bodies[aBody.pSlot].reset();
    impl.freeBodies.push_back(aBody.pSlot);
    aBody.pWorld = nullptr;
    impl.structureDirty = true;
}

void PhysicsWorld::Changed(Rigidbody& aBody) {
    Impl& impl = *pImpl;
    if (aBody.pSlot < impl.bodies.size() && impl.bodies[aBody.pSlot]) {
        impl.bodies[aBody.pSlot]->rebuild = true;
        impl.structureDirty = true;
    }
}

void PhysicsWorld::Wake(Rigidbody& aBody) {
    Impl& impl = *pImpl;
    if (aBody.pSlot >= impl.bodies.size() || !impl.bodies[aBody.pSlot]) return;
    PhysicsEntry& entry = *impl.bodies[aBody.pSlot];
    if (!entry.object3d) return;
    btRigidBody& rigid = *entry.rigid();
    if (!aBody.pKinematic) {
        rigid.setLinearVelocity(ToBt(aBody.pVelocity));
        rigid.setAngularVelocity(ToBt(aBody.pAngularVelocity));
        rigid.activate(true);
    }
}

void PhysicsWorld::Sleep(Rigidbody& aBody) {
    Impl& impl = *pImpl;
    if (aBody.pSlot >= impl.bodies.size() || !impl.bodies[aBody.pSlot]) return;
    PhysicsEntry& entry = *impl.bodies[aBody.pSlot];
    if (!entry.object3d || aBody.pKinematic) return;
    entry.rigid()->setLinearVelocity(btVector3(0, 0, 0));
    entry.rigid()->setAngularVelocity(btVector3(0, 0, 0));
    entry.rigid()->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Moved(CharacterController& aController) {
    Impl& impl = *pImpl;
    if (aController.pSlot >= impl.records.size() || !impl.records[aController.pSlot]) return;
    ColliderRecord& record = *impl.records[aController.pSlot];
    if (!record.entry) return;
    PhysicsEntry& entry = *record.entry;
    entry.object3d->setWorldTransform(impl.ShapeWorld(record));
    impl.dynamics->updateSingleAabb(entry.object3d.get());
    entry.position = entry.object->transform().position();
    entry.rotation = entry.object->transform().rotation();
}

// ---- the current world's queries ------------------------------------------------------------

bool Physics::Raycast(Vector3 aOrigin, Vector3 aDirection, RaycastHit& aHit, float aMaxDistance,
                      std::uint32_t aLayerMask, const SceneObject* aIgnoreTree) {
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
