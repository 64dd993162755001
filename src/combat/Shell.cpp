/*
 * Flies a shell as a physics body and watches it with a ray. InitializeSpecific builds the body
 * and launches it; FixedUpdate derives the direction from the distance actually covered, and Fly
 * casts along that direction to find the landing. Destroy ends the flight on impact or when the
 * lifetime runs out, but only an impact makes an explosion.
 */
#include "combat/Shell.h"

#include <cmath>

#include "combat/AreaDamageManager.h"
#include "combat/Bomb.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "combat/ProjectileTrail.h"
#include "data/Data.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "services/TransformExtensions.h"

using platform::Quaternion;
using platform::Rigidbody;
using platform::Vector3;

void Shell::InitializeSpecific() {
    layerMask = ProjectileManager::projectileLayerMask;
    // Moves the start one unit along the shot before the collider exists, clear of the muzzle.
    transform().Translate(projectileData.direction, platform::Space::World);
    sceneObject().AddComponent<platform::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    Rigidbody& body = sceneObject().AddComponent<Rigidbody>();
    body.SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
    // Launch fetches the Rigidbody, so the body must be added before this. The previous position
    // is taken after the move above, so that shift is not counted as travel.
    Launch();
    previousPosition = transform().position();
    trail = ProjectileTrail::Attach(sceneObject(), "Effects/MammothTankGrenadeTrail_Prefab");
}

void Shell::Launch() {
    const Vector3 position = transform().position();
    const platform::SceneObject* target = projectileData.target.Get();
    const Vector3 aim = target ? target->transform().position() : position - Vector3{0.0f, 100.0f, 0.0f};
    // The scatter moves only the origin used in the calculation, not the shell, which shifts the
    // landing point by the same offset.
    const Vector3 origin = position + platform::Random::InsideUnitSphere() * 12.0f;
    const Vector3 delta = aim - origin;
    const float horizontal = std::sqrt(delta.x * delta.x + delta.z * delta.z);
    // A rise equal to the horizontal distance gives the 45 degrees. On level ground the range is
    // speed squared over gravity, so 40 units at gravity 10 need a speed of 20.
    const Vector3 launch = Vector3{delta.x, horizontal, delta.z}.Normalized();
    const float speed = std::sqrt(std::fabs(delta.y + horizontal) * platform::Physics::gravity().Magnitude());
    GetComponent<Rigidbody>()->SetVelocity(launch * speed);
}

// The bomb reads no target here: it gets one push along its own up axis.
void Bomb::Launch() { GetComponent<Rigidbody>()->AddForce(transform().up() * 450.0f); }

void Shell::FixedUpdate() {
    if (ended()) return;
    const Vector3 position = transform().position();
    const Vector3 travel = (position - previousPosition).Normalized();
    // Without movement since the last step there is no direction, so the last one and the rotation
    // are kept.
    if (travel.SqrMagnitude() > 0.0f) {
        projectileData.direction = travel;
        transform().SetRotation(Quaternion::LookRotation(travel) *
                                Quaternion::AngleAxis(90.0f, Vector3::Right()));
    }
    previousPosition = position;
}

void Shell::Fly(float aDeltaTime) {
    projectileData.position = transform().position();
    const Rigidbody* body = GetComponent<Rigidbody>();
    // From here speed holds the distance for this frame, not units per second: a velocity of 20 at
    // 0.02 s gives 0.4, and the cast reaches 1.4.
    projectileData.speed = (body ? body->velocity().Magnitude() : 0.0f) * aDeltaTime;
    if (Cast(projectileData.direction, projectileData.speed + 1.0f)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        const Vector3 position = transform().position();
        // The names come from the virtual methods, not from the record's explosion and areaDamage,
        // so a derived class changes the blast by overriding them.
        ExplosionManager::AddExplosion(explosionName(), position);
        AreaDamageManager::AddAreaDamage(areaDamageName(), position, projectileData.sender.Get());
        Destroy();
        return;
    }
    trailActive = !trailActive;
    if (trailActive) ProjectileTrail::SetEmission(trail, true);
    projectileData.lifetime -= aDeltaTime;
    if (projectileData.lifetime <= 0.0f) Destroy();
}

void Shell::Destroy() {
    // MarkEnded lets only the first call through, so the trail and sound are released once.
    if (!MarkEnded()) return;
    ProjectileTrail::LeaveBehind(trail, 1.0f, false);
    StopSound();
    platform::Destroy(sceneObject());
}

void Shell::DropWithoutEffects() { ProjectileTrail::Drop(trail); }
