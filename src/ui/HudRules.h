#pragma once
// The HUD's fixed tables: the crosshair of a weapon or vehicle, the player icon, which touch
// buttons a vehicle shows, the health bar's share and the hit indicator's strength.
#include <string>
#include <string_view>
#include <vector>

namespace hud {

// "Default", "SubMachineGun", "Shotgun", "RocketLauncher" or "MiniGun"; empty: no crosshair.
std::string_view CrosshairType(std::string_view aWeapon, bool aInVehicle, std::string_view aVehicleType);
// The targets-atlas sprite of the player icon: the hero on foot, else the vehicle he is in.
std::string PlayerIconName(bool aInVehicle, std::string_view aVehicleType);

// The touch buttons a vehicle shows and hides ("PrimaryFireButton", ...). Buttons in neither list
// keep their state.
struct TouchButtons {
    std::vector<std::string_view> shown;
    std::vector<std::string_view> hidden;
};
const TouchButtons& TouchButtonsFor(std::string_view aVehicleType);

// The health bar's share: full at 220 (the hero's health), the low-health warning below 0.34.
constexpr float kLowHealth = 0.34f;
constexpr float HealthShare(float aHealth) { return aHealth * 0.01f / 2.2f; }
// The hit indicator's strength (1..3 frames) for a hit that took aDamage health.
int HitStrength(float aDamage);

}  // namespace hud
