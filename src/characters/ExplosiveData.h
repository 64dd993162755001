#pragma once
// An explosive's record in the shared data's "Explosives" set, keyed by the explosive's name
// ("Grenade"). "rof", "ammo" and "sound" are required; "type" is the game's (the record's key)
// and names the projectile kind that is thrown.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/RecordFields.h"

class ExplosiveData {
public:
    std::string type = "Default";
    float rof = 0.1f;        // countdown to the next throw
    float sourceRof = 0.1f;  // the pause between throws while the button is held
    std::int32_t ammo = 30;  // throws left
    bool unlimitedAmmo = false;
    std::string sound = "Default";  // "Weapons/" + sound is played at each throw

    static const RecordFields<ExplosiveData>& Fields();
    // The record aKey of "Explosives", mapped; sourceRof takes the record's rof and type the key.
    // A missing record or key, or a value of the wrong kind, is a DataError naming the document.
    static ExplosiveData FromRecord(std::string_view aKey);
};
