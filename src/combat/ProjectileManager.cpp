/*
 * Turns a request to shoot into either immediate damage or a flying object. AddProjectile copies
 * the kind's record, adds the shot's own values and then tests the aim hit against one frame of
 * travel. A near hit goes straight to ProjectileDamage; otherwise an object is taken or loaded,
 * given the component that KindClass names, and put under the shared holder. Initialize fills the
 * pools and clears the kept records, and Reset empties holder and records again.
 */
#include "combat/ProjectileManager.h"

#include <array>
#include <utility>

#include "combat/CombatPools.h"
#include "combat/ImpactManager.h"
#include "combat/Projectile.h"
#include "combat/ThrownProjectile.h"
#include "game/Damageable.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "pools/PoolManager.h"
#include "services/GenericFunctionsScript.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

// Left is the kind a shooter asks for, right the component type name handed to TypeRegistry, so
// several kinds can share one behaviour: "TankShell" and "RpgRocket" both fly as "Rocket". The
// array size must grow with the rows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kKinds = {{
    {"DefaultBullet", "DefaultBullet"},
    {"FiftyCaliber", "DefaultBullet"},
    {"EnemyBullet", "DefaultBullet"},
    {"Remington", "DefaultBullet"},
    {"DesertEagle", "DefaultBullet"},
    {"Magnum", "DefaultBullet"},
    {"AK47", "DefaultBullet"},
    {"HelicopterBullet", "DefaultBullet"},
    {"Missile", "Missile"},
    {"F22Missile", "F22Missile"},
    {"RpgRocket", "Rocket"},
    {"TankShell", "Rocket"},
    {"ApacheRocket", "ApacheRocket"},
    {"Shell", "Shell"},
    {"GrenadeShell", "Shell"},
    {"Bomb", "Bomb"},
    {"Grenade", "Grenade"},
}};

}  // namespace

void ProjectileManager::Initialize() {
    projectileCounter = 0;
    projectileLayer = platform::Layer::Projectiles;
    projectileLayerMask = kProjectileLayerMask;
    pRecords.Clear();
    SceneObject* found = SceneObject::Find("Projectiles");
    projectileHolder = found ? *found : SceneObject::Create("Projectiles");
    PoolManager::CreatePool("Projectiles/", "DefaultBullet", 100);
    PoolManager::CreatePool("Projectiles/", "Grenade", 15);
    PoolManager::CreatePool("Projectiles/", "RpgRocket", 20);
}

void ProjectileManager::Reset() {
    projectileCounter = 0;
    projectileHolder.Reset();
    pRecords.Clear();
}

std::string_view ProjectileManager::KindClass(std::string_view aType) {
    for (const auto& [kind, component] : kKinds) {
        if (kind == aType) return component;
    }
    // The caller must test for this: AddProjectile then adds no component but still returns the
    // object.
    return {};
}

bool ProjectileManager::BuildProjectileData(std::string_view aType, ProjectileData& aData) {
    const ProjectileData* record = pRecords.Get(aType, "ProjectileManager");
    if (record == nullptr) return false;
    // A copy, so the shot's own values never reach the kept record that later shots start from.
    aData = *record;
    return true;
}

SceneObject* ProjectileManager::AddProjectile(std::string_view aType, Vector3 aPosition, Vector3 aDirection,
                                              const HitData& aHitData, SceneObject* aTarget,
                                              SceneObject* aSender) {
    // Counted before the lookup, so unknown kinds and immediate hits count too.
    ++projectileCounter;
    ProjectileData data;
    if (!BuildProjectileData(aType, data)) return nullptr;
    data.startPosition = aPosition;
    data.endPosition = aHitData.position;
    data.direction = aDirection;
    // The starting strength and lifetime are kept as the base for values that shrink in flight.
    // This overwrites whatever the record gave for the two source fields.
    data.sourceStrength = data.strength;
    data.sourceLifeTime = data.lifetime;
    data.target = aTarget;
    data.sender = aSender;

    // With speed 200 and a frame of 0.02 s the reach is 4 units: a hit 3 units away is damaged
    // now, one 5 units away gets a flying object. The null returned after such a hit is therefore
    // no sign of failure.
    if (aHitData.result && aHitData.distance <= data.speed * platform::Time::deltaTime()) {
        ProjectileDamage(data, aHitData);
        return nullptr;
    }

    SceneObject* object = CombatPools::TakeOrLoad(data.templateName, "Projectiles/");
    if (object == nullptr) return nullptr;
    const std::string_view kind = KindClass(aType);
    if (!kind.empty()) {
        platform::Component* component = platform::TypeRegistry::AddComponent(*object, kind);
        // Thrown kinds are tested first because they also need the aim hit. If no component was
        // made, both casts give null and nothing is initialized. The local data ends with this
        // call, so a component needs its own copy.
        if (auto* grenade = dynamic_cast<ThrownProjectile*>(component)) {
            grenade->Initialize(data, aHitData);
        } else if (auto* projectile = dynamic_cast<Projectile*>(component)) {
            projectile->Initialize(data);
        }
    }
    // Reset leaves the holder empty, so a shot fired before the next Initialize finds or creates
    // it here.
    if (!projectileHolder) {
        SceneObject* found = SceneObject::Find("Projectiles");
        projectileHolder = found ? *found : SceneObject::Create("Projectiles");
    }
    object->SetParent(projectileHolder.Get(), true);
    return object;
}

HitData ProjectileManager::RayCastHitToHitData(const platform::RaycastHit& aRayCastHit) {
    HitData hit;
    hit.result = true;
    hit.hitObject = aRayCastHit.sceneObject;
    hit.position = aRayCastHit.point;
    // The direction of a hit made from a ray is the surface normal, not the line of flight.
    hit.direction = aRayCastHit.normal;
    hit.distance = aRayCastHit.distance;
    return hit;
}

// The branches cover the same six layers as kProjectileLayerMask; a layer added to the mask needs
// a branch here, or its hits end without effect.
void ProjectileManager::ProjectileDamage(const ProjectileData& aProjectileData, const HitData& aHitData) {
    SceneObject* hit = aHitData.hitObject.Get();
    if (hit == nullptr) return;
    const std::string_view layer = platform::LayerToName(hit->layer());
    Damageable* damaged = nullptr;
    std::string impact;
    if (layer == "Tolvek") {
        // Other objects on this layer leave damaged null, so they stop the shot but cause neither
        // damage nor an impact effect.
        if (hit->name() == "Tolvek_Prefab") damaged = FindDamageable(hit, Damageable::Kind::Character);
        impact = "EnemyHitLQ";
    } else if (layer == "Enemies") {
        damaged = FindDamageable(hit, Damageable::Kind::Character);
        impact = "EnemyHitLQ";
    } else if (layer == "Vehicles") {
        damaged = FindDamageable(GenericFunctionsScript::FindTopParentInCurrentLayer(hit, hit->layer()),
                                 Damageable::Kind::Vehicle);
    } else if (layer == "Buildings" || layer == "Destructibles") {
        damaged = FindDamageable(hit, Damageable::Kind::Destructible);
    } else if (layer == "Default") {
        ImpactManager::AddImpact("RicochetConcrete", aHitData);
        return;
    } else {
        return;
    }
    if (damaged == nullptr) return;
    // Characters have a fixed effect name; the rest supply their own. It is copied before Damage
    // runs, so it does not depend on what the damage does to the target.
    if (impact.empty()) impact = std::string(damaged->impact());
    damaged->Damage(aProjectileData, aHitData);
    ImpactManager::AddImpact(impact, aHitData);
}
