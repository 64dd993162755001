#pragma once
// Everything that is shot goes through here: a shooter asks for a projectile of a named kind at a
// position and in a direction, handing over its aim hit. A target closer than one frame of flight
// is hit at once; otherwise a projectile object flies (see Projectile). What a shot hits is
// resolved by the layer of the object hit (ProjectileDamage).
#include <cstdint>
#include <string_view>

#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "combat/RecordCache.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collision.h"

class ProjectileManager {
public:
    ProjectileManager() = delete;

    // Layers 0, 10, 11, 13, 14 and 15: Default, Tolvek, Enemies, Buildings, Destructibles, Vehicles.
    static constexpr std::uint32_t kProjectileLayerMask =
        (1u << platform::Layer::Default) | (1u << platform::Layer::Tolvek) |
        (1u << platform::Layer::Enemies) | (1u << platform::Layer::Buildings) |
        (1u << platform::Layer::Destructibles) | (1u << platform::Layer::Vehicles);

    static inline int projectileCounter = 0;  // calls of AddProjectile
    static inline int projectileLayer = platform::Layer::Projectiles;
    // The ray mask of projectiles, characters' aim rays and area damage.
    static inline std::uint32_t projectileLayerMask = kProjectileLayerMask;
    static inline platform::Ref<platform::SceneObject> projectileHolder;

    // The holder "Projectiles" and the pools "DefaultBullet" (100), "Grenade" (15), "RpgRocket" (20).
    static void Initialize();
    // Fires a projectile of kind aType (a "Projectiles" record). Returns the flying object, or
    // nothing when the shot hit at once or nothing was fired (an unknown kind, logged).
    static platform::SceneObject* AddProjectile(std::string_view aType, platform::Vector3 aPosition,
                                                platform::Vector3 aDirection, const HitData& aHitData,
                                                platform::SceneObject* aTarget = nullptr,
                                                platform::SceneObject* aSender = nullptr);
    // Resolves a hit by the layer of the object hit: the hero's root and enemies take character
    // damage, vehicles (their topmost part on the vehicles layer) vehicle damage, buildings and
    // destructibles their own damage, each with its impact effect; the default layer shows a
    // ricochet. A hit object without what its layer calls for is left alone.
    static void ProjectileDamage(const ProjectileData& aProjectileData, const HitData& aHitData);
    static HitData RayCastHitToHitData(const platform::RaycastHit& aRayCastHit);
    // The component kind a projectile kind flies with; empty for a kind that has none.
    static std::string_view KindClass(std::string_view aType);
    // A ProjectileData filled from the record aType; false (logged) when there is none.
    static bool BuildProjectileData(std::string_view aType, ProjectileData& aData);
    static void Reset();

private:
    static inline RecordCache<ProjectileData> pRecords{"Projectiles"};
};
