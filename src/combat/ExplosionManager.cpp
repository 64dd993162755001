/*
 * Plays an explosion by name: its record gives the template, the sound and the camera shake.
 * AddExplosion looks the record up in the cache, takes an effect from its pool or loads it, places
 * it, then shakes the active camera by what ShakeAt leaves at that distance. Initialize creates
 * the pools and the holder. After Reset the holder is found again by the next explosion that gets
 * an effect.
 */
#include "combat/ExplosionManager.h"

#include <algorithm>

#include "cameras/CameraData.h"
#include "cameras/CameraManager.h"
#include "combat/CombatPools.h"
#include "combat/DestroyOnParticlesDone.h"
#include "pools/PoolManager.h"

using platform::SceneObject;
using platform::Vector3;

void ExplosionManager::Initialize() {
    explosionCounter = 0;
    explosionHolder = CombatPools::EffectsHolder();
    pRecords.Clear();
    PoolManager::CreatePool("Effects/", "ExplosionSmall", 15);
    PoolManager::CreatePool("Effects/", "ExplosionDefault", 20);
}

void ExplosionManager::Reset() {
    explosionCounter = 0;
    explosionHolder.Reset();
    pRecords.Clear();
}

// Linear fade: with range 50 and shake 2, a distance of 25 gives 1, and 50 or more gives 0 because
// the ratio is capped at 1. The range is tested first, as it is the divisor.
float ExplosionManager::ShakeAt(float aDistance, float aRange, float aShake) {
    if (aRange <= 0.0f) return aDistance <= 0.0f ? aShake : 0.0f;
    return (1.0f - std::min(1.0f, aDistance / aRange)) * aShake;
}

SceneObject* ExplosionManager::AddExplosion(std::string_view anExplosion, Vector3 aPosition, bool aDelete) {
    // Counts requests, including those that end without an effect.
    ++explosionCounter;
    const ExplosionData* explosion = pRecords.Get(anExplosion, "ExplosionManager");
    if (explosion == nullptr) return nullptr;
    // "ExplosionDeluxe" is played with the "ExplosionDefault" effect. The replaced name must be
    // used both for taking the effect and for DestroyOnParticlesDone below, so that it goes back
    // to the pool it came from.
    const std::string templateName = explosion->templateName == "ExplosionDeluxe"
                                         ? std::string("ExplosionDefault")
                                         : explosion->templateName;
    if (RecordCache<ExplosionData>::IsNone(templateName)) return nullptr;
    SceneObject* effect = CombatPools::TakeOrLoad(templateName, "Effects/");
    if (effect == nullptr) return nullptr;
    effect->transform().SetPosition(aPosition);
    if (aDelete) effect->AddComponent<DestroyOnParticlesDone>().Initialize(templateName);
    CombatPools::PlayEffectSound(explosion->sound, *effect);
    if (explosion->shake > 0.0f) {
        SceneObject* camera = CameraManager::activeCamera();
        CameraData* cameraData = CameraManager::activeCameraData();
        // Without an active camera and its data the effect still plays, only the shake is left
        // out.
        if (camera != nullptr && cameraData != nullptr) {
            const float distance = Vector3::Distance(camera->transform().position(), aPosition);
            cameraData->shakeIntensity = ShakeAt(distance, explosion->range, explosion->shake);
        }
    }
    if (!explosionHolder) explosionHolder = CombatPools::EffectsHolder();
    effect->SetParent(explosionHolder.Get(), true);
    return effect;
}
