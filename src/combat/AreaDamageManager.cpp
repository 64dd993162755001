/*
 * Creates blasts from named records and passes their damage on to what they reach. AddAreaDamage
 * puts an AreaDamage component on a new object, and that component's Update calls back into
 * AreaDamage here once for each object reached. The counter, the holder and the record cache are
 * static and shared by all blasts.
 */
#include "combat/AreaDamageManager.h"

#include "combat/AreaDamage.h"
#include "combat/CombatPools.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "game/Damageable.h"
#include "platform/core/Layers.h"

using platform::SceneObject;

void AreaDamageManager::Initialize() {
    areaDamageCounter = 0;
    areaDamageHolder = CombatPools::EffectsHolder();
    pRecords.Clear();
}

void AreaDamageManager::Reset() {
    areaDamageCounter = 0;
    areaDamageHolder.Reset();
    pRecords.Clear();
}

SceneObject* AreaDamageManager::AddAreaDamage(std::string_view aSet, platform::Vector3 aPosition,
                                              SceneObject* aSender) {
    ++areaDamageCounter;
    const AreaDamageData* record = pRecords.Get(aSet, "AreaDamageManager");
    if (record == nullptr) return nullptr;
    // Works on a copy, so the cached record keeps its values for the next blast. The life
    // percentage is not derived here: the record's value scales the push of the first Update.
    AreaDamageData data = *record;
    data.position = aPosition;
    data.sourceDamage = data.damage;
    data.radius = data.start;
    data.size = data.end - data.start;
    data.sourceLifeTime = data.lifeTime;
    SceneObject& object = SceneObject::Create("AreaDamage" + std::to_string(areaDamageCounter));
    // The leading :: names the component class; inside this class the plain name means the static
    // method.
    object.AddComponent<::AreaDamage>().Initialize(data, aSender);
    // Reset empties the holder, so it is fetched again on demand.
    if (!areaDamageHolder) areaDamageHolder = CombatPools::EffectsHolder();
    object.SetParent(areaDamageHolder.Get(), true);
    return &object;
}

void AreaDamageManager::AreaDamage(const ProjectileData& aProjectileData, const HitData& aHitData) {
    SceneObject* reached = aHitData.hitObject.Get();
    if (reached == nullptr) return;
    const std::string_view layer = platform::LayerToName(reached->layer());
    Damageable* damaged = nullptr;
    if (layer == "Tolvek" || layer == "Enemies") {
        damaged = FindDamageable(reached, Damageable::Kind::Character);
    } else if (layer == "Buildings" || layer == "Destructibles") {
        damaged = FindDamageable(reached, Damageable::Kind::Destructible);
    } else if (layer == "Vehicles") {
        damaged = FindDamageable(reached, Damageable::Kind::Vehicle);
        const SceneObject* sender = aProjectileData.sender.Get();
        // Climbs from a vehicle's part to the nearest ancestor that can be damaged. The sender is
        // compared before the search, so a blast reaching the sender's own part stops there.
        // Without a sender the climb ends at the first vehicle found or at the root.
        for (SceneObject* above = reached->parent(); damaged == nullptr && above != nullptr;
             above = above->parent()) {
            if (above == sender) return;
            damaged = FindDamageable(above, Damageable::Kind::Vehicle);
        }
    }
    if (damaged != nullptr) damaged->Damage(aProjectileData, aHitData);
}
