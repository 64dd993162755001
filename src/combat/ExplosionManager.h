#pragma once
// Explosion effects ("Explosions" records): the effect with its sound and a camera shake that fades
// with the distance from the camera. An explosion does no damage by itself (see AreaDamageManager).
#include <string_view>

#include "combat/EffectData.h"
#include "combat/RecordCache.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class ExplosionManager {
public:
    ExplosionManager() = delete;

    static inline int explosionCounter = 0;
    static inline platform::Ref<platform::SceneObject> explosionHolder;

    // The holder "Effects" and the pools "ExplosionSmall" (15) and "ExplosionDefault" (20).
    static void Initialize();
    // The explosion's effect at aPosition under "Effects"; when aDelete it goes back to its pool
    // once its particles are done. Nothing for "None", a template "None", a record the set lacks
    // (logged) or a template that cannot be loaded.
    static platform::SceneObject* AddExplosion(std::string_view anExplosion, platform::Vector3 aPosition,
                                               bool aDelete = true);
    // The shake an explosion of aShake at aDistance from the camera gives: full at the centre,
    // fading to nothing at aRange (a range of 0 or less shakes only at the centre itself).
    static float ShakeAt(float aDistance, float aRange, float aShake);
    static void Reset();

private:
    static inline RecordCache<ExplosionData> pRecords{"Explosions"};
};
