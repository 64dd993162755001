/*
 * Fills and clears the list of weapon kinds the hero can have.
 */
#include "characters/WeaponManager.h"

#include <algorithm>

#include "data/GameData.h"

void WeaponManager::Initialize() {
    rapidFire = false;
    availableWeapons.assign(std::begin(kWeaponNames), std::end(kWeaponNames));
    const bool upgraded = std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(),
                                    "ShopItem12") != GameData::boughtShopItems.end();
    // Both pistols lead kWeaponNames, so erasing either one leaves the other first.
    std::erase(availableWeapons, upgraded ? "DesertEagle" : "Magnum");
}

void WeaponManager::Reset() {
    rapidFire = false;
    availableWeapons.clear();
}
