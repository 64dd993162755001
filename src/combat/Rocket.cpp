/*
 * Flies a rocket by moving its transform each frame, without a physics body. Fly looks ahead for a
 * hit, then steers or spins, moves and ages, in that order. Explode adds the blast and its area
 * damage and then calls Destroy, which releases the trail before the base class ends the
 * projectile.
 */
#include "combat/Rocket.h"

#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "combat/ProjectileTrail.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"

using platform::Quaternion;
using platform::Space;
using platform::Vector3;

void Rocket::InitializeSpecific() {
    // The presence of a target object decides this, though steering later goes to endPosition and
    // not to the target itself.
    homeTo = static_cast<bool>(projectileData.target);
    if (homeTo) Wobble();
    trail = ProjectileTrail::Attach(sceneObject(), "Effects/RocketTrail_Prefab");
}

void Rocket::Wobble() {
    transform().Rotate(Vector3::Right(), static_cast<float>(platform::Random::Range(-15, -5)), Space::Self);
    transform().Rotate(Vector3::Forward(), static_cast<float>(platform::Random::Range(-7, 7)), Space::Self);
    // The up axis is the rocket's nose, so the direction must be read again after each turn.
    projectileData.direction = transform().up();
}

void Rocket::EnableTrailOnFirstFrame() {
    if (trailEnabled) return;
    ProjectileTrail::SetEmission(trail, true);
    trailEnabled = true;
}

void Rocket::SteerTowardsAimPoint(float aDeltaTime) {
    const Vector3 toAim = projectileData.endPosition - transform().position();
    // A zero vector has no direction to look along, so the rotation is left alone at the aim
    // point.
    if (toAim.SqrMagnitude() > 1e-8f) {
        // LookRotation points the z axis at the aim; the quarter turn about x brings the up axis
        // there instead.
        const Quaternion aim =
            Quaternion::LookRotation(toAim) * Quaternion::AngleAxis(90.0f, Vector3::Right());
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), aim, 5.0f * aDeltaTime));
    }
    projectileData.direction = transform().up();
}

void Rocket::Spin(float aDeltaTime) { transform().Rotate(Vector3::Up(), 45.0f * aDeltaTime, Space::Self); }

void Rocket::Move(float aDeltaTime) {
    transform().Translate(projectileData.direction * projectileData.speed * aDeltaTime, Space::World);
}

void Rocket::Fly(float aDeltaTime) {
    EnableTrailOnFirstFrame();
    // Cast before moving, over this frame's step plus 0.1, so a fast rocket cannot skip a thin
    // object: speed 50 at 0.02 s checks 1.1 units.
    if (Cast(projectileData.direction, projectileData.speed * aDeltaTime + 0.1f)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        Explode();
        return;
    }
    if (homeTo) {
        SteerTowardsAimPoint(aDeltaTime);
        const float toAim = Vector3::Distance(transform().position(), projectileData.endPosition);
        // Distances of 12, 9 and 9.4 fly on twice and explode at the third. As distance starts at
        // 500, a first reading above that explodes too.
        if (toAim <= distance) {
            distance = toAim;
        } else {
            Explode();  // it has passed the aim point and is moving away
            return;
        }
    } else {
        Spin(aDeltaTime);
    }
    Move(aDeltaTime);
    AgeAndCheckLifetime(aDeltaTime);
}

void Rocket::Explode() {
    if (ended()) return;
    const Vector3 position = transform().position();
    ExplosionManager::AddExplosion(projectileData.explosion, position);
    AreaDamageManager::AddAreaDamage(projectileData.areaDamage, position, projectileData.sender.Get());
    Destroy();
}

void Rocket::Destroy() {
    if (ended()) return;
    // Detached first, so that the smoke does not end with the rocket; it lasts 3 more seconds.
    ProjectileTrail::LeaveBehind(trail, 3.0f, false);
    Projectile::Destroy();
}

void Rocket::DropWithoutEffects() { ProjectileTrail::Drop(trail); }
