/*
 * Flies a missile that homes in on suitable targets and explodes on contact. The choice between
 * homing and spinning is made once at launch, while the target itself is checked again each frame.
 * A hit runs Explode, which makes the blast and then calls Destroy to clean up the trail, sound
 * and object.
 */
#include "combat/Missile.h"

#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "combat/ProjectileTrail.h"
#include "platform/core/Layers.h"

using platform::Vector3;

bool Missile::TargetSteersIt() const {
    // The reference may have become empty since launch, so callers must ask again before using the
    // target.
    const platform::SceneObject* target = projectileData.target.Get();
    if (target == nullptr) return false;
    const int layer = target->layer();
    return layer == platform::Layer::Destructibles || layer == platform::Layer::Tolvek ||
           layer == platform::Layer::Vehicles;
}

void Missile::InitializeSpecific() {
    homeTo = TargetSteersIt();
    if (homeTo) Wobble();
    trail = ProjectileTrail::Attach(sceneObject(), "Effects/MissileTrail_Prefab");
}

void Missile::Fly(float aDeltaTime) {
    EnableTrailOnFirstFrame();
    // The path is checked before the move, so a surface within this frame's flight is hit rather
    // than passed.
    if (Cast(projectileData.direction, projectileData.speed * aDeltaTime + 0.1f)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        Explode();
        return;
    }
    if (homeTo) {
        // When the target no longer qualifies, endPosition stays as it was and the missile steers
        // on to that last point.
        if (TargetSteersIt()) projectileData.endPosition = projectileData.target->transform().position();
        SteerTowardsAimPoint(aDeltaTime);
    } else {
        Spin(aDeltaTime);
    }
    Move(aDeltaTime);
    AgeAndCheckLifetime(aDeltaTime);
}

void Missile::Explode() {
    // Only asks whether the missile has ended. Marking it here would make Destroy return early and
    // leave the object, trail and sound behind.
    if (ended()) return;
    const Vector3 position = transform().position();
    ExplosionManager::AddExplosion("DefaultSmall", position);
    AreaDamageManager::AddAreaDamage("Small", position, projectileData.sender.Get());
    Destroy();
}

void Missile::Destroy() {
    if (!MarkEnded()) return;
    ProjectileTrail::LeaveBehind(trail, 2.0f, true);
    StopSound();
    // The object is destroyed, not handed back to a pool.
    platform::Destroy(sceneObject());
}
