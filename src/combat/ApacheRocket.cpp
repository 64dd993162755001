/*
 * Flies an unguided rocket one frame at a time: a contact ray first, then the move, the bend
 * towards the ground and the ageing. A hit ends the flight through Explode, which adds the
 * explosion and the area damage before it calls Destroy. The trail is attached at launch, starts
 * to emit on the first Fly and is left behind when the rocket ends.
 */
#include "combat/ApacheRocket.h"

#include <cmath>

#include "combat/AreaDamageManager.h"
#include "combat/CombatPools.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "combat/ProjectileTrail.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"

using platform::Space;
using platform::Vector3;

void ApacheRocket::InitializeSpecific() {
    transform().Rotate(Vector3::Up(), static_cast<float>(platform::Random::Range(0, 360)), Space::Self);
    trail = ProjectileTrail::Attach(sceneObject(), "Effects/MissileTrail_Prefab");
}

void ApacheRocket::Fly(float aDeltaTime) {
    if (!trailEnabled) {
        ProjectileTrail::SetEmission(trail, true);
        trailEnabled = true;
    }
    if (Cast(projectileData.direction, projectileData.speed * aDeltaTime + 0.1f)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        Explode();
        return;
    }
    transform().Translate(transform().up() * projectileData.speed * aDeltaTime, Space::World);
    // The angle is per call and not scaled by aDeltaTime, so 60 calls bend the path by up to 9
    // degrees at any frame rate.
    BendDown(0.15f);
    AgeAndCheckLifetime(aDeltaTime);
}

void ApacheRocket::BendDown(float aDegrees) {
    // Turns the flight axis towards the ground in its vertical plane, keeping the roll: the launch
    // roll makes the rocket's own axes point anywhere around its flight.
    const Vector3 flight = transform().up();
    const Vector3 down{0.0f, -1.0f, 0.0f};
    // The part of down that is square to the flight. In vertical flight nothing is left of it, so
    // there is no plane to bend in and the rotation stays.
    const Vector3 across = (down - flight * Vector3::Dot(flight, down)).Normalized();
    if (across.SqrMagnitude() == 0.0f) return;
    const float radians = aDegrees * 3.14159265f / 180.0f;
    // Level flight (1, 0, 0) gives across (0, -1, 0), and 0.15 degrees makes bent about (1,
    // -0.0026, 0).
    const Vector3 bent = flight * std::cos(radians) + across * std::sin(radians);
    transform().SetRotation(platform::Quaternion::FromToRotation(flight, bent) * transform().rotation());
}

void ApacheRocket::Explode() {
    if (ended()) return;
    const Vector3 position = transform().position();
    ExplosionManager::AddExplosion(projectileData.explosion, position);
    AreaDamageManager::AddAreaDamage("Small", position, projectileData.sender.Get());
    Destroy();
}

void ApacheRocket::Destroy() {
    if (ended()) return;
    ProjectileTrail::LeaveBehind(trail, 2.0f, true);
    Projectile::Destroy();
}

void ApacheRocket::DropWithoutEffects() { ProjectileTrail::Drop(trail); }
