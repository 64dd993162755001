/*
 * Turns weapon names, vehicle types and damage into what the HUD shows. These are plain lookups
 * that keep no state between calls, apart from the button tables, which are built on first use and
 * then handed out by reference. Names are compared exactly and with case, except that player icons
 * look for "Traffic" anywhere in the type. An unknown weapon, or a vehicle without a gun, gives an
 * empty crosshair type, and an unknown vehicle gets the car's buttons.
 */
#include "ui/HudRules.h"

#include <array>
#include <map>

namespace hud {

std::string_view CrosshairType(std::string_view aWeapon, bool aInVehicle, std::string_view aVehicleType) {
    // In a vehicle the hero's own weapon no longer counts.
    if (aInVehicle) {
        static constexpr std::array<std::string_view, 7> kGunned = {
            "Turret", "MissileTurret", "Tank", "MammothTank", "Helicopter", "Apache", "F22"};
        for (std::string_view type : kGunned)
            if (type == aVehicleType) return "MiniGun";
        return {};
    }
    if (aWeapon == "DesertEagle" || aWeapon == "Magnum") return "Default";
    if (aWeapon == "AK47") return "SubMachineGun";
    if (aWeapon == "Remington") return "Shotgun";
    if (aWeapon == "Rpg") return "RocketLauncher";
    return {};
}

std::string PlayerIconName(bool aInVehicle, std::string_view aVehicleType) {
    if (!aInVehicle) return "Tolvek";
    // Traffic vehicles share one sprite, whatever else their type says.
    if (aVehicleType.find("Traffic") != std::string_view::npos) return "Traffic";
    return std::string(aVehicleType);
}

const TouchButtons& TouchButtonsFor(std::string_view aVehicleType) {
    // Built once, kept for the run.
    static const std::map<std::string_view, TouchButtons, std::less<>> kSets = [] {
        std::map<std::string_view, TouchButtons, std::less<>> sets;
        const TouchButtons gun{{"PrimaryFireButton"}, {"CrouchButton", "JumpButton", "TolvekTimeButton"}};
        sets["Turret"] = gun;
        sets["MissileTurret"] = gun;
        sets["Tank"] = gun;
        sets["MammothTank"] = {{"PrimaryFireButton", "SecondaryFireButton"},
                               {"CrouchButton", "JumpButton", "TolvekTimeButton"}};
        sets["Helicopter"] = {{"PrimaryFireButton", "CrouchButton", "JumpButton"}, {"TolvekTimeButton"}};
        const TouchButtons jet{{"PrimaryFireButton", "SecondaryFireButton", "CrouchButton", "JumpButton"},
                               {"TolvekTimeButton"}};
        sets["Apache"] = jet;
        sets["F22"] = jet;
        return sets;
    }();
    static const TouchButtons kCar{{"DriftButton"}, {"CrouchButton", "JumpButton", "TolvekTimeButton"}};
    const auto found = kSets.find(aVehicleType);
    return found != kSets.end() ? found->second : kCar;
}

int HitStrength(float aDamage) {
    // Limits belong to the stronger step: 30 gives 3, 29.9 gives 2 and 9.9 gives 1.
    if (aDamage >= 30.0f) return 3;
    if (aDamage >= 10.0f) return 2;
    return 1;
}

}  // namespace hud
