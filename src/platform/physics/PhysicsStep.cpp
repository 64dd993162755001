// One step's work around the simulation: placements in, forces, placements out, events.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Carries state between scene objects and Bullet around a simulation step. SyncPlacements takes
// changed transforms in, ApplyForces turns queued forces into velocities, WriteBack puts simulated
// placements onto the objects, and DeliverEvents reports pairs that have begun to touch. Entries
// remember the last position, rotation and change count, so that WriteBack's own writes are not
// taken for outside moves by the next sync. Events rest on a similar memory: the sorted pair keys
// of one step are compared with those of the step before.
constexpr float kCollisionTouch = 0.01f;  // contact points this close count as touching

// A placement that is not a number is not taken into the simulation (it would break the broad
// phase); the shape stays where it was.
bool PlacementRefused(const SceneObject& aObject, Vector3 aPosition, Quaternion aRotation) {
    if (Finite(aPosition) && Finite(aRotation)) return false;
    Log::Error("[PhysicsWorld] " + aObject.name() +
               " has a placement that is not a number: its collider stays where it was.");
    return true;
}

}  // namespace

// ---- placement ------------------------------------------------------------------------------

btTransform PhysicsWorld::Impl::ShapeWorld(const ColliderRecord& aRecord) const {
    // Gives the placement the scene asks for. A character's capsule stays upright whatever its
    // object's rotation. For other colliders the offset turns with the object: at (5, 0, 0),
    // turned half a circle about y, an offset of (1, 0, 0) lands at (4, 0, 0).
    const Collider& collider = *aRecord.collider;
    if (aRecord.character) {
        return btTransform(btQuaternion::getIdentity(), ToBt(aRecord.character->WorldCenter()));
    }
    const btTransform pose = PoseOf(collider.sceneObject());
    return pose * btTransform(btQuaternion::getIdentity(), ToBt(aRecord.offset));
}

btTransform PhysicsWorld::Impl::ShapeTransform(const ColliderRecord& aRecord) const {
    // Reads where Bullet has the shape now, while ShapeWorld derives its place from the scene. The
    // record must have an entry. For a compound, the part number has to match the child's index.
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
        // The change count spares reading and comparing the world placement of objects nobody
        // touched.
        const bool still = entry.placed && transform.changeCount() == entry.changes;
        // A compound is looked at even when its body is still, because parts on child objects can
        // move on their own.
        if (still && !(entry.compound && !entry.parts.empty()) && entry.object->layer() == entry.layer)
            continue;
        const Vector3 position = still ? entry.position : transform.position();
        const Quaternion rotation = still ? entry.rotation : transform.rotation();
        // Stored before the placement is judged, so a body's refused placement is not tried and
        // logged again until its transform changes once more.
        entry.changes = transform.changeCount();
        entry.placed = true;
        btRigidBody& rigid = *entry.rigid();
        // A raised change count alone does not disturb the body; the values must differ too.
        // Setting an object to the place it already has leaves a sleeping body asleep.
        if (!still && (!(position == entry.position) || !(rotation == entry.rotation)) &&
            !PlacementRefused(*entry.object, position, rotation)) {
            // Bullet places a body by its centre of mass. An unrotated object at (0, 10, 0) with
            // com (0, -1, 0) gives a rigid body at (0, 9, 0); WriteBack applies the opposite
            // shift.
            const btTransform place = btTransform(ToBt(rotation), ToBt(position)) *
                                      btTransform(btQuaternion::getIdentity(), entry.com);
            rigid.setWorldTransform(place);
            // A moved dynamic body must not be interpolated from its old place. A kinematic one
            // keeps its old interpolation transform, since Bullet derives its velocity from the
            // difference between the two.
            if (!entry.body->pKinematic) {
                rigid.setInterpolationWorldTransform(place);
                rigid.activate(true);
            }
            entry.position = position;
            entry.rotation = rotation;
            // Refreshes the broad phase box of a body that is not active, so that it can be found
            // at its new place right away.
            if (!rigid.isActive()) dynamics->updateSingleAabb(&rigid);
            if (entry.body->pKinematic) WakeAround(rigid);
        }
        // Parts on child objects follow them (a turret turning on its hull).
        if (entry.compound && !entry.parts.empty()) {
            const btTransform toLocal = btTransform(ToBt(rotation), ToBt(position)).inverse();
            // Children of the compound are placed relative to the centre of mass, whereas toLocal
            // leads to the object's origin; this shift closes the gap.
            const btTransform shift(btQuaternion::getIdentity(), -entry.com);
            for (std::size_t i = 0; i < entry.parts.size(); ++i) {
                ColliderRecord& part = *entry.parts[i];
                // A part on the body's own object cannot move relative to it.
                if (&part.collider->sceneObject() == entry.object) continue;
                // Only a change of the local placements between the part and the body moves the
                // part (the world round trip has rounding that would keep the body awake).
                const std::uint64_t signature = ChainSignature(part.collider->sceneObject(), *entry.object);
                if (signature == entry.partSignature[i]) continue;
                entry.partSignature[i] = signature;
                const btTransform placement = toLocal * ShapeWorld(part);
                // Stored relative to the object's origin, without the centre of mass shift that
                // the compound's child gets.
                entry.partPlacement[i] = placement;
                // Parts and compound children share the index i, so both lists must keep the same
                // order. The last argument has Bullet recompute the compound's bounds.
                entry.compound->updateChildTransform(static_cast<int>(i), shift * placement, true);
                rigid.activate(true);
            }
        }
        // Bullet takes an object's collision filter when it is added, so a new layer means taking
        // the body out and adding it again.
        if (entry.object->layer() != entry.layer) {
            RemoveFromWorld(entry);
            AddToWorld(entry);
        }
    }
    // These entries have no rigid body to drive; their object is placed straight from the first
    // part, with ShapeWorld covering characters as well.
    for (auto& holder : ownEntries) {
        if (!holder) continue;
        PhysicsEntry& entry = *holder;
        const Transform& transform = entry.object->transform();
        if (entry.placed && transform.changeCount() == entry.changes && entry.object->layer() == entry.layer)
            continue;
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        entry.changes = transform.changeCount();
        entry.placed = true;
        if ((!(position == entry.position) || !(rotation == entry.rotation)) &&
            !PlacementRefused(*entry.object, position, rotation)) {
            // Has to come before the move: afterwards the object's surroundings are those of the
            // new place, and whatever leaned on it at the old one would be missed.
            WakeAround(*entry.object3d);  // what rested on it where it was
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

// Folds the queued forces of a body into its velocity, applies drag and empties the queues. It has
// to run before the simulation, which then moves the body with the result.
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
        // A sleeping body with nothing queued is left alone, and a kinematic one is not pushed by
        // forces.
        if (!body.pKinematic && (queued || rigid.isActive())) {
            btVector3 velocity = rigid.getLinearVelocity();
            btVector3 spin = rigid.getAngularVelocity();
            if (queued) {
                // A mass of zero or less makes force and impulse ineffective instead of dividing
                // by zero; acceleration and velocity change still work.
                const float inverseMass = body.pMass > 0.0f ? 1.0f / body.pMass : 0.0f;
                // Force and acceleration act over the step, impulse and velocity change at once.
                // With a step of 0.02 and mass 2, a force of 10 adds 0.1, an acceleration of 5
                // adds 0.1, an impulse of 4 adds 2, and a velocity change of 1 adds 1.
                const btVector3 linear =
                    ToBt(body.pForce * (aStep * inverseMass) + body.pAcceleration * aStep +
                         body.pImpulse * inverseMass + body.pVelocityChange);
                // Torque and angular impulse go through the inverse inertia tensor, the angular
                // counterpart of dividing by mass; the other two are independent of inertia.
                const btVector3 angular =
                    rigid.getInvInertiaTensorWorld() * ToBt(body.pTorque * aStep + body.pAngularImpulse) +
                    ToBt(body.pAngularAcceleration * aStep + body.pAngularVelocityChange);
                // The factors scale the change per axis, so an axis with factor 0 gains nothing
                // from the queues.
                velocity += linear * rigid.getLinearFactor();
                spin += angular * rigid.getAngularFactor();
                // Without waking, a sleeping body would hold the new velocity but not move.
                rigid.activate(true);
            }
            // Drag also slows what was added just now. A drag of 0.5 at a step of 0.02 keeps 0.99
            // of the velocity; a drag of 60 would give -0.2, and the clamp stops the body instead
            // of reversing it.
            velocity *= std::max(0.0f, 1.0f - body.pDrag * aStep);
            spin *= std::max(0.0f, 1.0f - body.pAngularDrag * aStep);
            rigid.setLinearVelocity(velocity);
            rigid.setAngularVelocity(spin);
        }
        // Cleared for kinematic bodies too, so forces queued on them are dropped and do not burst
        // out if the body later becomes dynamic.
        body.pForce = body.pAcceleration = body.pImpulse = body.pVelocityChange = zero;
        body.pTorque = body.pAngularAcceleration = body.pAngularImpulse = body.pAngularVelocityChange = zero;
        // Taken before the solver changes the velocity. VelocityOf hands it to collision events,
        // which should tell how fast the bodies met and not how they bounced.
        entry.stepVelocity = FromBt(rigid.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    // Bodies nested in bodies (a ragdoll's limbs) are placed after the bodies above them, so a
    // parent's move does not carry its children away from where the simulation put them.
    std::vector<std::pair<int, PhysicsEntry*>> moving;
    for (auto& holder : bodies) {
        if (!holder) continue;
        PhysicsEntry& entry = *holder;
        Rigidbody& body = *entry.body;
        btRigidBody& rigid = *entry.rigid();
        body.pVelocity = FromBt(rigid.getLinearVelocity());
        body.pAngularVelocity = FromBt(rigid.getAngularVelocity());
        body.pSleeping = !body.pKinematic && !rigid.isActive();
        // The entry still has the placement from before this step, because the second loop updates
        // it only later. Moving these two lines behind that loop would make previous and current
        // equal.
        body.pPreviousPosition = entry.position;
        body.pPreviousRotation = entry.rotation;
        body.pHasSteps = true;
        // Kinematic bodies are placed by their objects, and sleeping ones have not moved.
        if (body.pKinematic || !rigid.isActive()) continue;
        int depth = 0;
        for (const SceneObject* up = entry.object->parent(); up; up = up->parent()) ++depth;
        moving.emplace_back(depth, &entry);
    }
    // Sorting by the number of ancestors puts a body at depth 1 before one at depth 2, even when
    // another plain object lies between them.
    std::stable_sort(moving.begin(), moving.end(),
                     [](const auto& aA, const auto& aB) { return aA.first < aB.first; });
    for (const auto& [depth, entry] : moving) {
        // Goes from the centre of mass back to the object's origin, undoing the shift
        // SyncPlacements put in.
        const btTransform place =
            entry->rigid()->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -entry->com);
        const Vector3 position = FromBt(place.getOrigin());
        const Quaternion rotation = FromBt(place.getRotation());
        // Only a body that moved is written (a write marks the object's subtree as changed).
        if (position == entry->position && rotation == entry->rotation) continue;
        Transform& transform = entry->object->transform();
        transform.SetPositionAndRotation(position, rotation);
        // The placement is read back instead of reusing the computed one, as passing through
        // parent transforms can round it. With the count stored as well, the next sync sees no
        // change and leaves the body alone.
        entry->position = transform.position();
        entry->rotation = transform.rotation();
        entry->changes = transform.changeCount();
    }
}

// ---- events ---------------------------------------------------------------------------------

ColliderRecord* PhysicsWorld::Impl::PartOf(const PhysicsEntry& aEntry, int aIndex) const {
    // Runs are ordered by their first triangle. With runs starting at 0, 12 and 40, index 12 finds
    // the run at 40 and steps back to 12, and index 11 steps back to 0. An index of -1 stays on
    // the first run.
    if (aEntry.kind == EntryKind::Batch) {
        if (aEntry.runs.empty()) return nullptr;
        auto run = std::upper_bound(aEntry.runs.begin(), aEntry.runs.end(), aIndex,
                                    [](int aTriangle, const auto& aRun) { return aTriangle < aRun.first; });
        if (run != aEntry.runs.begin()) --run;
        return run->second;
    }
    if (aEntry.parts.empty()) return nullptr;
    if (aEntry.kind == EntryKind::Body) {
        // For a body the index is the compound's child number, which is also the position in
        // parts.
        if (aIndex >= 0 && aIndex < static_cast<int>(aEntry.parts.size()))
            return aEntry.parts[static_cast<std::size_t>(aIndex)];
        // A body with a single shape may come without a usable index. With several parts the
        // caller gets null instead of an arbitrary collider.
        return aEntry.parts.size() == 1 ? aEntry.parts.front() : nullptr;
    }
    return aEntry.parts.front();
}

// Decides whether two entries may interact. Only aA's row of the layer masks is read, so the
// answer is independent of the order only while the masks are symmetric.
bool PhysicsWorld::Impl::PairWanted(const PhysicsEntry& aA, const PhysicsEntry& aB) const {
    if (!(layerMasks[aA.layer] & (1u << aB.layer))) return false;
    if (!IsMoving(aA) && !IsMoving(aB)) return false;
    // Triggers have their own entries but can share a body with solid parts, and those must not
    // set each other off.
    if (aA.body && aA.body == aB.body) return false;  // parts of one body
    const bool triggerA = aA.kind == EntryKind::Trigger;
    const bool triggerB = aB.kind == EntryKind::Trigger;
    if (triggerA && triggerB) return false;
    // A trigger needs only one moving side, so a kinematic body can enter it.
    if (triggerA || triggerB) return true;
    // Solid pairs need a dynamic side, since two kinematic bodies could not push each other.
    return IsDynamic(aA) || IsDynamic(aB);
}

bool PhysicsWorld::Impl::CharacterIgnores(const PhysicsEntry& aCharacter, const PhysicsEntry& aOther) const {
    // The capsule passes through triggers; they report it but do not stop it.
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
    // A trigger has no velocity of its own and borrows that of its body. Entries that match none
    // of these cases count as standing still.
    if (aEntry.kind == EntryKind::Trigger && aEntry.body) return aEntry.body->velocity();
    return {};
}

namespace {

SceneObject& ReceiverOf(Collider& aCollider) {
    Rigidbody* body = aCollider.attachedRigidbody();
    return body ? body->sceneObject() : aCollider.sceneObject();
}

// Packs two serials so that sorting goes by the first and then the second: 3 and 7 give 3 * 2^32 +
// 7. The pair (7, 3) gives another key, so callers must order the serials first.
std::uint64_t Key(std::uint32_t aLow, std::uint32_t aHigh) {
    return (static_cast<std::uint64_t>(aLow) << 32) | aHigh;
}

// Whether the collider's object or the body it belongs to may receive the event.
bool Receives(const ColliderRecord& aRecord, std::uint8_t aEvent) {
    // Checked while gathering, before a contact is stored. A pair without a receiver therefore
    // leaves no key behind, and if a receiver is added while the two still touch, the event comes
    // then.
    const SceneObject& own = aRecord.collider->sceneObject();
    if (own.MayReceive(aEvent)) return true;
    const Rigidbody* body = aRecord.body;  // the body it belongs to, as last taken in
    return body && &body->sceneObject() != &own && body->sceneObject().MayReceive(aEvent);
}

}  // namespace

// Contacts of this step, gathered without allocating once the buffers have grown: pairs are
// sorted by key and compared with the last step's sorted keys. A pair none of whose objects has a
// component that receives the event costs nothing beyond the check.
void PhysicsWorld::Impl::DeliverEvents() {
    // Works in stages: gather contacts, sort, pick out the new pairs, and only then call the
    // receivers.
    EventBuffers& buffers = events;
    buffers.triggers.clear();
    buffers.touches.clear();
    // Numbers the contacts as they are found. std::sort does not keep equal keys in order, so this
    // number settles which contact of a pair comes first.
    std::uint32_t order = 0;

    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        PhysicsEntry* a = EntryOf(manifold->getBody0());
        PhysicsEntry* b = EntryOf(manifold->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->kind == EntryKind::Trigger || b->kind == EntryKind::Trigger;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points that are still slightly apart. A gap of 0.005 counts as touching
            // for solid shapes, but a trigger must really be reached.
            if (point.getDistance() > (trigger ? 0.0f : kCollisionTouch)) continue;
            ColliderRecord* partA = PartOf(*a, point.m_index0);
            ColliderRecord* partB = PartOf(*b, point.m_index1);
            if (!partA || !partB) continue;
            if (trigger) {
                if (!Receives(*partA, SceneObject::kTriggerEvent) &&
                    !Receives(*partB, SceneObject::kTriggerEvent))
                    continue;
                ColliderRecord* inside = a->kind == EntryKind::Trigger ? partA : partB;
                ColliderRecord* entering = inside == partA ? partB : partA;
                // Trigger pairs are keyed by collider serials, so two parts of one body enter
                // separately. Solid contacts below are keyed by entry, giving one collision per
                // pair of bodies.
                const auto [low, high] = std::minmax(inside->serial, entering->serial);
                buffers.triggers.push_back({Key(low, high), order++, inside, entering});
                continue;
            }
            if (!Receives(*partA, SceneObject::kCollisionEvent) &&
                !Receives(*partB, SceneObject::kCollisionEvent))
                continue;
            // Bullet may list the two bodies in either order from step to step. Putting the lower
            // serial first keeps the key and the meaning of the normal stable.
            const bool swap = a->serial > b->serial;
            PhysicsEntry* first = swap ? b : a;
            PhysicsEntry* second = swap ? a : b;
            ContactPoint contact;
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0.
            const Vector3 towardsA = FromBt(point.m_normalWorldOnB);
            // The stored normal points towards the first entry, so it is turned round when that is
            // b.
            contact.normal = swap ? -towardsA : towardsA;
            contact.separation = point.getDistance();
            contact.thisCollider = (swap ? partB : partA)->collider;
            contact.otherCollider = (swap ? partA : partB)->collider;
            buffers.touches.push_back({Key(first->serial, second->serial), order++, first, second, contact});
        }
    }
    const auto byKey = [](const auto& aLeft, const auto& aRight) {
        return aLeft.key != aRight.key ? aLeft.key < aRight.key : aLeft.order < aRight.order;
    };
    std::sort(buffers.triggers.begin(), buffers.triggers.end(), byKey);
    std::sort(buffers.touches.begin(), buffers.touches.end(), byKey);

    // New trigger pairs (the first contact of each pair names its colliders).
    buffers.triggerKeys.clear();
    buffers.newTriggers.clear();
    std::size_t previous = 0;
    for (std::size_t i = 0; i < buffers.triggers.size(); ++i) {
        const EventBuffers::TriggerContact& contact = buffers.triggers[i];
        // Equal keys are adjacent after sorting, so comparing with the last stored key is enough
        // to drop repeats.
        if (!buffers.triggerKeys.empty() && buffers.triggerKeys.back() == contact.key) continue;
        buffers.triggerKeys.push_back(contact.key);
        // Both lists are sorted, so one walk through each is enough and previous never goes back.
        // With last keys 3 and 8 and current keys 3 and 5, only 5 is new.
        while (previous < buffers.lastTriggerKeys.size() && buffers.lastTriggerKeys[previous] < contact.key)
            ++previous;
        if (previous < buffers.lastTriggerKeys.size() && buffers.lastTriggerKeys[previous] == contact.key)
            continue;
        buffers.newTriggers.push_back({contact.inside->collider, contact.entering->collider});
    }
    // This step's keys become the last step's, and the old buffer is reused. A pair absent for a
    // single step counts as new when it returns.
    buffers.triggerKeys.swap(buffers.lastTriggerKeys);

    // New touching pairs of bodies: one collision event for each side, with up to four contacts.
    buffers.touchKeys.clear();
    buffers.collisions.clear();
    previous = 0;
    for (std::size_t i = 0; i < buffers.touches.size();) {
        const std::uint64_t key = buffers.touches[i].key;
        // Finds the end of the contacts that share this key; i to end is one pair of bodies.
        std::size_t end = i;
        while (end < buffers.touches.size() && buffers.touches[end].key == key) ++end;
        buffers.touchKeys.push_back(key);
        while (previous < buffers.lastTouchKeys.size() && buffers.lastTouchKeys[previous] < key) ++previous;
        const bool known = previous < buffers.lastTouchKeys.size() && buffers.lastTouchKeys[previous] == key;
        if (!known) {
            const EventBuffers::TouchContact& head = buffers.touches[i];
            const Vector3 velocityA = VelocityOf(*head.first);
            const Vector3 velocityB = VelocityOf(*head.second);
            // A pair with six contacts reports the first four in the order they were gathered.
            const std::size_t count = std::min<std::size_t>(end - i, 4);
            for (int side = 0; side < 2; ++side) {
                CollisionSide event;
                Collision& collision = event.collision;
                for (std::size_t c = i; c < i + count; ++c) {
                    // Works on a copy, since the stored contact is written from the first entry's
                    // side and the second side needs its normal and colliders reversed.
                    ContactPoint mine = buffers.touches[c].contact;
                    if (side == 1) {
                        mine.normal = -mine.normal;
                        std::swap(mine.thisCollider, mine.otherCollider);
                    }
                    collision.contacts.push_back(mine);
                }
                // A run has at least one contact, so front exists; that first contact names the
                // colliders for the whole event.
                Collider& self = *collision.contacts.front().thisCollider;
                Collider& other = *collision.contacts.front().otherCollider;
                collision.collider = &other;
                collision.rigidbody = other.attachedRigidbody();
                collision.sceneObject = &other.sceneObject();
                // The velocity of the other side as seen from the receiver. If A moves at 5 along
                // x and B stands still, A is told -5 and B is told 5.
                collision.relativeVelocity = side == 0 ? velocityB - velocityA : velocityA - velocityB;
                event.receiver = &ReceiverOf(self);
                event.self = self;
                event.other = other;
                buffers.collisions.push_back(std::move(event));
            }
        }
        i = end;
    }
    buffers.touchKeys.swap(buffers.lastTouchKeys);

    for (CollisionSide& event : buffers.collisions) {
        // An earlier handler may have destroyed any of these objects, so the references are tested
        // again just before sending.
        if (!event.receiver || !event.self || !event.other) continue;
        if (!event.receiver->activeInHierarchy()) continue;
        event.receiver->SendCollision(event.collision);
    }
    for (const TriggerEvent& event : buffers.newTriggers) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? event.trigger.Get() : event.other.Get();
            Collider* other = side == 0 ? event.other.Get() : event.trigger.Get();
            // Once either collider is gone, the other side has nothing to be told about either.
            if (!self || !other) break;
            // Both receivers are looked up and held as references before anything is sent, because
            // the first handler may destroy the collider they are reached through.
            Ref<SceneObject> own(&self->sceneObject());
            Ref<SceneObject> body(&ReceiverOf(*self));
            if (own && own->activeInHierarchy()) own->SendTriggerEnter(*other);
            // The body's object is told as well, but not twice when it is the collider's own
            // object. Both colliders are tested again because the call above may have removed one.
            if (body && body.Get() != own.Get() && body->activeInHierarchy() && event.other && event.trigger)
                body->SendTriggerEnter(*other);
        }
    }
}

}  // namespace platform
