/*
 * Lends out combat objects and takes them back, with plain instances as the fallback when a pool
 * cannot serve. It also finds the holder for effects and turns the sound name of a record into one
 * playable variant.
 */
#include "combat/CombatPools.h"

#include <algorithm>
#include <charconv>

#include "audio/AudioManager.h"
#include "game/Scripts.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "pools/PoolManager.h"
#include "services/Loader.h"

using platform::SceneObject;

namespace CombatPools {

SceneObject* TakeOrLoad(std::string_view aPool, std::string_view aFolder) {
    // An existing pool may still hand out nothing; both cases fall through to the template, so
    // "DefaultSmall" with "Effects/" loads "Effects/DefaultSmall_Prefab".
    if (PoolManager::DoesPoolExist(aPool)) {
        if (SceneObject* pooled = PoolManager::GetObjectFromPool(aPool)) return pooled;
    }
    return Loader::LoadSceneObject(std::string(aFolder) + std::string(aPool) + "_Prefab");
}

void ReturnOrDestroy(std::string_view aPool, SceneObject* anObject) {
    if (anObject == nullptr) return;
    const auto pool = PoolManager::availablePools.find(aPool);
    if (pool != PoolManager::availablePools.end()) {
        // The pool's existence is not enough: an instance loaded while the pool was empty is
        // missing from this list and must be destroyed instead.
        const auto& inUse = pool->second->inUseObjects;
        if (std::find(inUse.begin(), inUse.end(), anObject) != inUse.end()) {
            pool->second->ReturnObject(anObject);
            return;
        }
    }
    platform::Destroy(anObject);
}

SceneObject& EffectsHolder() {
    if (SceneObject* found = SceneObject::Find("Effects")) return *found;
    return SceneObject::Create("Effects");
}

std::string EffectSoundName(std::string_view aSound) {
    if (aSound.empty() || aSound == "None") return {};
    const std::size_t cut = aSound.rfind('_');
    if (cut == std::string_view::npos || cut + 1 >= aSound.size()) return std::string(aSound);
    const std::string_view digits = aSound.substr(cut + 1);
    int count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // The whole tail has to be a number of at least 2, otherwise the name is kept as written:
    // "Hit_3b" and "Hit_1" stay, while "BuildingCollapse_3" becomes "BuildingCollapse1" or
    // "BuildingCollapse2".
    if (error != std::errc() || end != digits.data() + digits.size() || count < 2) return std::string(aSound);
    return std::string(aSound.substr(0, cut)) + std::to_string(platform::Random::Range(1, count));
}

void PlayEffectSound(std::string_view aSound, SceneObject& anObject) {
    const std::string name = EffectSoundName(aSound);
    if (name.empty()) return;
    if (AudioManager* audio = Scripts::audioManager.get())
        audio->PlaySFX3D("Effects/" + name, &anObject, "Impact");
}

}  // namespace CombatPools
