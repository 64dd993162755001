/*
 * Runs one Bullet world for a scene and keeps the scene's components registered with it.
 * Registering or changing a component mostly edits slots and sets dirty flags; the Bullet objects
 * follow later in ProcessDirty, reached through Step, SyncTransforms or BuildStaticGeometry. A
 * component keeps its slot number until it is removed, and freed slots are used again. Pairs pass
 * the PairWanted test twice, in the broadphase filter and in the dispatcher, and contact points
 * get friction and bounce from the materials of both sides.
 */
#include "platform/physics/PhysicsWorld.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// The newest world is the current one. Each world remembers the one before it in pPrevious and
// puts it back when destroyed.
PhysicsWorld* PhysicsWorld::pCurrent = nullptr;

namespace {

// Looks up the surface of a contact side: the child shape knows its collider; triangles of a
// merged batch are found through their object.
const PhysicsMaterial& SideMaterial(const btCollisionObjectWrapper* aSide, int aIndex) {
    if (const auto* record = static_cast<const ColliderRecord*>(aSide->getCollisionShape()->getUserPointer()))
        return record->collider->materialOrDefault();
    if (const PhysicsEntry* entry = EntryOf(aSide->getCollisionObject())) {
        if (entry->kind == EntryKind::Batch && !entry->runs.empty()) {
            // All colliders of a batch share one material, so the first run answers for every
            // triangle.
            return entry->runs.front().second->collider->materialOrDefault();
        }
        if (!entry->parts.empty()) {
            // For a mesh with an object of its own the index is a triangle number, not a part:
            // triangle 57 of a single part falls back to part 0.
            const int index = aIndex >= 0 && aIndex < static_cast<int>(entry->parts.size()) ? aIndex : 0;
            return entry->parts[static_cast<std::size_t>(index)]->collider->materialOrDefault();
        }
    }
    if (const PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) return world->defaultMaterial();
    return DefaultPhysicsMaterial();
}

// Bullet calls this when a contact point is added and one of the objects has the custom material
// flag. It replaces the friction and restitution Bullet worked out from the objects, so that each
// material's combine mode counts.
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

// Pairs are made only where the collision matrix and the kinds allow it.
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
    // Only active objects get new boxes in a step, which spares the static ones. Whatever must be
    // found at its new place before the next step needs its box updated by hand, as in Moved.
    dynamics->setForceUpdateAllAabbs(false);
    pairFilter = std::make_unique<PairFilter>(*this);
    // Bullet keeps only the pointer, so the filter is stored in Impl. It takes the place of
    // Bullet's own test of group and mask.
    dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    for (std::uint32_t& mask : layerMasks) mask = 0xffffffffu;
    // This callback is one global for the whole process, so several worlds share it; SideMaterial
    // therefore asks for the current world.
    gContactAddedCallback = &CombineMaterials;
}

bool FilteredDispatcher::needsCollision(const btCollisionObject* aA, const btCollisionObject* aB) {
    // If neither side is active nothing can change between them, as with a sleeping body on static
    // ground. The pair is tested again below because it may have been made before a change.
    if (!aA->isActive() && !aB->isActive()) return false;
    const PhysicsEntry* a = EntryOf(aA);
    const PhysicsEntry* b = EntryOf(aB);
    return a && b && pImpl.PairWanted(*a, *b);
}

PhysicsWorld::Impl::~Impl() {
    // Constraints are dropped before the bodies they connect, and the objects leave while the
    // Bullet world still exists.
    for (auto& joint : joints)
        if (joint) DropConstraint(*joint);
    for (auto& batch : batches) RemoveFromWorld(*batch);
    for (auto& entry : ownEntries)
        if (entry) RemoveFromWorld(*entry);
    for (auto& entry : bodies)
        if (entry) RemoveFromWorld(*entry);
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
    // Cleared so that components which outlive this world no longer count as registered with it.
    for (auto& record : pImpl->records)
        if (record) record->collider->pWorld = nullptr;
    for (auto& body : pImpl->bodies)
        if (body) body->body->pWorld = nullptr;
    for (auto& joint : pImpl->joints)
        if (joint) joint->joint->pWorld = nullptr;
    // Torn down by hand, so that this world is still the current one while its objects are
    // removed.
    pImpl.reset();
    if (pCurrent == this) pCurrent = pPrevious;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() { return pCurrent; }

// The order matters: structure is brought up to date first, since placements, joints and forces
// need the rebuilt bodies. Joints follow the rebuild because taking a body out of the world drops
// its constraints.
void PhysicsWorld::Step(float aStep) {
    Impl& impl = *pImpl;
    impl.CheckParents();
    impl.ProcessDirty();
    impl.SyncPlacements();
    impl.SyncJoints();
    impl.ApplyForces(aStep);
    // With 0 substeps Bullet does not split or collect time: it makes one step of exactly aStep.
    impl.dynamics->stepSimulation(aStep, 0, aStep);
    ++impl.steps;
    impl.WriteBack();
    impl.DeliverEvents();
}

// Does the first part of Step without simulating, so that objects changed since the last step are
// in place for whoever asks in between.
void PhysicsWorld::SyncTransforms() {
    pImpl->CheckParents();
    pImpl->ProcessDirty();
    pImpl->SyncPlacements();
}

Vector3 PhysicsWorld::gravity() const { return FromBt(pImpl->dynamics->getGravity()); }

void PhysicsWorld::SetGravity(Vector3 aGravity) {
    pImpl->dynamics->setGravity(ToBt(aGravity));
    // Bullet passes a new world gravity only to active bodies, so sleeping ones are set here and
    // woken. Bodies not yet built get it when they are added.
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
    // The matrix stays symmetric: ignoring layers 3 and 5 clears bit 5 in mask 3 and bit 3 in mask
    // 5. Asking about one direction is therefore enough.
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
    // Layers out of range are reported as not ignored.
    if (aLayerA < 0 || aLayerA > 31 || aLayerB < 0 || aLayerB > 31) return false;
    return (pImpl->layerMasks[aLayerA] & (1u << aLayerB)) == 0;
}

// Merges static triangle meshes into one batch per layer and material: 40 walls on layer 0 and 10
// on layer 2 with the same material give two batches. Meshes already in a batch stay there unless
// they have changed, and the result counts only the batches made by this call.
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
        // Meshes that already have a static object of their own are merged too, beside the ones
        // parked just now.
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
        // Must come before the new entry is set, because it clears the entry and destroys the
        // collider's own object.
        impl.Detach(*record);
        record->entry = batch;
        // The 0 holds the place; RebuildBatch writes the real first triangle.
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
    // Serials only grow, even when a slot is used again, so they keep the order of registration.
    record->serial = impl.nextSerial++;
    impl.records[slot] = std::move(record);
    aCollider.pWorld = this;
    aCollider.pSlot = slot;
    impl.structureDirty = true;
}

void PhysicsWorld::Remove(Collider& aCollider) {
    Impl& impl = *pImpl;
    if (aCollider.pSlot >= impl.records.size() || !impl.records[aCollider.pSlot]) return;
    // The entry holds plain pointers to the record, so it has to let go before the record is
    // deleted.
    impl.Detach(*impl.records[aCollider.pSlot]);
    impl.records[aCollider.pSlot].reset();
    impl.freeRecords.push_back(aCollider.pSlot);
    aCollider.pWorld = nullptr;
    // Makes ProcessDirty rebuild a body that has lost this part.
    impl.structureDirty = true;
}

// Only marks the record, so several changes before the next pass cost one rebuild.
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
    // Colliders at or below this object may now belong to this body, so they are attached again.
    impl.MarkSubtreeDirty(aBody.sceneObject());
}

void PhysicsWorld::Remove(Rigidbody& aBody) {
    Impl& impl = *pImpl;
    if (aBody.pSlot >= impl.bodies.size() || !impl.bodies[aBody.pSlot]) return;
    PhysicsEntry& entry = *impl.bodies[aBody.pSlot];
    impl.RemoveFromWorld(entry);
    for (ColliderRecord* part : entry.parts) {
        // The entry is about to be destroyed, so the later Detach must not find it through the
        // part. Attach then looks for another owner or makes the collider static.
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

// The whole btRigidBody is made anew in the next pass, as RebuildBody reads all settings together.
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
    // A body not yet built needs nothing here: RebuildBody reads the same velocities.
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
    // Bullet does not let this replace a state that forbids deactivation, so a body with
    // pNeverSleeps stops but stays active.
    entry.rigid()->setActivationState(ISLAND_SLEEPING);
}

// Places the character's object at once instead of at the next step. Before the controller is
// attached there is nothing to move, and Attach will read the pose of that time.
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

const PhysicsMaterial& PhysicsWorld::defaultMaterial() const { return pImpl->defaultMaterial; }

void PhysicsWorld::SetDefaultMaterial(const PhysicsMaterial& aMaterial) {
    pImpl->defaultMaterial = aMaterial;
}

}  // namespace platform
