// The shop screen of the shipped game, headless, through the interface's event system with its
// buttons pressed by name: the grid of fifteen tiles with their marks, each item's price in the
// information box, buying (the tile checked, the owned badge, the cash and the save), the warning
// of a purchase without the cash, and the bought weapon in the hero's hands in the next mission.
#include <gtest/gtest.h>

#include <string>

#include "characters/Tolvek.h"
#include "content/MenusFixture.h"
#include "data/Data.h"
#include "data/DataDictionary.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "data/UserData.h"
#include "economy/ShopItemManager.h"
#include "game/Scripts.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "services/GenericFunctionsScript.h"
#include "ui/MapIcon.h"

namespace content {
namespace {

struct ShopScreen : MenusFixture {
    std::string Text(const std::string& aPath) const {
        platform::Transform* found = Interface()->transform().Find(aPath);
        const auto* text = found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    platform::SceneObject* Tile(int aNumber) const {
        platform::Transform* found =
            Interface()->transform().Find("ShopPanel/ShopItems/ShopItem" + std::to_string(aNumber));
        return found ? &found->sceneObject() : nullptr;
    }
    bool Mark(int aNumber, const char* aMark) const {
        return Shown("ShopPanel/ShopItems/ShopItem" + std::to_string(aNumber) + "/" + aMark);
    }
    void OpenShop() {
        Click("ShopButton");
        Seconds(2.0);
        ASSERT_TRUE(Shown("ShopPanel"));
    }
};

TEST_F(ShopScreen, TheGridHoldsFifteenTilesInRowsOfFiveWithTheirMarksAndPrices) {
    StartToMenu();
    GameData::boughtShopItems = {"ShopItem3"};
    GameData::cash = 20000;
    OpenShop();
    platform::Transform* grid = Interface()->transform().Find("ShopPanel/ShopItems");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->sceneObject().childCount(), 15);
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("ShopItem" + std::to_string(n));
        const std::string item = "ShopItem" + std::to_string(n);
        platform::SceneObject* tile = Tile(n);
        ASSERT_NE(tile, nullptr);
        const platform::Vector3 at = tile->transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, -256.0f + 128.0f * static_cast<float>((n - 1) % 5));
        EXPECT_FLOAT_EQ(at.y, n <= 5 ? 146.0f : n <= 10 ? 42.0f : -58.0f);
        EXPECT_EQ(Mark(n, "Check"), n == 3);
        EXPECT_EQ(Mark(n, "New"), n != 3 && n != 5 && ShopItemManager::Price(item) <= 20000);
        EXPECT_FALSE(Mark(n, "Selector"));

        Click(item);
        EXPECT_TRUE(Mark(n, "Selector"));
        EXPECT_FALSE(Mark(n, "New")) << "seen";
        EXPECT_EQ(
            Text("ShopPanel/Information/BuyButton/BuyText").find(ShopItemManager::PriceAsString(item)) ==
                std::string::npos,
            false)
            << Text("ShopPanel/Information/BuyButton/BuyText");
        EXPECT_EQ(Shown("ShopPanel/Information/BuyButton"), n != 3 && n != 5)
            << "ShopItem5 is never for sale";
        EXPECT_EQ(Shown("ShopPanel/Information/Owned"), n == 3);
    }
    EXPECT_EQ(Text("ShopPanel/Cash/CashValue"), "$20,000");
}

TEST_F(ShopScreen, BuyingChecksTheTileSavesAndArmsTheHeroForTheNextMission) {
    StartToMenu();
    GameData::boughtShopItems.clear();
    GameData::cash = ShopItemManager::Price("ShopItem13");
    OpenShop();
    Click("ShopItem13");
    Click("BuyButton");
    EXPECT_EQ(GameData::cash, 0);
    EXPECT_TRUE(Mark(13, "Check"));
    EXPECT_FALSE(Mark(13, "New"));
    EXPECT_TRUE(Shown("ShopPanel/Information/Owned"));
    EXPECT_FALSE(Shown("ShopPanel/Information/BuyButton"));
    Frames(1);
    EXPECT_EQ(Text("ShopPanel/Cash/CashValue"), "$0");
    DataDictionary stored;
    TextLoader::LoadText(platform::KeyValueStore::GetString(UserData::saveKey), stored);
    EXPECT_EQ(stored.At("Cash").i(), 0);
    ASSERT_EQ(stored.At("BoughtShopItems").l().size(), 1u);
    EXPECT_EQ(stored.At("BoughtShopItems").l()[0].s(), "ShopItem13");

    // Without the cash: the warning for a second, nothing bought.
    Click("ShopItem14");
    Click("BuyButton");
    EXPECT_TRUE(Shown("ShopPanel/Information/NotEnoughCash"));
    EXPECT_FALSE(ShopItemManager::IsBought("ShopItem14"));
    Seconds(0.8);
    EXPECT_TRUE(Shown("ShopPanel/Information/NotEnoughCash"));
    Seconds(0.4);
    EXPECT_FALSE(Shown("ShopPanel/Information/NotEnoughCash"));

    Click("ShopBackButton");
    Seconds(2.0);
    ASSERT_TRUE(Shown("MenuPanel"));
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    DeclineAnyOffer();
    Seconds(1.5);
    ASSERT_TRUE(Shown("GamePanel"));
    Tolvek* hero = Scripts::tolvek.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->currentWeapon, WeaponManager::WEAPONS::Remington) << "the bought shotgun in hand";
}

// In the shipped city: the two signs come out with their map icons, the jetpack sits on the hero's
// back and nothing hurts him.
TEST_F(ShopScreen, BoughtSignsStandInTheCityWithTheirMapIconsAndTheHeroIsKitted) {
    StartToMenu();
    GameData::boughtShopItems = {"ShopItem6", "ShopItem7", "ShopItem1", "ShopItem4", "ShopItem7"};
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    DeclineAnyOffer();
    Seconds(1.5);
    ASSERT_TRUE(Shown("GamePanel"));
    Tolvek* hero = Scripts::tolvek.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->characterData.godMode);
    platform::SceneObject* bone = hero->spine.Get() ? hero->spine.Get() : &hero->sceneObject();
    EXPECT_NE(GenericFunctionsScript::FindChild(bone, "Jetpack_Prefab"), nullptr);
    platform::SceneObject* map = platform::SceneObject::Find("Map");
    ASSERT_NE(map, nullptr);
    for (const char* path : {"OutfitSigns/OutfitSign", "ParkingSigns/ParkingSign"}) {
        SCOPED_TRACE(path);
        platform::SceneObject* sign = platform::SceneObject::Find(path);
        ASSERT_NE(sign, nullptr);
        EXPECT_TRUE(sign->activeInHierarchy());
        int icons = 0;
        for (MapIcon* icon : map->GetComponentsInChildren<MapIcon>())
            icons += icon->itemTransform.Get() == sign;
        EXPECT_EQ(icons, 1) << "one icon, though the parking lot is named twice";
    }
}

// A game closed during a mission played with a lent item leaves the loan out: the next start takes
// it back, and the item bought before stays.
TEST_F(ShopScreen, TheNextStartTakesBackALoanLeftOut) {
    Data::Initialize(platform::Resources::LoadText("Data/Globals")->text,
                     platform::Resources::LoadText("Data/SharedData")->text);
    GameData::CopyFromGlobalsToGameData();
    GameData::boughtShopItems = {"ShopItem2", "ShopItem7"};
    ASSERT_TRUE(UserData::Save());
    platform::KeyValueStore::SetString("TemporaryItem", "ShopItem7");
    GameData::boughtShopItems.clear();
    StartToMenu();
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem2"}));
    EXPECT_EQ(platform::KeyValueStore::GetString("TemporaryItem", "?"), "");
}

}  // namespace
}  // namespace content
