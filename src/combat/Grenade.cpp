/*
 * Throws a grenade as a physics body and sets it off on contact or when its fuse runs out.
 * Initialize picks a target point, works out the launch velocity that lobs the body there and
 * leaves the flight to physics. Update then only counts down the fuse and probes ahead along the
 * current velocity. Explode ends the grenade and gives its object back. The ended flag, also set
 * when the pool reclaims the object, stops Update from acting again.
 */
#include "combat/Grenade.h"

#include <algorithm>
#include <cmath>

#include "cameras/CameraManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/CombatPools.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using platform::SceneObject;
using platform::Vector3;

void Grenade::Initialize(const ProjectileData& aProjectileData, const HitData& aHitData) {
    projectileData = aProjectileData;
    hitData = aHitData;
    layerMask = ProjectileManager::projectileLayerMask;
    pEnded = false;
    transform().SetPosition(projectileData.startPosition);
    sceneObject().SetLayer(ProjectileManager::projectileLayer);
    // An object that already has a body, such as one thrown before, keeps it instead of getting a
    // second.
    platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
    if (body == nullptr) body = &sceneObject().AddComponent<platform::Rigidbody>();
    body->SetAngularDrag(1.0f);

    const SceneObject* thrower = projectileData.sender.Get();
    Vector3 target;
    if (const SceneObject* camera = CameraManager::activeCamera()) {
        target = camera->transform().position() + camera->transform().forward() * maxRange;
    } else {
        // With no camera the throw goes the way the thrower faces, or along the projectile's
        // direction when there is no thrower either.
        const Vector3 ahead = thrower ? thrower->transform().forward() : projectileData.direction;
        target = projectileData.startPosition + ahead * maxRange;
    }
    // An aim point within 35 units replaces the default target. One at 50 is ignored, and the
    // throw goes for the point 35 units ahead.
    if (aHitData.result && aHitData.distance <= maxRange) target = aHitData.position;
    const Vector3 throwVector = target - transform().position();
    const float length = throwVector.Magnitude();
    // Using the full distance as the upward part gives a lob: a level throw leaves at 45 degrees,
    // and a target above or below makes it steeper.
    const Vector3 launch = Vector3{throwVector.x, length, throwVector.z}.Normalized();
    // For a level throw of 10 units under gravity 9.81 this gives the square root of 98.1, about
    // 9.9, which at 45 degrees carries exactly 10 units. The length is never less than the drop,
    // so only rounding could make the sum negative; fabs keeps that out of the square root.
    const float speed =
        std::sqrt(std::fabs(throwVector.y + length) * platform::Physics::gravity().Magnitude());
    Vector3 run;
    if (thrower != nullptr) {
        if (const auto* motor = thrower->GetComponent<platform::CharacterController>())
            run = motor->velocity();
    }
    body->SetVelocity(launch * speed + run);
    const platform::Vector2 tumble = platform::Random::InsideUnitCircle() * 100.0f;
    body->AddRelativeTorque({tumble.x, tumble.y, 0.0f});
}

void Grenade::Update() {
    // A pause also holds the fuse.
    if (Data::pause || pEnded) return;
    deltaTime = platform::Time::deltaTime();
    lifeTime -= deltaTime;
    const platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
    const Vector3 velocity = body ? body->velocity() : Vector3{};
    // The probe reaches as far as the grenade flies before the next look: a frame longer than a
    // physics step (30 frames a second) would otherwise carry it past the ground unseen.
    const float step = std::max(platform::Time::fixedDeltaTime(), deltaTime);
    platform::RaycastHit hit;
    // A grenade at rest has no direction to probe, so only the fuse can end it. At 20 units a
    // second and a step of 0.033 s the ray is about 0.96 long, 0.3 of it margin.
    const bool touched = velocity.SqrMagnitude() > 0.0f &&
                         platform::Physics::Raycast(transform().position(), velocity.Normalized(), hit,
                                                    velocity.Magnitude() * step + 0.3f, layerMask,
                                                    projectileData.sender.Get());
    if (touched || lifeTime <= 0.0f) Explode();
}

void Grenade::Explode() {
    pEnded = true;
    // Read before the object is given back, since both the effect and the damage need the place of
    // the blast.
    const Vector3 position = transform().position();
    ExplosionManager::AddExplosion("Default", position);
    AreaDamageManager::AddAreaDamage("Small", position);
    CombatPools::ReturnOrDestroy(projectileData.templateName, &sceneObject());
}
