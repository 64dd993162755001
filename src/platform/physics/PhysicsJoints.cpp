// The world's side of joints: one Bullet constraint per joint while both its bodies are simulated.
#include "platform/physics/PhysicsInternal.h"

namespace platform {
namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

}  // namespace

// Reuses a freed slot before growing the list, so the slots of other joints stay valid. The new
// record starts dirty and without a constraint; SyncJoints makes it.
void PhysicsWorld::Add(Joint& aJoint) {
    Impl& impl = *pImpl;
    std::uint32_t slot;
    if (!impl.freeJoints.empty()) {
        slot = impl.freeJoints.back();
        impl.freeJoints.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(impl.joints.size());
        impl.joints.emplace_back();
    }
    impl.joints[slot] = std::make_unique<JointRecord>();
    impl.joints[slot]->joint = &aJoint;
    aJoint.pWorld = this;
    aJoint.pSlot = slot;
}

void PhysicsWorld::Remove(Joint& aJoint) {
    Impl& impl = *pImpl;
    if (aJoint.pSlot < impl.joints.size() && impl.joints[aJoint.pSlot]) {
        impl.DropConstraint(*impl.joints[aJoint.pSlot]);
        impl.joints[aJoint.pSlot].reset();
        impl.freeJoints.push_back(aJoint.pSlot);
    }
    aJoint.pWorld = nullptr;
}

// Only marks the record, so several setters in a row cost one rebuild in the next SyncJoints.
void PhysicsWorld::Changed(Joint& aJoint) {
    Impl& impl = *pImpl;
    if (aJoint.pSlot < impl.joints.size() && impl.joints[aJoint.pSlot])
        impl.joints[aJoint.pSlot]->dirty = true;
}

// Gives nullptr unless the body is registered, has an entry and that entry is in Bullet's world,
// so a constraint is not made to a body Bullet does not simulate.
PhysicsEntry* PhysicsWorld::Impl::BodyEntry(const Rigidbody* aBody) const {
    if (!aBody || !aBody->pWorld || aBody->pSlot >= bodies.size() || !bodies[aBody->pSlot]) return nullptr;
    PhysicsEntry* entry = bodies[aBody->pSlot].get();
    return entry->inWorld && entry->object3d ? entry : nullptr;
}

void PhysicsWorld::Impl::DropConstraint(JointRecord& aRecord) {
    // Bullet holds a plain pointer to the constraint, so it has to leave the world before reset
    // frees it.
    if (aRecord.constraint) dynamics->removeConstraint(aRecord.constraint.get());
    aRecord.constraint.reset();
    aRecord.a = aRecord.b = nullptr;
    if (aRecord.joint) aRecord.joint->pConnectedNow = false;
}

// Constraints refer to their bodies, so this must run before the body is removed or destroyed. The
// records stay, marked dirty, and SyncJoints reconnects them once both bodies are back.
void PhysicsWorld::Impl::DropConstraintsOf(const btRigidBody& aRigid) {
    for (auto& record : joints)
        if (record && record->constraint && (record->a == &aRigid || record->b == &aRigid)) {
            DropConstraint(*record);
            record->dirty = true;
        }
}

void PhysicsWorld::Impl::SyncJoints() {
    for (auto& holder : joints) {
        if (!holder) continue;
        JointRecord& record = *holder;
        Joint& joint = *record.joint;
        const PhysicsEntry* own = BodyEntry(joint.sceneObject().GetComponent<Rigidbody>());
        const PhysicsEntry* other = BodyEntry(joint.connectedBody());
        btRigidBody* a = own ? own->rigid() : nullptr;
        btRigidBody* b = other ? other->rigid() : nullptr;
        // A body that was rebuilt or has left shows up as a different pointer, which drops the
        // constraint just as a changed setting does.
        if (record.constraint && (record.dirty || a != record.a || b != record.b)) DropConstraint(record);
        record.dirty = false;
        // The joint waits here with pConnectedNow false, and is tried again on the next call. A
        // body tied to itself is passed over too.
        if (!a || !b || a == b) continue;
        if (!record.constraint) {
            // The rest is the bodies' placement now: one frame at the anchor, in both bodies.
            const Transform& transform = joint.sceneObject().transform();
            const btVector3 axis = ToBt((transform.rotation() * joint.axis()).Normalized());
            // Fills p and q with two unit vectors perpendicular to the axis and to each other.
            // setValue takes rows, so the three vectors become the columns of the basis, in an
            // order that keeps it right-handed.
            btVector3 p, q;
            btPlaneSpace1(axis, p, q);
            btMatrix3x3 basis;
            if (joint.kind() == Joint::Kind::Hinge)  // the hinge turns about the frame's z
                basis.setValue(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z());
            else  // the cone's twist is about the frame's x
                basis.setValue(axis.x(), p.x(), q.x(), axis.y(), p.y(), q.y(), axis.z(), p.z(), q.z());
            const btTransform frame(basis, ToBt(transform.TransformPoint(joint.anchor())));
            // Both local frames map to the same world frame, so the joint starts without error.
            // With unrotated bodies at x = 2 and x = 5 and the anchor at x = 3, the frame origins
            // are +1 and -2.
            const btTransform inA = a->getWorldTransform().inverse() * frame;
            const btTransform inB = b->getWorldTransform().inverse() * frame;
            if (joint.kind() == Joint::Kind::Hinge) {
                auto hinge = std::make_unique<btHingeConstraint>(*a, *b, inA, inB, false);
                hinge->setLimit(joint.lowLimit() * kRadians, joint.highLimit() * kRadians, 0.9f, 0.3f, 1.0f);
                record.constraint = std::move(hinge);
            } else {
                auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
                cone->setLimit(joint.swingLimit1() * kRadians, joint.swingLimit2() * kRadians,
                               joint.twistLimit() * kRadians, 0.9f, 0.3f, 1.0f);
                record.constraint = std::move(cone);
            }
            // The flag turns off collisions between the two linked bodies.
            dynamics->addConstraint(record.constraint.get(), true);
            record.a = a;
            record.b = b;
            // A sleeping body would not respond to the new constraint until something else woke
            // it.
            a->activate(true);
            b->activate(true);
        }
        joint.pConnectedNow = true;
    }
}

}  // namespace platform
