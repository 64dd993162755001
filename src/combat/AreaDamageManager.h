#pragma once
// Blast damage: each area damage is an AreaDamage on its own object under "Effects".
#include <string_view>

#include "combat/AreaDamageData.h"
#include "combat/RecordCache.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class HitData;
class ProjectileData;

class AreaDamageManager {
public:
    AreaDamageManager() = delete;

    static inline int areaDamageCounter = 0;
    static inline platform::Ref<platform::SceneObject> areaDamageHolder;

    static void Initialize();
    // A blast of the record aSet centred on aPosition; aSender is who caused it (its own vehicle is
    // not hurt through its parts). Nothing for "None" or a record the set lacks (logged).
    static platform::SceneObject* AddAreaDamage(std::string_view aSet, platform::Vector3 aPosition,
                                                platform::SceneObject* aSender = nullptr);
    // Damages what a blast reached, by its layer: characters and destructibles on the object itself,
    // a vehicle on the object or the nearest ancestor that is one (stopping at the sender).
    static void AreaDamage(const ProjectileData& aProjectileData, const HitData& aHitData);
    static void Reset();

private:
    static inline RecordCache<AreaDamageData> pRecords{"AreaDamage"};
};
