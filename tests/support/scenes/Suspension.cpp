/*
 * Holds a body up on rays cast down from its wheel points, then adds drive and turning. The forces
 * are multiplied by the mass, so the tuning values work as accelerations.
 */
#include "scenes/Suspension.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace scenes {

using namespace platform;

void Suspension::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    const Transform& place = transform();
    const Vector3 down = -place.up();
    for (const Vector3 wheel : wheels) {
        const Vector3 origin = place.TransformPoint(wheel);
        RaycastHit hit;
        if (!Physics::Raycast(origin, down, hit, length, groundMask, &sceneObject())) continue;
        const float closing = Vector3::Dot(body->GetPointVelocity(origin), down);
        // The spring grows with compression, and the damper resists a wheel point that moves
        // towards the ground and eases off as it rises.
        const float push = spring * (length - hit.distance) + damper * closing;
        body->AddForceAtPosition(-down * (push * body->mass() * weightShare), origin);
    }
    if (drive != 0.0f) body->AddRelativeForce({0, 0, drive * body->mass()});
    if (turn != 0.0f) body->AddRelativeTorque({0, turn * body->mass(), 0});
}

}  // namespace scenes
