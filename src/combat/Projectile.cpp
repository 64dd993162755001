/*
 * Carries a shot from launch to its single end. Initialize copies the data, places the object and
 * lets the kind add its own set-up; Update then calls Fly each frame, which casts ahead, moves and
 * ages the shot. A hit or a spent lifetime leads to Destroy, and a pool that needs the object
 * calls OnReclaimedByPool. Both go through MarkEnded, so whichever comes first wins and the other
 * does nothing.
 */
#include "combat/Projectile.h"

#include "audio/AudioManager.h"
#include "combat/CombatPools.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

using platform::Vector3;

Projectile::Projectile() : layerMask(ProjectileManager::projectileLayerMask) {}

void Projectile::Initialize(const ProjectileData& aProjectileData) {
    projectileData = aProjectileData;
    // Lets a component that has already ended fly again.
    pEnded = false;
    platform::Transform& placement = transform();
    const Vector3 start = projectileData.startPosition;
    placement.SetPosition(start + projectileData.direction * 2.2f);
    // The point looked at lies beyond the 2.2 units already moved, so the model faces forward. The
    // quarter turn that follows brings its up axis onto that line.
    placement.LookAt(start + projectileData.direction * 10.0f);
    placement.Rotate(Vector3::Right(), 90.0f, platform::Space::Self);
    projectileData.position = placement.position();
    sceneObject().SetLayer(ProjectileManager::projectileLayer);
    // Runs last, so a kind finds the data, position and layer already set.
    InitializeSpecific();
}

void Projectile::Update() {
    if (Data::pause || pEnded) return;
    Fly(platform::Time::deltaTime());
}

void Projectile::Fly(float aDeltaTime) {
    // The ray is a little longer than the move: at speed 100 and 0.02 s it reaches 2.1 units for a
    // move of 2.
    if (Cast(projectileData.direction, projectileData.speed * aDeltaTime + 0.1f)) {
        hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
        // Damage comes before ageing, so it uses the strength worked out at the end of the
        // previous frame.
        ProjectileManager::ProjectileDamage(projectileData, hitData);
        Destroy();
        return;
    }
    transform().Translate(projectileData.direction * projectileData.speed * aDeltaTime,
                          platform::Space::World);
    AgeAndCheckLifetime(aDeltaTime);
}

bool Projectile::Cast(Vector3 aDirection, float aLength) {
    rayOrigin = transform().position();
    rayDirection = aDirection;
    return platform::Physics::Raycast(rayOrigin, aDirection, rayCastHit, aLength, layerMask,
                                      projectileData.sender.Get());
}

bool Projectile::AgeAndCheckLifetime(float aDeltaTime) {
    ProjectileData& data = projectileData;
    data.position = transform().position();
    // Strength fades with the remaining life: 1.5 of 2 seconds left gives 0.75, which turns a
    // source strength of 40 into 30. A source lifetime of 0 gives 0 instead of a division by zero.
    data.lifePercentage = data.sourceLifeTime > 0.0f ? data.lifetime / data.sourceLifeTime : 0.0f;
    data.strength = data.sourceStrength * data.lifePercentage;
    // Taken off after the share is worked out, so the first frame still has full strength when
    // lifetime starts at sourceLifeTime.
    data.lifetime -= aDeltaTime;
    if (data.lifetime <= 0.0f) {
        // Destroy is virtual, so a kind's own clean-up runs here too.
        Destroy();
        return true;
    }
    return false;
}

bool Projectile::MarkEnded() {
    if (pEnded) return false;
    pEnded = true;
    return true;
}

void Projectile::StopSound() {
    if (RecordCache<ProjectileData>::IsNone(projectileData.sound)) return;
    if (AudioManager* audio = Scripts::audioManager.get()) audio->StopSFX(projectileData.sound);
}

void Projectile::Destroy() {
    // Marked before the object is given back, so a reclaim call arriving during the return finds
    // the shot ended.
    if (!MarkEnded()) return;
    StopSound();
    CombatPools::ReturnOrDestroy(projectileData.templateName, &sceneObject());
}

// The pool is already taking the object, so this must not return it again; it only marks the end
// and drops what the kind added outside.
void Projectile::OnReclaimedByPool() {
    if (!MarkEnded()) return;
    DropWithoutEffects();
}
