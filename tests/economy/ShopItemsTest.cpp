// The shop's items in the mission arena: buying (refused when owned or without the cash, stored
// whole in one write of the store), the prices as the records give them, the loan of one mission
// taken back without touching a purchase, and every bought item at the next mission's set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/Tolvek.h"
#include "data/DataError.h"
#include "data/TextLoader.h"
#include "data/UserData.h"
#include "economy/PickUpManager.h"
#include "economy/ShopItemManager.h"
#include "missions/MissionArena.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "services/GenericFunctionsScript.h"
#include "ui/Map.h"

namespace {

using platform::KeyValueStore;
using platform::LogLevel;
using platform::SceneObject;

// Prices for the fifteen items, plus two special cases: ShopItem10 is free, which is valid, and
// Cheap has a negative price, which is broken data. There is no ShopItem16, and a test relies on
// that.
const char* kShopText = R"(ShopItems_Begin
ShopItem1 [#CashPrice:60000]
ShopItem2 [#CashPrice:80000]
ShopItem3 [#CashPrice:45000]
ShopItem4 [#CashPrice:150000]
ShopItem5 [#CashPrice:250000]
ShopItem6 [#CashPrice:6000]
ShopItem7 [#CashPrice:20000]
ShopItem8 [#CashPrice:4000]
ShopItem9 [#CashPrice:30000]
ShopItem10 [#CashPrice:0]
ShopItem11 [#CashPrice:12500]
ShopItem12 [#CashPrice:5000]
ShopItem13 [#CashPrice:8000]
ShopItem14 [#CashPrice:15000]
ShopItem15 [#CashPrice:35000]
Cheap [#CashPrice:-5]
ShopItems_End
)";

std::string Item(int aNumber) { return "ShopItem" + std::to_string(aNumber); }

// The save as stored: its cash and bought list.
struct StoredSave {
    // Starts at -1 so that a save without a cash entry cannot be mistaken for one that holds 0.
    std::int32_t cash = -1;
    std::vector<std::string> items;
};
// Parses the text in the store again instead of looking at GameData, so a test sees what was
// really written and not what is only in memory.
StoredSave Stored() {
    DataDictionary save;
    TextLoader::LoadText(KeyValueStore::GetString(UserData::saveKey), save);
    StoredSave stored;
    if (const DicEntry* cash = save.Find("Cash")) stored.cash = cash->i();
    if (const DicEntry* items = save.Find("BoughtShopItems"))
        for (const DicEntry& item : items->l()) stored.items.push_back(item.s());
    return stored;
}

// Gives each test an empty bought list, no cash and a stored save that agrees with both. It also
// records the signs that are switched on, as pairs of object name and icon type.
class ShopItems : public test::MissionArena {
protected:
    std::vector<std::pair<std::string, std::string>> signs;  // heard: object, icon type
    unsigned signListener = 0;

    void SetUp() override {
        test::MissionArena::SetUp();
        TextLoader::LoadText(kShopText, *Data::Shared);
        GameData::boughtShopItems.clear();
        GameData::cash = 0;
        // Saved after the two resets, so that the stored list starts out empty as well and can be
        // compared with the one in memory.
        ASSERT_TRUE(UserData::Save());
        // Both names are copied into strings, because the view handed to the listener need not
        // outlive the call.
        signListener = ShopItemManager::onSignShown.AddListener(
            [this](SceneObject& aSign, std::string_view aType) { signs.emplace_back(aSign.name(), aType); });
        // The two signs as the city places them: switched off, the parking lot with a car under it.
        for (const char* name : {"OutfitSign", "ParkingSign"}) {
            // The holder takes the sign's name with an "s", as in OutfitSigns, and stays active.
            // The tests reach the switched-off sign through it.
            SceneObject& signHolder = SceneObject::Create(std::string(name) + "s");
            SceneObject& sign = SceneObject::Create(name);
            sign.SetParent(&signHolder, false);
            if (std::string_view(name) == "ParkingSign")
                SceneObject::Create("Car_Prefab").SetParent(&sign, false);
            sign.SetActive(false);
        }
    }
    void TearDown() override {
        // The event is static and the listener captures this, so it must not outlive the fixture.
        ShopItemManager::onSignShown.RemoveListener(signListener);
        test::MissionArena::TearDown();
    }

    // Returns the hero of the new mission. It can be null, so callers assert it before use.
    Tolvek* SetUpMission() {
        MissionManager::SetupMission(1);
        return Scripts::tolvek.Get();
    }
    // Having a slot for a weapon is not the same as holding it: the slot exists before the weapon
    // is given. The result is therefore null both without a slot and for a weapon not yet
    // initialized.
    static const Weapon* Held(const Tolvek& aHero, std::string_view aWeapon) {
        const int slot = aHero.SlotOf(aWeapon);
        if (slot < 0) return nullptr;
        const Weapon& weapon = *aHero.weapons[static_cast<std::size_t>(slot)];
        return weapon.initialized ? &weapon : nullptr;
    }
};

TEST_F(ShopItems, EveryItemIsBoughtForItsPriceExactlyAndStoredWithTheCashInOneSave) {
    // The purchases add up over the loop, so the stored list is compared when it has one entry and
    // again at every length up to fifteen.
    for (int n = 1; n <= ShopItemManager::itemCount; ++n) {
        const std::string item = Item(n);
        SCOPED_TRACE(item);
        const int price = ShopItemManager::Price(item);
        // A free item cannot be refused for lack of cash, and price - 1 would be a negative
        // amount.
        if (price > 0) {
            // One short is the closest refusal: ShopItem12 costs 5000 and must not be sold for
            // 4999.
            GameData::cash = price - 1;
            const StoredSave before = Stored();
            platform::LogCapture log;
            EXPECT_FALSE(ShopItemManager::CanAfford(item));
            EXPECT_FALSE(ShopItemManager::Buy(item));
            EXPECT_TRUE(log.Contains("[ShopItems] NOT bought. " + item + " Price is: " +
                                     std::to_string(price) + ". You own: " + std::to_string(price - 1)));
            EXPECT_EQ(GameData::cash, price - 1);
            EXPECT_FALSE(ShopItemManager::IsBought(item));
            EXPECT_EQ(Stored().items, before.items) << "a refusal writes nothing";
        }
        // Exactly the price has to be enough and leaves 0.
        GameData::cash = price;
        ASSERT_TRUE(ShopItemManager::Buy(item));
        EXPECT_EQ(GameData::cash, 0);
        EXPECT_TRUE(ShopItemManager::IsBought(item));
        const StoredSave stored = Stored();
        EXPECT_EQ(stored.cash, 0);
        EXPECT_EQ(stored.items, GameData::boughtShopItems) << "the cash and the list are one document";

        // More than any price here, so that owning the item is the only reason left for the
        // refusal.
        GameData::cash = 1000000;
        platform::LogCapture log;
        EXPECT_FALSE(ShopItemManager::Buy(item)) << "owned already";
        EXPECT_TRUE(log.Contains("[ShopItems] NOT bought. You already own " + item + "!"));
        EXPECT_EQ(GameData::cash, 1000000);
        GameData::cash = 0;
    }
    EXPECT_EQ(GameData::boughtShopItems.size(), 15u);
}

TEST_F(ShopItems, APurchaseTheStoreCannotKeepIsNotMade) {
    GameData::cash = 10000;
    // With the store closed the save fails. The 10000 would cover the 5000 of ShopItem12, so the
    // failed save alone stops the purchase, and neither the cash nor the list may keep a trace of
    // it.
    KeyValueStore::Close();
    platform::LogCapture log;
    EXPECT_FALSE(ShopItemManager::Buy("ShopItem12"));
    EXPECT_EQ(GameData::cash, 10000);
    EXPECT_FALSE(ShopItemManager::IsBought("ShopItem12"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ShopItems] The purchase of ShopItem12 could not be stored"));
    // Opened again so that the tear-down and the tests after this one find a store.
    KeyValueStore::OpenInMemory();
}

TEST_F(ShopItems, PricesComeFromTheRecords) {
    EXPECT_EQ(ShopItemManager::PriceAsString("ShopItem11"), "$12,500");
    EXPECT_EQ(ShopItemManager::PriceAsString("ShopItem13"), "$8,000");
    platform::LogCapture log;
    // A price of 0 is logged because it may be a slip in the data, but it is returned as it is and
    // the item can be bought.
    EXPECT_EQ(ShopItemManager::Price("ShopItem10"), 0);
    EXPECT_TRUE(log.Contains("[ShopItems] Price for: ShopItem10 returned 0!"));
    EXPECT_TRUE(ShopItemManager::Buy("ShopItem10")) << "a free item with no cash at all";
    // An item without a record throws instead of passing for a free one.
    EXPECT_THROW(ShopItemManager::Price("ShopItem16"), DataError);
    try {
        ShopItemManager::Price("Cheap");
        // Reached only when Price does not throw. The try block is used because the error's text
        // is checked too: it has to name the broken record.
        ADD_FAILURE() << "a negative price is broken data";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("Cheap"), std::string::npos) << error.what();
    }
}

// The loan of one mission goes when the mission ends: one copy, the last, with the cleared key in
// the same write; a purchase of the same item stays, and a key that names no item takes nothing.
TEST_F(ShopItems, ALentItemGoesAfterItsMissionAndABoughtOneNever) {
    // The first two rows differ only in how the mission ends. In the third, ShopItem7 is owned and
    // lent: the copy at the end goes, giving ShopItem7, ShopItem2; taking the first copy would
    // leave them the other way round.
    const struct {
        const char* lent;
        std::vector<std::string> before;
        std::vector<std::string> after;
        bool completed;
    } cases[] = {
        {"ShopItem7", {"ShopItem2", "ShopItem7"}, {"ShopItem2"}, true},
        {"ShopItem7", {"ShopItem2", "ShopItem7"}, {"ShopItem2"}, false},
        {"ShopItem7", {"ShopItem7", "ShopItem2", "ShopItem7"}, {"ShopItem7", "ShopItem2"}, true},
        {"ShopItem2", {"ShopItem2"}, {}, false},
        {"ShopItem99", {"ShopItem2"}, {"ShopItem2"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lent) + (c.completed ? " completed" : " aborted"));
        GameData::boughtShopItems = c.before;
        // The list is stored with the loan in it, so the check of the save further down shows that
        // the removal was written too.
        ASSERT_TRUE(UserData::Save());
        KeyValueStore::SetString("TemporaryItem", c.lent);
        MissionManager::SetupMission(1);
        MissionManager::StartMission();
        if (c.completed) {
            // Three kills of this target finish mission 1. The assertion makes sure that the
            // mission did end, since the loan is taken back only then.
            for (int k = 0; k < 3; ++k) MissionManager::ProcessTarget("EnemySuit", 100);
            ASSERT_FALSE(MissionManager::missionInProgress);
        } else {
            MissionManager::AbortMission();
        }
        EXPECT_EQ(GameData::boughtShopItems, c.after);
        EXPECT_EQ(Stored().items, c.after);
        EXPECT_EQ(KeyValueStore::GetString("TemporaryItem", "?"), "");
        // The characters are removed at once, so that the next row sets up its mission with a hero
        // of its own.
        for (Character* character : CharacterManager::Characters())
            platform::DestroyImmediate(character->sceneObject());
    }
}

// Bought, saved, read back at the next start and applied when the next mission is set up.
TEST_F(ShopItems, EveryBoughtItemChangesTheNextMission) {
    // A mission without any purchase comes first, to show that the changes checked below are not
    // there by default.
    Tolvek* plain = SetUpMission();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->characterData.godMode);
    EXPECT_EQ(Held(*plain, "Remington"), nullptr);
    EXPECT_TRUE(signs.empty());
    platform::DestroyImmediate(plain->sceneObject());

    // The fifteen prices add up to 720500, so the cash lasts for all of them.
    GameData::cash = 2000000;
    for (int n = 1; n <= ShopItemManager::itemCount; ++n) ASSERT_TRUE(ShopItemManager::Buy(Item(n))) << n;
    // Emptied so that the fifteen items can only come back from the stored save.
    GameData::boughtShopItems.clear();
    UserData::Load();  // the next start reads the save
    ASSERT_EQ(GameData::boughtShopItems.size(), 15u);
    WeaponManager::Initialize();
    Tolvek* hero = SetUpMission();
    ASSERT_NE(hero, nullptr);

    // Applied at the set-up.
    EXPECT_TRUE(hero->characterData.godMode) << "ShopItem4";
    for (const char* weapon : {"Magnum", "Remington", "AK47", "Rpg"})
        EXPECT_NE(Held(*hero, weapon), nullptr) << weapon << " (ShopItem12 to 15)";
    // SlotOf gives -1 for a weapon he has no slot for, so the pistol is replaced and not merely
    // put away.
    EXPECT_EQ(hero->SlotOf("DesertEagle"), -1) << "the Magnum takes the pistol's place";
    EXPECT_EQ(hero->currentWeapon, WeaponManager::WEAPONS::Rpg) << "the last one given is in hand";
    // The pack hangs from the spine when the hero has one, and from the hero's own object
    // otherwise.
    SceneObject* bone = hero->spine.Get() ? hero->spine.Get() : &hero->sceneObject();
    SceneObject* pack = GenericFunctionsScript::FindChild(bone, "Jetpack_Prefab");
    ASSERT_NE(pack, nullptr) << "ShopItem1: the pack on the hero's back";
    EXPECT_EQ(pack->transform().parent(), &bone->transform());
    EXPECT_NEAR(pack->transform().localScale().x, 0.6f, 1e-5f);
    EXPECT_TRUE(SceneObject::Find("OutfitSigns")->transform().Find("OutfitSign")->sceneObject().activeSelf());
    EXPECT_TRUE(
        SceneObject::Find("ParkingSigns")->transform().Find("ParkingSign")->sceneObject().activeSelf());
    // Comparing the whole list checks the order and also that no sign was announced twice.
    EXPECT_EQ(signs, (std::vector<std::pair<std::string, std::string>>{{"OutfitSign", "OutfitSign"},
                                                                       {"ParkingSign", "ParkingSign"}}))
        << "ShopItem6 and 7, each with its map icon";

    // Read by the features they change.
    for (const auto& weapon : hero->weapons) {
        // Slots of weapons that were never given are skipped; the unlimited ammunition is checked
        // on those he holds.
        if (!weapon->initialized) continue;
        EXPECT_TRUE(weapon->unlimitedAmmo) << weapon->type << " (ShopItem2)";
    }
    EXPECT_EQ(Map::IconNameFor("SafeBox", "", false), "Safe") << "ShopItem8";
    EXPECT_EQ(Map::IconNameFor("BeverageMachine", "", false), "BeverageMachine") << "ShopItem11";
    EXPECT_EQ(PickUpManager::CashMultiplier(), 2) << "ShopItem9";
}

// An old save may name an item more than once: the list stays, each item is applied once.
TEST_F(ShopItems, DuplicatesInASaveAreAppliedOnceInTheOrderOfTheirFirstPurchase) {
    // One purchase without duplicates gives the ammunition to compare with.
    GameData::boughtShopItems = {"ShopItem13"};
    Tolvek* once = SetUpMission();
    ASSERT_NE(once, nullptr);
    const Weapon* first = Held(*once, "Remington");
    ASSERT_NE(first, nullptr);
    // The number is copied because the hero and his weapons are destroyed two lines further down.
    const int ammoOnce = first->ammo;
    platform::DestroyImmediate(once->sceneObject());
    signs.clear();

    // Seven entries name four items. Taken in the order of their first appearance they are
    // ShopItem13, 1, 7 and 14, which puts the AK47 last.
    GameData::boughtShopItems = {"ShopItem13", "ShopItem1", "ShopItem7", "ShopItem13",
                                 "ShopItem1",  "ShopItem7", "ShopItem14"};
    Tolvek* hero = SetUpMission();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(GameData::boughtShopItems.size(), 7u) << "the stored list is left as it is";
    const Weapon* remington = Held(*hero, "Remington");
    ASSERT_NE(remington, nullptr);
    // Giving a weapon he already holds adds a magazine, so a duplicate that was applied would show
    // here.
    EXPECT_EQ(remington->ammo, ammoOnce) << "no second magazine from a duplicate";
    SceneObject* bone = hero->spine.Get() ? hero->spine.Get() : &hero->sceneObject();
    int packs = 0;
    // Looks at the direct children, where a second pack would hang beside the first.
    for (SceneObject* child : bone->children()) packs += child->name() == "Jetpack_Prefab" ? 1 : 0;
    EXPECT_EQ(packs, 1);
    EXPECT_EQ(signs.size(), 1u) << "the parking lot is opened once";
    EXPECT_EQ(hero->currentWeapon, WeaponManager::WEAPONS::AK47) << "ShopItem14 came after ShopItem13";

    platform::DestroyImmediate(hero->sceneObject());
    // The same two weapons the other way round: now the Remington is given last and must be in
    // hand.
    GameData::boughtShopItems = {"ShopItem14", "ShopItem13"};
    hero = SetUpMission();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->currentWeapon, WeaponManager::WEAPONS::Remington)
        << "the list's order is the order of the set-up";
}

TEST_F(ShopItems, AHeroAlreadyHoldingABoughtWeaponGetsOneMoreMagazine) {
    Tolvek* hero = SetUpMission();
    ASSERT_NE(hero, nullptr);
    hero->AddWeapon(WeaponManager::WEAPONS::Remington);
    const Weapon* remington = Held(*hero, "Remington");
    ASSERT_NE(remington, nullptr);
    // Read before the item is applied, because the weapon may be the same object afterwards and
    // would then be compared with itself.
    const int ammo = remington->ammo;
    GameData::boughtShopItems = {"ShopItem13"};
    // Called directly, so the item is applied to the hero who already holds the weapon and not to
    // one from a new set-up.
    ShopItemManager::InitializeShopItems();
    const Weapon* after = Held(*hero, "Remington");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->ammo, ammo + remington->weaponData.ammo);
}

}  // namespace
