// The map and the minimap with the hero in the arena: the map camera following him (and the
// vehicle he drives), icons made for characters and pick-ups that follow them and go with them,
// the icon choice for the mission's target and the shop's extras, depths cycling, and minimap
// pointers hidden near and turned to the bearing of far items.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "characters/CharacterArena.h"
#include "characters/Tolvek.h"
#include "combat/DestructibleManager.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "economy/EconomyKinds.h"
#include "economy/PickUpManager.h"
#include "game/Scripts.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceKinds.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "ui/Map.h"
#include "ui/MapIcon.h"
#include "ui/MapKinds.h"
#include "ui/Minimap.h"
#include "ui/MinimapIcon.h"

namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

// Two tables between their Begin and End marks. An icon record is found by the item's type and
// gives the prefab, the scale and whether a minimap pointer is made as well. The scales differ on
// purpose of telling records apart: 1.5 on an EnemySoldier icon means the Target record was used,
// 0.8 its own. Broken names a prefab that does not load.
const char* kMapText = R"(MapIcons_Begin
Target [#prefab:MapIconTarget, #scale:1.5, #minimapIcon:true]
Safe [#prefab:MapIconSafe, #scale:1.0, #minimapIcon:false]
ColdOne [#prefab:MapIconDrink, #scale:0.6, #minimapIcon:false]
EnemySoldier [#prefab:MapIconEnemy, #scale:0.8, #minimapIcon:false]
HealthSmall [#prefab:MapIconHealth, #scale:0.7, #minimapIcon:false]
ParkingSign [#prefab:MapIconParking, #scale:1.2, #minimapIcon:true]
Broken [#prefab:NoSuchIcon, #scale:1.0, #minimapIcon:false]
MapIcons_End
PickUps_Begin
HealthSmall [#template:PickUpHealthSmall, #value:0, #lifeTime:-1.0, #sound:None, #effect:None]
ColdOne [#template:PickUpColdOne, #value:0, #lifeTime:-1.0, #sound:None, #effect:None]
PickUps_End
)";

// Builds a fresh map around the hero for each test. The pointers are set in SetUp and do not own
// what they point to; tests change the world, call Step to let the map react, and then look icons
// up again by name.
struct MapView : test::CharacterArena {
    Tolvek* hero = nullptr;
    SceneObject* mapObject = nullptr;
    SceneObject* mapCamera = nullptr;
    // The parent of the map icons, so its child count is the number of icons made.
    SceneObject* icons = nullptr;
    Map* map = nullptr;

    void SetUp() override {
        CharacterArena::SetUp();
        platform::RegisterInterfaceKinds();
        RegisterEconomyKinds();
        RegisterMapKinds();
        AtlasManager::Initialize();
        // Loaded before PickUpManager is initialized and before any icon is made, so that the
        // records are there when they are looked up.
        TextLoader::LoadText(kMapText, *Data::Shared);
        PickUpManager::Initialize();
        SceneObject& spawn = SceneObject::Create("TolvekSpawn");
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, spawn);
        hero = Scripts::tolvek.Get();
        // A fatal failure here makes the test framework skip the test's body, so the tests can use
        // hero without checking it.
        ASSERT_NE(hero, nullptr);

        // As the city generator builds it: high above the city, the icons just above the plane.
        mapObject = &SceneObject::Create("Map");
        mapObject->transform().SetPosition({0.0f, 300.0f, 0.0f});
        SceneObject& plane = SceneObject::Create("MapPlane");
        plane.SetParent(mapObject, false);
        // The map stands at height 300, which puts the plane at 300 - 350 = -50.
        plane.transform().SetLocalPosition({0.0f, -350.0f, 0.0f});
        mapCamera = &SceneObject::Create("MapCamera");
        mapCamera->SetParent(mapObject, false);
        platform::Camera& view = mapCamera->AddComponent<platform::Camera>();
        view.orthographic = true;
        icons = &SceneObject::Create("MapIcons");
        icons->SetParent(mapObject, false);
        // The icons' parent lies at 300 - 349 = -49, one unit above the plane. Even the greatest
        // depth, 99, only lifts an icon to 50, still well below the camera at 300.
        icons->transform().SetLocalPosition({0.0f, -349.0f, 0.0f});
        // Added last, when the plane, the camera and the icons' parent are already below the map
        // object. The Step then runs its first frame.
        map = &mapObject->AddComponent<Map>();
        Step();
    }
    void TearDown() override {
        // The source is static and would outlive the test, so a target set by one test would
        // otherwise change the icons in the next.
        Map::missionTargetSource = nullptr;
        CharacterArena::TearDown();
    }

    // The HUD's minimap with its pointer holder.
    Minimap& MakeMinimap() {
        // Not part of SetUp, so that a test can make icons before there is a minimap. The holder
        // is in place before the component is added, and the Step gives the minimap a frame to
        // find it and the map.
        SceneObject& panel = SceneObject::Create("Minimap");
        SceneObject& holder = SceneObject::Create("Icons");
        holder.SetParent(&panel, false);
        Minimap& minimap = panel.AddComponent<Minimap>();
        Step();
        return minimap;
    }
    // A bare object is enough to carry an icon, since the map is told its type separately.
    SceneObject& Item(const std::string& aName, Vector3 anAt) {
        SceneObject& item = SceneObject::Create(aName);
        item.transform().SetPosition(anAt);
        return item;
    }
    platform::Camera& View() {
        // Throwing makes the test fail with a message, where using a null camera would end the
        // whole run.
        if (platform::Camera* found = mapCamera->GetComponent<platform::Camera>()) return *found;
        throw std::logic_error("the map camera is gone");
    }
    // Icons are named after the item's type with MapIcon added. The result is null when there is
    // none, and with several icons of one type it stands for just one of them.
    SceneObject* IconOf(const std::string& aName) { return GenericFunctionsScript::FindChild(icons, aName); }
};

TEST_F(MapView, RegistersItselfAndDrawsOnlyTheMapLayer) {
    EXPECT_EQ(Scripts::map.Get(), map);
    EXPECT_EQ(mapObject->layer(), platform::Layer::Map);
    EXPECT_EQ(icons->layer(), platform::Layer::Map);
    // Compared for equality, not for one set bit, so the camera may draw no other layer. SetUp
    // sets neither layers nor mask; both come from Map.
    EXPECT_EQ(View().cullingMask, 1u << platform::Layer::Map);
}

TEST_F(MapView, TheCameraFollowsTheHeroAndTheVehicleHeDrives) {
    hero->transform().SetPositionAndRotation({50.0f, 0.0f, 20.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Step();
    // Compared with where the hero is after the step and not with 50 and 20, so a small movement
    // of his own during the frame does not matter.
    const Vector3 at = mapCamera->transform().position();
    EXPECT_NEAR(at.x, hero->transform().position().x, 1e-3f);
    EXPECT_NEAR(at.z, hero->transform().position().z, 1e-3f);
    // Only x and z are followed; the camera keeps the map's height. A pitch of 90 degrees makes it
    // look straight down, and it takes over the hero's yaw.
    EXPECT_FLOAT_EQ(at.y, 300.0f);
    EXPECT_NEAR(mapCamera->transform().eulerAngles().x, 90.0f, 0.01f);
    EXPECT_NEAR(mapCamera->transform().eulerAngles().y, hero->transform().eulerAngles().y, 0.01f);
    EXPECT_FLOAT_EQ(View().orthographicSize, 70.0f);

    SceneObject& car = Item("Car", {-80.0f, 0.0f, 10.0f});
    hero->vehicleData.isInVehicle = true;
    hero->vehicleData.vehicle = &car;
    // The hero's own object stays near (50, 20), so a camera at (-80, 10) can only have followed
    // the vehicle, and must do so while its driver is inactive. The view size doubles from 70 to
    // 140.
    hero->sceneObject().SetActive(false);  // as a vehicle does with its driver
    Step();
    EXPECT_NEAR(mapCamera->transform().position().x, -80.0f, 1e-3f);
    EXPECT_NEAR(mapCamera->transform().position().z, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(View().orthographicSize, 140.0f);
}

TEST_F(MapView, IconsFollowTheirCharactersAndPickUpsAndGoWithThem) {
    SceneObject& enemy = Item("EnemySoldier_Prefab", {10.0f, 0.0f, 5.0f});
    // Raises the event by hand. The icon must exist as soon as the call returns, as no Step comes
    // before the lookup.
    CharacterManager::onCharacterAdded.Invoke(enemy, "EnemySoldier");
    SceneObject* icon = IconOf("EnemySoldierMapIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->layer(), platform::Layer::Map);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.8f);
    EXPECT_NE(icon->GetComponent<MapIcon>(), nullptr);
    // An icon's local y is its depth among the icons and not the height of its item, so following
    // may change x and z only.
    const float depth = icon->transform().localPosition().y;
    Step();
    enemy.transform().SetPosition({-30.0f, 0.0f, 42.0f});
    Step();
    const Vector3 shown = icon->transform().position();
    EXPECT_NEAR(shown.x, -30.0f, 1e-3f);
    EXPECT_NEAR(shown.z, 42.0f, 1e-3f);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().y, depth) << "keeps its depth";
    EXPECT_LT(shown.y, mapCamera->transform().position().y) << "below the camera, which looks down";
    // From here on icon points to an object that is going away, so the check asks for it by name
    // instead of using the pointer.
    platform::Destroy(&enemy);
    Step(2);
    EXPECT_EQ(IconOf("EnemySoldierMapIcon"), nullptr);

    // A pick-up's icon goes when it is collected and its object returns to its pool.
    SceneObject* pickUp = PickUpManager::AddPickUp("HealthSmall", {40.0f, 0.0f, 0.0f});
    ASSERT_NE(pickUp, nullptr);
    ASSERT_NE(IconOf("HealthSmallMapIcon"), nullptr);
    Step();
    // Putting the pick-up where the hero stands is what gets it collected in the following steps;
    // the empty list confirms that before the icon is checked.
    pickUp->transform().SetPosition(hero->transform().position());
    Step(3);
    EXPECT_TRUE(PickUpManager::PickUps().empty());
    EXPECT_EQ(IconOf("HealthSmallMapIcon"), nullptr);
}

TEST_F(MapView, TheMissionsTargetAndTheShopsExtrasChooseTheIcon) {
    struct Case {
        const char* type;
        const char* target;
        bool vehicle;
        const char* icon;
    };
    // A target matches by exact type or as a group: Enemy takes in EnemySwat, Building takes in
    // DestructibleBuilding3, and Traffic takes in TrafficCar but not TrafficLight. Unit matches
    // only when the vehicle flag is set, so the same Tank gives Target or Tank. Without a match
    // the type's own name is used, except that the shop's extras give an empty name until they are
    // bought.
    for (const Case& c :
         {Case{"EnemySoldier", "EnemySoldier", false, "Target"}, Case{"EnemySwat", "Enemy", false, "Target"},
          Case{"EnemySwat", "Default", false, "EnemySwat"},
          Case{"DestructibleBuilding3", "Building", false, "Target"},
          Case{"TrafficCar", "Traffic", false, "Target"},
          Case{"TrafficLight", "Traffic", false, "TrafficLight"}, Case{"Tank", "Unit", true, "Target"},
          Case{"Tank", "Unit", false, "Tank"}, Case{"Safe", "Default", false, "Safe"},
          Case{"ColdOne", "Default", false, ""}, Case{"BeverageMachine", "Default", false, ""}}) {
        EXPECT_EQ(Map::IconNameFor(c.type, c.target, c.vehicle), c.icon) << c.type << " for " << c.target;
    }
    GameData::boughtShopItems = {"ShopItem11"};
    EXPECT_EQ(Map::IconNameFor("ColdOne", "Default", false), "ColdOne");

    // A cold one gets its icon only once the drink machines are bought.
    GameData::boughtShopItems.clear();
    // Both cold ones lie away from the hero so that he does not collect them. The purchase is
    // looked up while the pick-up is being added, as no Step comes before either check.
    PickUpManager::AddPickUp("ColdOne", {5.0f, 0.0f, 5.0f});
    EXPECT_EQ(IconOf("ColdOneMapIcon"), nullptr);
    GameData::boughtShopItems = {"ShopItem11"};
    PickUpManager::AddPickUp("ColdOne", {9.0f, 0.0f, 5.0f});
    EXPECT_NE(IconOf("ColdOneMapIcon"), nullptr);

    // The target's icon replaces the item's own.
    Map::missionTargetSource = [] { return std::string("EnemySoldier"); };
    map->CreateMapIcon(Item("Boss", {}), "EnemySoldier");
    SceneObject* target = IconOf("EnemySoldierMapIcon");
    ASSERT_NE(target, nullptr);
    // The name still follows the item's type; only the scale of 1.5 shows that the Target record
    // was used.
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.5f);

    // No record, "None" or a template that does not load: no icon, and a warning for the template.
    const int before = icons->childCount();
    map->CreateMapIcon(Item("Thing", {}));
    map->CreateMapIcon(Item("Other", {}), "NoRecord");
    map->CreateMapIcon(Item("Broken", {}), "Broken");
    EXPECT_EQ(icons->childCount(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MapView, ARegisteredDestructibleOfTheMissionsTargetGetsTheTargetIcon) {
    Map::missionTargetSource = [] { return std::string("RedBarrel"); };
    // RedBarrel has no record of its own, so it has an icon only because it is the target. The
    // type comes from the event's second argument, not from the object's name with its number.
    SceneObject& barrel = Item("RedBarrel_07", {12.0f, 0.0f, -4.0f});
    DestructibleManager::onDestructibleAdded.Invoke(barrel, "RedBarrel");
    SceneObject* icon = IconOf("RedBarrelMapIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.5f);
    // Having no source at all is allowed and means no target, so Bench falls back to its own type,
    // which has no record.
    Map::missionTargetSource = nullptr;
    SceneObject& bench = Item("Bench_01", {2.0f, 0.0f, 4.0f});
    DestructibleManager::onDestructibleAdded.Invoke(bench, "Bench");  // no icon of its own
    EXPECT_EQ(IconOf("BenchMapIcon"), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MapView, DepthsCycleFromOneTo99) {
    // Depth 0 is only the starting value: the cycle runs 1 to 99 and goes from 99 straight back to
    // 1.
    EXPECT_EQ(Map::NextDepth(0.0f), 1.0f);
    EXPECT_EQ(Map::NextDepth(98.0f), 99.0f);
    EXPECT_EQ(Map::NextDepth(99.0f), 1.0f);
    SceneObject& item = Item("Many", {});
    for (int i = 0; i < 100; ++i) map->CreateMapIcon(item, "HealthSmall");
    // Asserted because the lookups below need children 98 and 99. The exact count also shows that
    // SetUp left no icons behind, so child 0 has depth 1, child 98 has 99 and child 99 has 1
    // again.
    ASSERT_EQ(icons->childCount(), 100);
    EXPECT_FLOAT_EQ(icons->GetChild(98)->transform().localPosition().y, 99.0f);
    EXPECT_FLOAT_EQ(icons->GetChild(99)->transform().localPosition().y, 1.0f) << "the 100th icon";
}

TEST_F(MapView, MinimapPointersHideNearAndTurnToTheBearingOfFarItems) {
    // An icon made before the minimap is there gets its pointer once the minimap appears.
    SceneObject& early = Item("Early", {0.0f, 0.0f, 500.0f});
    // ParkingSign is one of the two records with minimapIcon set to true; the others would give no
    // pointer to look for.
    map->CreateMapIcon(early, "ParkingSign");
    Minimap& minimap = MakeMinimap();
    EXPECT_EQ(minimap.map.Get(), map);
    SceneObject* holder = minimap.minimapIconsTransform.Get();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(GenericFunctionsScript::FindChild(holder, "ParkingSignMinimapIcon"), nullptr);

    // With the hero at the origin and unturned, an item's coordinates give its distance and
    // bearing directly.
    hero->transform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, Quaternion::Identity());
    SceneObject& item = Item("Far", {0.0f, 0.0f, 70.0f});
    // No target source is set here, so Target is simply a type that has a record of its own, with
    // a minimap pointer.
    map->CreateMapIcon(item, "Target");
    SceneObject* pointer = GenericFunctionsScript::FindChild(holder, "TargetMinimapIcon");
    ASSERT_NE(pointer, nullptr);
    MinimapIcon* icon = pointer->GetComponent<MinimapIcon>();
    ASSERT_NE(icon, nullptr);
    platform::Image* picture = icon->image.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->sprite(), nullptr);
    Step(2);
    EXPECT_FLOAT_EQ(minimap.minimapViewRadius, 70.0f);
    // The item is 70 away and the radius is 70, so a pointer needs a distance greater than the
    // radius.
    EXPECT_FALSE(picture->enabled()) << "exactly at the view radius it stays hidden";

    // The pointer sits on the holder's left edge; turned, it shows where the item lies.
    struct Case {
        Vector3 at;
        Vector3 edge;  // where the pointer ends up on the minimap (x right, y up)
    };
    // All four items are 200 away, beyond the radius of 70. For the first, straight ahead, the
    // pointer turns by -90 degrees, which takes the left edge (-1, 0) to the top (0, 1). The item
    // on the left needs no turn and the one on the right needs 180 degrees.
    for (const Case& c : {Case{{0, 0, 200}, {0, 1, 0}}, Case{{200, 0, 0}, {1, 0, 0}},
                          Case{{-200, 0, 0}, {-1, 0, 0}}, Case{{0, 0, -200}, {0, -1, 0}}}) {
        item.transform().SetPosition(c.at);
        Step();
        EXPECT_TRUE(picture->enabled());
        const Vector3 edge = pointer->transform().localRotation() * Vector3(-1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(edge.x, c.edge.x, 1e-3f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(edge.y, c.edge.y, 1e-3f) << c.at.x << "," << c.at.z;
    }
    // Turned with the hero: an item ahead of him points up whatever his heading.
    hero->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    item.transform().SetPosition({200.0f, 0.0f, 0.0f});
    Step();
    const Vector3 ahead = pointer->transform().localRotation() * Vector3(-1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(ahead.y, 1.0f, 1e-3f);

    platform::Destroy(&item);
    Step(2);
    // The pointer goes with its item, just as the map icon does, and is looked up by name because
    // the old pointer variable may no longer be used.
    EXPECT_EQ(GenericFunctionsScript::FindChild(holder, "TargetMinimapIcon"), nullptr);
}

}  // namespace
