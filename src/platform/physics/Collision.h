#pragma once
// What physics events and queries report.
#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vector3 point;
    // Points away from the other collider, towards the receiver.
    Vector3 normal;
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A new contact between the receiver's body (or static collider) and another one, delivered once
// per pair of bodies when they start touching, after the step that made the contact.
struct Collision {
    Collider* collider = nullptr;        // the other side's collider of the first contact
    Rigidbody* rigidbody = nullptr;      // the other side's body, nullptr for a static collider
    SceneObject* sceneObject = nullptr;  // the other collider's object
    // Velocity of the other side relative to the receiver, before the step solved the contact.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  // at least one
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;      // the collider's body, nullptr for a static collider
    SceneObject* sceneObject = nullptr;  // the collider's own object (not the body's)
    int triangleIndex = -1;              // for mesh colliders
};

}  // namespace platform
