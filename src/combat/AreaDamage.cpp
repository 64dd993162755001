/*
 * Runs one blast as a sphere that grows while its damage fades. Initialize takes a private copy of
 * the blast's values, which Update then changes every unpaused frame. Each Update queries the
 * sphere, pushes and damages the objects not yet in damagedList, and only then ages the blast, so
 * the first query uses the starting radius and full damage.
 */
#include "combat/AreaDamage.h"

#include <algorithm>

#include "combat/AreaDamageManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using platform::SceneObject;
using platform::Vector3;

void AreaDamage::Initialize(const AreaDamageData& aData, SceneObject* aSender) {
    areaDamageData = aData;
    layerMask = ProjectileManager::projectileLayerMask;
    damagedList.clear();
    hitData = HitData{};
    projectileData = ProjectileData{};
    // The record is loaded before the blast's own position, sender and strength are set, so that
    // these win. Damage, life percentage and direction are set again for each object reached.
    ProjectileManager::BuildProjectileData("AreaDamage", projectileData);
    projectileData.startPosition = areaDamageData.position;
    projectileData.direction = Vector3::Up();
    projectileData.sender = aSender;
    projectileData.strength = areaDamageData.strength;
    transform().SetPosition(areaDamageData.position);
}

// Compares the objects themselves, so several colliders on one object count once, while child
// objects with colliders of their own count separately.
bool AreaDamage::Reached(const SceneObject& anObject) const {
    return std::any_of(
        damagedList.begin(), damagedList.end(),
        [&anObject](const platform::Ref<SceneObject>& aRef) { return aRef.Get() == &anObject; });
}

void AreaDamage::Update() {
    if (Data::pause) return;
    AreaDamageData& data = areaDamageData;
    // Tested before the query: the Update that brings the damage to zero leaves the object in
    // place, and the next one removes it.
    if (data.damage <= 0.0f) {
        platform::Destroy(sceneObject());
        return;
    }
    const Vector3 centre = data.position;
    const std::vector<platform::Collider*> colliders =
        platform::Physics::OverlapSphere(centre, data.radius, layerMask);
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
        SceneObject& reached = (*it)->sceneObject();
        if (Reached(reached)) continue;
        const Vector3 position = reached.transform().position();
        if (platform::Rigidbody* body = reached.GetComponent<platform::Rigidbody>()) {
            const float push = body->mass() * data.strength * 8.0f * data.lifePercentage;
            // Measured from 7 units below the centre so that the push also lifts: an object 7
            // units to the side at the centre's height is pushed up at 45 degrees.
            const Vector3 outwards = (position - (centre - Vector3{0.0f, 7.0f, 0.0f})).Normalized();
            body->AddForce(outwards * push);
            // Turning the push by roughly a quarter circle about the vertical sets the torque's
            // horizontal part across it, so the object tumbles.
            const float turn = static_cast<float>(platform::Random::Range(-20, 21) + 90);
            body->AddTorque(platform::Quaternion::AngleAxis(turn, Vector3::Up()) * outwards * push);
        }
        projectileData.damage = data.damage;
        projectileData.lifePercentage = data.lifePercentage;
        projectileData.direction = (position - centre).Normalized();
        hitData.hitObject = reached;
        damagedList.emplace_back(reached);
        AreaDamageManager::AreaDamage(projectileData, hitData);
    }
    data.lifeTime -= platform::Time::deltaTime();
    // With a lifetime of 0.3, damage 10 and radius 3 to 15, a step of 0.1 leaves 0.67 of the life,
    // damage 6.7 and radius 7. A zero lifetime gives 0 here, so such a blast acts for one Update.
    data.lifePercentage = data.sourceLifeTime > 0.0f ? data.lifeTime / data.sourceLifeTime : 0.0f;
    data.damage = data.sourceDamage * data.lifePercentage;
    data.radius = data.start + std::max(0.0f, 1.0f - data.lifePercentage) * data.size;
}
