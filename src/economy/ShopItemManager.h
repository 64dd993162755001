#pragma once
// The shop's fifteen permanent upgrades ("ShopItem1".."ShopItem15"): their prices (the shared
// data's "ShopItems" set), buying them with cash, and applying at each mission's set-up the ones
// that need something built into the level: the jetpack on the hero, god mode, the starting
// weapons, the outfit and the parking signs in the city. Every other item is read by the feature
// it changes, through IsBought, when that feature builds itself (the weapons' unlimited
// ammunition, the pistol upgrade, the map's icons, the pick-ups' double cash, vehicle building).
//
// A purchase is written at once: the cash and the bought list are one write of the save, so a
// purchase is stored whole or not at all. Only an item lent for one mission ("TemporaryItem" in
// the key-value store) is ever taken back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

class ShopItemManager {
public:
    ShopItemManager() = delete;

    static constexpr int itemCount = 15;
    static constexpr std::string_view temporaryItemKey = "TemporaryItem";

    // Published when a sign a bought item shows is switched on in the city (the sign, its map
    // icon's type "OutfitSign" or "ParkingSign"): the map gives it an icon.
    static inline platform::Event<platform::SceneObject&, std::string_view> onSignShown;
    // Published after a purchase is stored (the item's name).
    static inline platform::Event<std::string_view> onItemBought;

    // Applies the bought items to a freshly built level, after the hero is built. Each item is
    // applied once, in the order of its first purchase, however often the list names it.
    static void InitializeShopItems();
    static void CreateJetpack();
    static void CreateOutfitSign();
    static void CreateParkingSign();

    // True when anItem was bought now: not owned, affordable, and the purchase stored.
    static bool Buy(const std::string& anItem);
    static bool IsBought(std::string_view anItem);
    // The item's "CashPrice" (0, logged, makes it free); a missing record is a DataError.
    static int Price(std::string_view anItem);
    // "$" and the price with "," between groups of three digits ("$12,500").
    static std::string PriceAsString(std::string_view anItem);
    static bool CanAfford(std::string_view anItem);
    // Whether aName is one of the fifteen items' names.
    static bool IsShopItemName(std::string_view aName);
    // The bought list with every name once, in the order of its first occurrence.
    static std::vector<std::string> DistinctBoughtItems();

    // Takes back the item lent for one mission: one copy, the last, of the name stored under
    // "TemporaryItem" when it names a shop item, and clears the key, in one write of the store.
    static void TemporaryItemRemove();
};
