#include "economy/ShopItemManager.h"

#include <algorithm>

#include "characters/Jetpack.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/ShopItemData.h"
#include "game/Scripts.h"
#include "game/VehicleAccess.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "services/GenericFunctionsScript.h"

using platform::Log;
using platform::SceneObject;

namespace {

std::string JoinedItems() {
    std::string items;
    for (const std::string& item : GameData::boughtShopItems) items += (items.empty() ? "" : ", ") + item;
    return items;
}

// The sign aSign below the holder aHolder ("OutfitSigns"/"OutfitSign"), switched on; nullptr
// (logged) when the level has none.
SceneObject* ShowSign(std::string_view aHolder, std::string_view aSign) {
    SceneObject* holder = SceneObject::Find(aHolder);
    SceneObject* sign = holder ? GenericFunctionsScript::FindChild(holder, aSign) : nullptr;
    if (sign == nullptr) {
        Log::Warning("[ShopItems] The level has no \"" + std::string(aHolder) + "/" + std::string(aSign) +
                     "\".");
        return nullptr;
    }
    sign->SetActive(true);
    return sign;
}

void GiveWeapon(WeaponManager::WEAPONS aWeapon) {
    if (Tolvek* hero = Scripts::tolvek.Get()) hero->AddWeapon(aWeapon);
}

}  // namespace

bool ShopItemManager::IsShopItemName(std::string_view aName) {
    constexpr std::string_view prefix = "ShopItem";
    if (!aName.starts_with(prefix)) return false;
    const std::string_view digits = aName.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') return false;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= itemCount;
}

std::vector<std::string> ShopItemManager::DistinctBoughtItems() {
    std::vector<std::string> items;
    for (const std::string& item : GameData::boughtShopItems)
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    return items;
}

void ShopItemManager::InitializeShopItems() {
    // A save may name an item twice (a loan of an item already owned, an old daily reward): the
    // list stays as it is, the item is applied once.
    for (const std::string& item : DistinctBoughtItems()) {
        if (item == "ShopItem1") {
            CreateJetpack();
        } else if (item == "ShopItem4") {
            if (Tolvek* hero = Scripts::tolvek.Get()) hero->characterData.godMode = true;
        } else if (item == "ShopItem6") {
            CreateOutfitSign();
        } else if (item == "ShopItem7") {
            CreateParkingSign();
        } else if (item == "ShopItem12") {
            GiveWeapon(WeaponManager::WEAPONS::Magnum);
        } else if (item == "ShopItem13") {
            GiveWeapon(WeaponManager::WEAPONS::Remington);
        } else if (item == "ShopItem14") {
            GiveWeapon(WeaponManager::WEAPONS::AK47);
        } else if (item == "ShopItem15") {
            GiveWeapon(WeaponManager::WEAPONS::Rpg);
        }
    }
}

void ShopItemManager::CreateJetpack() {
    Tolvek* hero = Scripts::tolvek.Get();
    if (hero == nullptr) {
        Log::Warning("[ShopItems] There is no hero to wear the jetpack.");
        return;
    }
    // One jetpack a hero, however often the item is named.
    if (hero->GetComponent<Jetpack>() != nullptr) return;
    hero->sceneObject().AddComponent<Jetpack>().Initialize();
}

void ShopItemManager::CreateOutfitSign() {
    if (SceneObject* sign = ShowSign("OutfitSigns", "OutfitSign")) onSignShown.Invoke(*sign, "OutfitSign");
}

void ShopItemManager::CreateParkingSign() {
    SceneObject* sign = ShowSign("ParkingSigns", "ParkingSign");
    if (sign == nullptr) return;
    // The vehicles parked under the sign become empty vehicles, free to take, once the vehicle
    // registry exists (until then there is no vehicle access and they stay parked props).
    if (VehicleAccess* vehicles = Scripts::vehicleAccess.get()) vehicles->AddVehiclesFromChildren(*sign);
    onSignShown.Invoke(*sign, "ParkingSign");
}

bool ShopItemManager::IsBought(std::string_view anItem) {
    const auto& bought = GameData::boughtShopItems;
    return std::find(bought.begin(), bought.end(), anItem) != bought.end();
}

int ShopItemManager::Price(std::string_view anItem) {
    const int price = ShopItemData::FromRecord(anItem).cashPrice;
    if (price == 0) Log::Info("[ShopItems] Price for: " + std::string(anItem) + " returned 0!");
    return price;
}

std::string ShopItemManager::PriceAsString(std::string_view anItem) {
    return "$" + GenericFunctionsScript::AddSeparatorInInt(Price(anItem), ",");
}

bool ShopItemManager::CanAfford(std::string_view anItem) { return Price(anItem) <= GameData::cash; }

bool ShopItemManager::Buy(const std::string& anItem) {
    if (IsBought(anItem)) {
        Log::Info("[ShopItems] NOT bought. You already own " + anItem + "!");
        return false;
    }
    const int price = Price(anItem);
    if (price > GameData::cash) {
        Log::Info("[ShopItems] NOT bought. " + anItem + " Price is: " + std::to_string(price) +
                  ". You own: " + std::to_string(GameData::cash));
        return false;
    }
    GameData::boughtShopItems.push_back(anItem);
    GameData::cash -= price;
    // The cash and the bought list are one document: the purchase is stored whole or not at all.
    platform::KeyValueStore::Transaction purchase;
    if (!UserData::Save(purchase) || !purchase.Commit()) {
        GameData::boughtShopItems.pop_back();
        GameData::cash += price;
        Log::Error("[ShopItems] The purchase of " + anItem + " could not be stored: it is not bought.");
        return false;
    }
    Log::Info("[ShopItems] Bought: " + anItem + ". Congratualations on your new purchase.");
    onItemBought.Invoke(anItem);
    return true;
}

void ShopItemManager::TemporaryItemRemove() {
    const std::string item = platform::KeyValueStore::GetString(temporaryItemKey);
    Log::Info("Temporary Item: " + item);
    Log::Info("Items List: " + JoinedItems());
    if (item.empty()) return;
    platform::KeyValueStore::Transaction giveBack;
    auto& list = GameData::boughtShopItems;
    const std::vector<std::string> before = list;
    if (!IsShopItemName(item)) {
        Log::Warning("[ShopItems] The lent item \"" + item + "\" is no shop item; nothing is taken back.");
    } else {
        // One loan takes back one copy, the last: a bought copy of the same item stays.
        const auto last = std::find(list.rbegin(), list.rend(), item);
        if (last != list.rend()) {
            list.erase(std::next(last).base());
            if (!UserData::Save(giveBack)) {
                list = before;
                Log::Error("[ShopItems] The lent item " + item + " could not be taken back; it is kept.");
                return;
            }
        }
    }
    // The smaller list and the cleared loan are one write: a loan is never taken back twice.
    giveBack.SetString(temporaryItemKey, "");
    if (!giveBack.Commit()) {
        list = before;
        Log::Error("[ShopItems] The lent item " + item + " could not be taken back; it is kept.");
    }
}
