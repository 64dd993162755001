// How colliders and bodies become Bullet's objects: records, shapes, compound bodies, merged
// static batches.
#include <LinearMath/btGeometryUtil.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Rays meet only the front of a triangle; a two-sided mesh gets each triangle again, turned round.
void AddBackFaces(std::vector<int>& aIndices, std::size_t aFirst, bool aTwoSided) {
    if (!aTwoSided) return;
    // The end is fixed before the loop, since each insert makes the vector longer and the added
    // triangles must not be turned again. Starting at aFirst leaves the meshes placed earlier in a
    // batch alone. Indices 0, 1, 2 add 0, 2, 1.
    const std::size_t end = aIndices.size();
    for (std::size_t i = aFirst; i + 2 < end; i += 3)
        aIndices.insert(aIndices.end(), {aIndices[i], aIndices[i + 2], aIndices[i + 1]});
}

}  // namespace

// ---- structure ------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::Impl::OwnerOf(const Collider& aCollider) const {
    // A character controller gets an object of its own in Attach, so a body on its object or above
    // it does not own it.
    if (dynamic_cast<const CharacterController*>(&aCollider)) return nullptr;
    // The walk starts at the collider's own object and goes up, so the nearest registered body
    // wins. A body without a live slot is passed over and the search goes on above it.
    for (const SceneObject* object = &aCollider.sceneObject(); object; object = object->parent()) {
        for (Rigidbody* body : object->GetComponents<Rigidbody>())
            if (body->pWorld && body->pSlot < bodies.size() && bodies[body->pSlot]) return body;
    }
    return nullptr;
}

// Only sets flags; ProcessDirty later detaches and attaches the marked records, and Attach asks
// OwnerOf again. Needed when a body appears above colliders that were static or belonged to a body
// further up.
void PhysicsWorld::Impl::MarkSubtreeDirty(SceneObject& aObject) {
    for (Collider* collider : aObject.GetComponentsInChildren<Collider>(true)) {
        // A collider that is not registered has no record to mark; it finds its owner when it is
        // added and attached.
        if (collider->pWorld && collider->pSlot < records.size() && records[collider->pSlot]) {
            records[collider->pSlot]->dirty = true;
            structureDirty = true;
        }
    }
}

// Compares the parent that Attach remembered with the present one, because moving an object under
// another parent can give its collider a different owning body. Runs before ProcessDirty, so the
// change takes effect in the same pass.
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

// An entry already in the world, or one without a Bullet object, is left as it is, so callers need
// not check first.
void PhysicsWorld::Impl::AddToWorld(PhysicsEntry& aEntry) {
    if (aEntry.inWorld || !aEntry.object3d) return;
    aEntry.layer = aEntry.object ? aEntry.object->layer() : 0;
    // The layer number becomes one group bit: layer 5 gives 32. The mask of -1 accepts every
    // group, which leaves the choice of pairs to the PairFilter and the dispatcher.
    const int group = static_cast<int>(1u << aEntry.layer);
    if (aEntry.kind == EntryKind::Body) {
        dynamics->addRigidBody(aEntry.rigid(), group, -1);
    } else {
        dynamics->addCollisionObject(aEntry.object3d.get(), group, -1);
    }
    aEntry.inWorld = true;
}

// Must run while the object is still in the world, because its broadphase handle is gone after
// removal. Sleeping dynamic bodies whose boxes touch the object's box are woken; static and
// kinematic ones are left out.
void PhysicsWorld::Impl::WakeAround(const btCollisionObject& aObject) {
    if (!aObject.getCollisionShape()) return;
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* aProxy) override {
            auto* object = static_cast<btCollisionObject*>(aProxy->m_clientObject);
            if (object && !object->isStaticOrKinematicObject() && !object->isActive()) object->activate(true);
            return true;
        }
    } waker;
    // The box the broadphase last saw: the shape itself may already be gone (a collider removed
    // before its body, as when the object is destroyed), and the box is where the neighbours lie.
    btVector3 low, high;
    if (const btBroadphaseProxy* proxy = aObject.getBroadphaseHandle()) {
        low = proxy->m_aabbMin;
        high = proxy->m_aabbMax;
    } else {
        aObject.getCollisionShape()->getAabb(aObject.getWorldTransform(), low, high);
    }
    // The box grows by 0.1 on each side, so a body resting with a small gap is found too.
    const btVector3 reach(0.1f, 0.1f, 0.1f);
    dynamics->getBroadphase()->aabbTest(low - reach, high + reach, waker);
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsEntry& aEntry) {
    if (!aEntry.inWorld) return;
    // Constraints go first, since a Bullet constraint refers to its bodies and must not outlast
    // one of them in the world.
    if (aEntry.kind == EntryKind::Body) DropConstraintsOf(*aEntry.rigid());
    // Bodies resting on what leaves the world would sleep on in mid-air.
    if (aEntry.kind != EntryKind::Body || aEntry.body->pKinematic) WakeAround(*aEntry.object3d);
    if (aEntry.kind == EntryKind::Body) {
        dynamics->removeRigidBody(aEntry.rigid());
    } else {
        dynamics->removeCollisionObject(aEntry.object3d.get());
    }
    aEntry.inWorld = false;
}

// Undoes Attach without deleting the record. A part of a body or batch only leaves its list and
// asks for a rebuild, while an object of the collider's own is destroyed at once. For a body part
// the caller has to see that structureDirty gets set or that bodies are rebuilt afterwards; only
// the batch case raises its own flag.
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
            // The own entry is found by the collider's slot and compared with the pointer, so an
            // entry that is not stored there is not destroyed.
            if (slot < ownEntries.size() && ownEntries[slot].get() == entry) {
                RemoveFromWorld(*entry);
                ownEntries[slot].reset();
            }
            break;
    }
}

// Expects a record that Detach has just cleared. It ends in one of four ways: parked for a batch,
// left without an object for want of a usable mesh, listed as a part of a body, or given a Bullet
// object of its own.
void PhysicsWorld::Impl::Attach(ColliderRecord& aRecord) {
    Collider& collider = *aRecord.collider;
    aRecord.body = OwnerOf(collider);
    aRecord.parentSeen = collider.sceneObject().parent();
    // Set by BuildStaticGeometry to keep a mesh from getting its own search tree just before it is
    // merged. The flag holds for one pass; a collider that does not qualify continues on the
    // ordinary path below.
    if (aRecord.toBatch) {
        aRecord.toBatch = false;
        Collider::Shape shape = collider.Describe();
        if (!aRecord.body && !collider.isTrigger() && shape.kind == Collider::Shape::Kind::TriangleMesh &&
            shape.mesh && shape.mesh->IsValid()) {
            aRecord.shape = std::move(shape);
            aRecord.btShape.reset();
            // The record now has a shape description but no entry, until BuildStaticGeometry
            // collects it into a batch.
            aRecord.awaitingBatch = true;
            return;
        }
    }
    if (!BuildShape(aRecord)) return;

    // A solid collider only joins the list here; RebuildBody makes the Bullet object once the
    // records have been handled. Triggers under a body go on below, because they must not add to
    // its shape or mass.
    if (aRecord.body && !collider.isTrigger()) {
        PhysicsEntry& body = *bodies[aRecord.body->pSlot];
        body.parts.push_back(&aRecord);
        body.rebuild = true;
        aRecord.entry = &body;
        return;
    }
    const std::uint32_t slot = collider.pSlot;
    // Entries are held by pointer, so growing the vector does not move them and the user pointers
    // stay valid.
    if (ownEntries.size() <= slot) ownEntries.resize(slot + 1);
    auto entry = std::make_unique<PhysicsEntry>();
    entry->serial = aRecord.serial;
    entry->object = &collider.sceneObject();
    entry->parts.push_back(&aRecord);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(aRecord.btShape.get());
    // This flag makes Bullet call the contact callback, through which CombineMaterials sets
    // friction and bounce. Without it on either side of a pair, that pair would keep Bullet's own
    // mix.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (aRecord.character) {
        entry->kind = EntryKind::Character;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    } else if (collider.isTrigger()) {
        entry->kind = EntryKind::Trigger;
        entry->body = aRecord.body;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A trigger under a body moves with it, so it is kinematic and kept active. If it could
        // sleep, the dispatcher would skip it against a sleeping body.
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
        // A sleeping state counts as inactive, so the dispatcher drops pairs of static objects,
        // and of a static object with a sleeping body.
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    const PhysicsMaterial& material = collider.materialOrDefault();
    object->setFriction(material.dynamicFriction);
    object->setRestitution(material.bounciness);
    object->setWorldTransform(ShapeWorld(aRecord));
    // Set before AddToWorld, since creating the broadphase proxy can already ask the PairFilter
    // which entry an object belongs to.
    object->setUserPointer(entry.get());
    entry->object3d = std::move(object);
    const Transform& transform = entry->object->transform();
    // The pose at which the object was placed is kept with the entry; RebuildBody and Moved
    // refresh the same fields.
    entry->position = transform.position();
    entry->rotation = transform.rotation();
    aRecord.entry = entry.get();
    AddToWorld(*entry);
    ownEntries[slot] = std::move(entry);
}

// Replaces the record's shape, volume and offset from the collider's present description and
// scale. Returns false only when a mesh is missing or invalid, and then the record has no shape.
bool PhysicsWorld::Impl::BuildShape(ColliderRecord& aRecord) {
    Collider& collider = *aRecord.collider;
    Collider::Shape shape = collider.Describe();
    const Vector3 raw = collider.sceneObject().transform().lossyScale();
    // The sign of the scale is dropped, as extents and radii must be positive: a box of size 1 at
    // scale -2 gets a half extent of 1.
    const Vector3 scale{std::fabs(raw.x), std::fabs(raw.y), std::fabs(raw.z)};
    // The shape goes before the triangles, because a triangle mesh shape keeps a pointer to its
    // vertex array.
    aRecord.btShape.reset();
    aRecord.triangles.reset();
    aRecord.hullPlanes.clear();
    // The centre is scaled with the object: centre (0, 1, 0) at scale 2 lies 2 up.
    aRecord.offset = Vector3::Scale(shape.center, scale);
    if (aRecord.character) aRecord.offset = Vector3::Zero();
    const std::string where = "[" + collider.TypeName() + "] " + collider.sceneObject().name();

    // Bullet's triangle mesh shape is meant for objects that do not move, so under a body,
    // kinematic or not, the hull takes its place. The warning comes once per record, not at each
    // rebuild.
    if ((shape.kind == Collider::Shape::Kind::TriangleMesh) && OwnerOf(collider)) {
        if (!aRecord.warnedConvex) {
            Log::Warning(where + ": a mesh on a moving body collides as its convex hull.");
            aRecord.warnedConvex = true;
        }
        shape.kind = Collider::Shape::Kind::ConvexMesh;
    }
    switch (shape.kind) {
        case Collider::Shape::Kind::Box: {
            // Half extents have a floor of 0.001, so a box flattened to zero still has some
            // thickness.
            const btVector3 half(std::max(shape.size.x * scale.x * 0.5f, 0.001f),
                                 std::max(shape.size.y * scale.y * 0.5f, 0.001f),
                                 std::max(shape.size.z * scale.z * 0.5f, 0.001f));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(0.04f, half.minAxis() == 0 ? 0.04f : half[half.minAxis()] * 0.2f));
            // Three half extents multiplied make an eighth of the box: 1, 0.5 and 0.5 give 0.25,
            // times 8 is 2. RebuildBody uses volumes to weigh the parts.
            aRecord.volume = 8.0f * half.x() * half.y() * half.z();
            aRecord.btShape = std::move(box);
            break;
        }
        case Collider::Shape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 3, 2) becomes 1.5.
            const float radius = std::max(shape.radius * std::max({scale.x, scale.y, scale.z}), 0.001f);
            aRecord.btShape = std::make_unique<btSphereShape>(radius);
            aRecord.volume = 4.0f / 3.0f * SIMD_PI * radius * radius * radius;
            break;
        }
        case Collider::Shape::Kind::Capsule: {
            // A character's capsule stands along y and ignores the object's scale. For others the
            // height follows the chosen axis, and the radius the larger of the two remaining ones.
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
            // The height includes both round ends, while Bullet wants only the straight part
            // between them. Height 2 with radius 0.5 leaves 1; height 0.8 leaves nothing, and the
            // capsule becomes a sphere.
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
            // The scale is baked into the vertices. A triangle mesh shape reads this vector and
            // indexData in place, so neither may change while that shape is alive.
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
                // Points inside the hull are dropped first, because the plane search below goes
                // through combinations of points and gets slow quickly as their number grows.
                hull->optimizeConvexHull();
                btAlignedObjectArray<btVector3> points;
                for (int i = 0; i < hull->getNumPoints(); ++i) points.push_back(hull->getUnscaledPoints()[i]);
                btGeometryUtil::getPlaneEquationsFromVertices(points, aRecord.hullPlanes);
                const float volume = mesh.Volume() * scale.x * scale.y * scale.z;
                const Vector3 size = Vector3::Scale(mesh.bounds().size(), scale);
                // A mesh whose computed volume is zero or negative is weighed by its bounding box
                // instead, so that it can still count towards mass and centre.
                aRecord.volume = volume > 0.0f ? volume : size.x * size.y * size.z;
                aRecord.btShape = std::move(hull);
            } else {
                aRecord.indexData.assign(mesh.indices.begin(), mesh.indices.end());
                AddBackFaces(aRecord.indexData, 0, shape.twoSided);
                aRecord.triangles = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(aRecord.indexData.size() / 3), aRecord.indexData.data(),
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
    // Leads from a shape back to its record, also when the shape is a child of a compound;
    // SideMaterial depends on it.
    aRecord.btShape->setUserPointer(&aRecord);
    return true;
}

// Makes a new btRigidBody from the parts and the settings of the component. Parts must already
// have their shapes, which is why ProcessDirty attaches the records first. Velocity and sleep are
// taken from the component, so they carry over to the new body.
void PhysicsWorld::Impl::RebuildBody(PhysicsEntry& aEntry) {
    Rigidbody& body = *aEntry.body;
    SceneObject& object = body.sceneObject();
    RemoveFromWorld(aEntry);
    // Order of registration, not of attaching, decides the child numbers and which part supplies
    // the body's own material, so a rebuild gives the same result.
    std::sort(aEntry.parts.begin(), aEntry.parts.end(),
              [](const ColliderRecord* aA, const ColliderRecord* aB) { return aA->serial < aB->serial; });

    const btTransform pose = PoseOf(object);
    const btTransform toLocal = pose.inverse();
    aEntry.partPlacement.clear();
    aEntry.partSignature.clear();
    float volume = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (ColliderRecord* part : aEntry.parts) {
        // Placement of the part relative to the body. This list and the signatures run parallel to
        // parts, index by index.
        const btTransform placement = toLocal * ShapeWorld(*part);
        aEntry.partPlacement.push_back(placement);
        aEntry.partSignature.push_back(ChainSignature(part->collider->sceneObject(), object));
        volume += part->volume;
        weighted += placement.getOrigin() * part->volume;
    }
    if (body.pCenterSet) {
        aEntry.com = ToBt(body.pCenterOfMass);
    } else {
        // Parts count by volume: volumes 1 and 3 at x = 0 and x = 4 put the centre at x = 3.
        // Without volume the centre is the body's origin.
        aEntry.com = volume > 0.0f ? weighted / volume : btVector3(0, 0, 0);
        body.pCenterOfMass = FromBt(aEntry.com);
    }
    // A density replaces the set mass, but only if there is volume; otherwise the mass would
    // become zero.
    if (body.pDensity > 0.0f && volume > 0.0f) body.pMass = body.pDensity * volume;

    // One collider on the body's own object, centred on the centre of mass, is simulated as it
    // is; anything else becomes a compound of the parts.
    const bool direct = aEntry.parts.size() == 1 && &aEntry.parts[0]->collider->sceneObject() == &object &&
                        aEntry.partPlacement[0].getOrigin() == aEntry.com;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = direct ? aEntry.parts[0]->btShape.get() : nullptr;
    if (!direct) {
        // Bullet's tree over the children is switched on from five parts; up to four are simply
        // gone through.
        compound = std::make_unique<btCompoundShape>(aEntry.parts.size() > 4);
        // Bullet takes a body's origin as its centre of mass, so the children shift back by the
        // centre and the start transform below shifts forward by it. The colliders stay where they
        // are in the world.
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
            // A body without colliders has no extent to work with, so it gets the inertia of a
            // solid cube with side 1: mass 6 gives 1 about each axis.
            inertia = btVector3(mass, mass, mass) / 6.0f;
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose * btTransform(btQuaternion::getIdentity(), aEntry.com);
    info.m_linearSleepingThreshold = body.pSleepLinear;
    info.m_angularSleepingThreshold = body.pSleepAngular;
    if (!aEntry.parts.empty()) {
        const PhysicsMaterial& material = aEntry.parts.front()->collider->materialOrDefault();
        info.m_friction = material.dynamicFriction;
        info.m_restitution = material.bounciness;
    }
    auto rigid = std::make_unique<btRigidBody>(info);
    // The existing flags are kept, since Bullet has marked a body of mass zero as static in its
    // constructor.
    int flags = rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.pKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->setLinearVelocity(ToBt(body.pVelocity));
        rigid->setAngularVelocity(ToBt(body.pAngularVelocity));
        if (body.pNeverSleeps) rigid->setActivationState(DISABLE_DEACTIVATION);
        else if (body.pSleeping) rigid->setActivationState(ISLAND_SLEEPING);
    }
    rigid->setCollisionFlags(flags);
    rigid->setInterpolationWorldTransform(info.m_startWorldTransform);
    const std::uint32_t c = body.pConstraints;
    using namespace RigidbodyConstraints;
    // A factor of 0 blocks an axis: with only FreezePositionY set, the linear factor is (1, 0, 1).
    rigid->setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rigid->setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // Has to be set before AddToWorld, because Bullet gives a dynamic body the world's gravity on
    // adding unless this flag is there.
    if (!body.pUseGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setUserPointer(&aEntry);
    // The old rigid body is destroyed here, before the next line frees the compound it may point
    // to.
    aEntry.object3d = std::move(rigid);
    aEntry.compound = std::move(compound);
    aEntry.object = &object;
    aEntry.position = object.transform().position();
    aEntry.rotation = object.transform().rotation();
    AddToWorld(aEntry);
    if (!body.pUseGravity) aEntry.rigid()->setGravity(btVector3(0, 0, 0));
    aEntry.rebuild = false;
}

// Merges the meshes of the batch's runs into one static triangle mesh in world space. The batch
// object therefore keeps the identity transform.
void PhysicsWorld::Impl::RebuildBatch(PhysicsEntry& aBatch) {
    // Taken down from user to used: world, object, shape, vertex array, and only then the data
    // they read.
    RemoveFromWorld(aBatch);
    aBatch.object3d.reset();
    aBatch.meshShape.reset();
    aBatch.triangles.reset();
    aBatch.vertexData.clear();
    aBatch.indexData.clear();
    std::vector<std::pair<int, ColliderRecord*>> runs;
    // The old list is taken out so that it can be filled again with new starting numbers while it
    // is read.
    runs.swap(aBatch.runs);
    int triangle = 0;
    for (auto& [unused, record] : runs) {
        const TriangleMesh& mesh = *record->shape.mesh;
        const Matrix4x4 toWorld = record->collider->sceneObject().transform().localToWorldMatrix();
        // Indices of each mesh count from its own first vertex, so they are moved up: after a mesh
        // of 100 vertices, index 5 becomes 105.
        const int base = static_cast<int>(aBatch.vertexData.size() / 3);
        for (const Vector3& vertex : mesh.vertices) {
            const Vector3 placed = toWorld.MultiplyPoint(vertex);
            aBatch.vertexData.insert(aBatch.vertexData.end(), {placed.x, placed.y, placed.z});
        }
        const std::size_t first = aBatch.indexData.size();
        for (const std::uint32_t index : mesh.indices)
            aBatch.indexData.push_back(base + static_cast<int>(index));
        AddBackFaces(aBatch.indexData, first, record->shape.twoSided);
        // Each run stores the number of its first triangle. A mesh of 12 triangles followed by a
        // two-sided one of 10 gives starts 0 and 12, and 32 triangles in total.
        aBatch.runs.emplace_back(triangle, record);
        triangle += static_cast<int>((aBatch.indexData.size() - first) / 3);
    }
    aBatch.rebuild = false;
    // With no triangles there is no object, and the batch stays out of the world.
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
    // BuildStaticGeometry groups by layer and material, so the first collider can speak for the
    // whole batch.
    const PhysicsMaterial& material = aBatch.runs.front().second->collider->materialOrDefault();
    object->setFriction(material.dynamicFriction);
    object->setRestitution(material.bounciness);
    object->setUserPointer(&aBatch);
    aBatch.object3d = std::move(object);
    aBatch.object = &aBatch.runs.front().second->collider->sceneObject();
    AddToWorld(aBatch);
    aBatch.layer = aBatch.object->layer();
}

// Records come first and bodies second, so a body with many changed colliders is rebuilt once.
// Batches come last, because Detach in the first loop may have marked some of them.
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
        // RebuildBatch has already taken an emptied batch out of the world, so it can be destroyed
        // here.
        std::erase_if(batches, [](const auto& aBatch) { return aBatch->runs.empty(); });
    }
}

}  // namespace platform
