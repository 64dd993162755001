/*
 * Times and performs the hero's throws. Initialize must come first, as it loads the record that
 * Update counts down and UseExplosive spends. A failed load leaves no ammunition, which Update's
 * first check turns into no throws.
 */
#include "characters/Explosive.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "cameras/CameraManager.h"
#include "combat/HitData.h"
#include "combat/ProjectileManager.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

// The shop's purchases as the game data holds them (the shop sits above the hero's kit).
bool Bought(std::string_view anItem) {
    return std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), anItem) !=
           GameData::boughtShopItems.end();
}

}  // namespace

void Explosive::Initialize(SceneObject& aParent) {
    parent = aParent;
    constexpr std::size_t kPrefix = 9;  // "Explosive"
    // "ExplosiveGrenade" gives "Grenade"; a bare "Explosive" gives an empty key.
    const std::string key = pClassName.size() > kPrefix ? pClassName.substr(kPrefix) : std::string();
    try {
        explosiveData = ExplosiveData::FromRecord(key);
    } catch (const DataError& error) {
        platform::Log::Error(std::string("[Explosive] ") + error.what() + "; the hero throws nothing.");
        explosiveData = ExplosiveData{};
        explosiveData.type = key;
        explosiveData.ammo = 0;
    }
    if (Bought("ShopItem3")) explosiveData.unlimitedAmmo = true;
    camera = CameraManager::activeCamera();
    InitializeSpecific();
}

bool Explosive::Update(bool aFire, const HitData& aHitData) {
    // Unlimited ammunition only stops the count from falling. At 0 nothing is thrown even then,
    // which keeps a kind without a record harmless when the belt is bought.
    if (aFire && explosiveData.ammo > 0) {
        // With a pause of 0.5 and frames of 0.2 s, rof runs 0.3, 0.1, -0.1 and the third frame
        // throws. It then restarts at the full 0.5.
        explosiveData.rof -= platform::Time::deltaTime();
        if (explosiveData.rof > 0.0f) return false;
        UpdateEffects();
        UseExplosive(aHitData);
        explosiveData.rof = explosiveData.sourceRof;
        return true;
    }
    // Letting go for one frame clears the wait, so the next press throws at once.
    explosiveData.rof = 0.0f;
    return false;
}

void Explosive::UseExplosive(const HitData& aHitData) {
    SceneObject* thrower = parent.Get();
    if (thrower == nullptr) return;
    const platform::Transform& at = thrower->transform();
    // One unit above the thrower's position and 0.3 ahead of it.
    const Vector3 start = at.position() + Vector3{0.0f, 1.0f, 0.0f} + at.forward() * 0.3f;
    ProjectileManager::AddProjectile(explosiveData.type, start, at.forward(), aHitData,
                                     aHitData.hitObject.Get(), thrower);
    if (!explosiveData.unlimitedAmmo) explosiveData.ammo -= 1;
    if (AudioManager* audio = Scripts::audioManager.get())
        audio->PlaySFX3D("Weapons/" + explosiveData.sound, thrower, "Weapon");
}
