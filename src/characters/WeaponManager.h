#pragma once
// The hero's weapon kinds and the rapid-fire switch.
#include <string>
#include <string_view>
#include <vector>

class WeaponManager {
public:
    WeaponManager() = delete;

    // The hero's weapon classes, in inventory order; each one's name is its class name.
    enum class WEAPONS { DesertEagle = 0, Magnum = 1, Remington = 2, AK47 = 3, Rpg = 4 };
    static constexpr std::string_view kWeaponNames[] = {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg"};
    static std::string_view Name(WEAPONS aWeapon) { return kWeaponNames[static_cast<int>(aWeapon)]; }

    static inline std::vector<std::string> availableWeapons;
    // The hero's weapons count their rate of fire down four times as fast (the rapid-fire gadget).
    static inline bool rapidFire = false;

    // Every weapon kind, less the pistol the player does not have: the Magnum replaces the Desert
    // Eagle once the pistol upgrade ("ShopItem12") is bought. The first entry is the pistol.
    static void Initialize();
    static void Reset();
};
