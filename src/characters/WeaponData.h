#pragma once
// A weapon's record in the shared data's "Weapons" set. Every key is required except "Burst"
// (1 shot a burst) and "BurstRof" (the "Rof"); "UnlimitedAmmo" may be left out once unlimited
// ammunition is bought. "Prefab" "ModelAvailable" means the model is part of the character.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/RecordFields.h"

class WeaponData {
public:
    std::string prefab;
    float rof = 0.1f;  // pause between bursts while the trigger is held
    std::string projectile = "DefaultBullet";
    std::int32_t amount = 1;  // projectiles a shot
    std::int32_t burst = 1;   // shots a burst
    float burstRof = 0.1f;    // pause between the shots of a burst
    float accuracy = 1.0f;    // 1: exact; lower spreads more
    float recoil = 0.0f;
    float shake = 1.0f;      // camera shake a shot (player only)
    std::int32_t ammo = 30;  // the magazine, and what a refill adds
    bool unlimitedAmmo = false;
    std::string muzzleFlash;
    std::string shell;  // "None": no shells
    std::string sound = "Default";

    static const RecordFields<WeaponData>& Fields();
    // The record aKey of "Weapons", checked and mapped. A DataError names the document, the record
    // and the key when the record is missing, a required key is left out or a value is of the wrong
    // kind.
    static WeaponData FromRecord(std::string_view aKey, bool anUnlimitedAmmoBought);
};
