// The "Game" scene as the build generates it, loaded headless: every object the game looks up by
// name is there, where the game looks for it, and every name that stands for a record has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "ambient/AmbientManager.h"
#include "content/ContentDocuments.h"
#include "content/LevelContent.h"
#include "data/Data.h"
#include "economy/Reward.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/AssetSprites.h"

namespace {

using content::Child;
using content::Path;
using content::Root;
using platform::SceneObject;

// Checks the naming contract between the generated scene and the shared data. The fixture loads
// the scene afresh for each test; the tests walk it with Root, Child, Path and Descendants, turn
// object names into record keys with VehicleKey or content::Prefix, and look these up in sets such
// as "Vehicles", "Destructibles" and "Spawners". Mission areas start inactive, so they are reached
// through their parent and not by a global find. One test replaces the static Data::Shared while
// it runs and puts it back afterwards.
const std::vector<std::string> kGroupEnemy{"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored",
                                           "EnemyKatie"};

// The record key of a vehicle instance: its name without "_Prefab".
std::string VehicleKey(const SceneObject& aObject) {
    const std::string& name = aObject.name();
    const std::string suffix = "_Prefab";
    // The length is tested first because the unsigned subtraction would wrap for a short name.
    // "TrafficTaxi_Prefab" gives "TrafficTaxi", while "Crate" and a bare "_Prefab" give "", which
    // callers take as "not a vehicle".
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    return name.substr(0, name.size() - suffix.size());
}

// A missing record and a missing field both read as 0, so a spawner without an amount adds nothing
// to a sum.
int IntField(std::string_view aSet, std::string_view aRecord, std::string_view aField) {
    const DataDictionary* record = content::Record(aSet, aRecord);
    const DicEntry* entry = record ? record->Find(aField) : nullptr;
    return entry ? entry->i() : 0;
}

// Loading happens in SetUp, so each test also requires that the scene loads without an error or a
// warning.
class GameScene : public content::LevelFixture {
protected:
    void SetUp() override {
        content::LevelFixture::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so unreadable
        // shared data is reported once and not as a row of missing records.
        ASSERT_TRUE(content::SharedData().error.empty()) << content::SharedData().error;
        // The capture has to exist before LoadScene in order to see what the load logs.
        platform::LogCapture log;
        LoadScene("Game");
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    }
    // Goes down from the active "Mission" holder, because a global find would not see the
    // switched-off areas.
    SceneObject* Mission(int aNumber) {
        return Child(Root(world, "Mission"), "Mission" + std::to_string(aNumber));
    }
};

TEST_F(GameScene, TheLevelHoldsEveryTopLevelObjectTheGameFindsByNameOnce) {
    for (const char* name : {"Level",
                             "SunLight",
                             "Skybox_Prefab",
                             "SkyboxCamera",
                             "TolvekSpawnDefault",
                             "MenuObjects",
                             "Advertisement",
                             "Analytics",
                             "AnalyticsFailedLevel",
                             "AnalyticsAds",
                             "AnalyticsDailyReward",
                             "MyEdit",
                             "DailyRewards",
                             "Street",
                             "Buildings",
                             "Misc",
                             "PlayerUnitsMain",
                             "OutfitSigns",
                             "ParkingSigns",
                             "Mission",
                             "Map",
                             "StartMenuCamera_Dummy",
                             "MenuCamera_Dummy",
                             "EndMenuCamera_Dummy",
                             "MissionSelectCamera_Dummy",
                             "ShopCamera_Dummy",
                             "AchievementsCamera_Dummy",
                             "CreditsCamera_Dummy",
                             "SettingsCamera_Dummy",
                             "HelpCamera_Dummy"}) {
        // Counting the roots catches a duplicate, which a find that returns a single object would
        // not reveal.
        const auto roots = world.RootObjects();
        EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                                [&](SceneObject* aRoot) { return aRoot->name() == name; }),
                  1)
            << name;
        // Global finds see active objects only: these must be active.
        EXPECT_EQ(SceneObject::Find(name), Root(world, name)) << name;
    }
    // The level-wide "Misc" is the first one a global find meets, before any mission's "Misc".
    EXPECT_EQ(SceneObject::Find("Misc"), Root(world, "Misc"));
    // These three are looked up below "Map" and need not be roots themselves.
    for (const char* name : {"MapPlane", "MapCamera", "MapIcons"})
        EXPECT_TRUE(Child(Root(world, "Map"), name)) << name;
}

TEST_F(GameScene, BuildingsAndPropsDrawAMeshAndCarryACollider) {
    // A collapsing building takes its height from its mesh bounds; a prop's pick-ups scatter over
    // its collider.
    for (SceneObject* building : Root(world, "Buildings")->children()) {
        SCOPED_TRACE(building->name());
        const auto* filter = building->GetComponent<platform::MeshFilter>();
        // Fatal, because the next line reads the filter's bounds; the trace above names the
        // building that stopped the test.
        ASSERT_TRUE(filter && filter->mesh());
        // Extents are half sizes, so doubling gives the height: a mesh with an extent of 4 just
        // reaches the required 8.
        EXPECT_GE(filter->localBounds().extents.y * 2, 8.0f);
        ASSERT_TRUE(building->GetComponent<platform::MeshRenderer>());
        EXPECT_TRUE(building->GetComponent<platform::MeshRenderer>()->material());
        EXPECT_TRUE(building->GetComponent<platform::BoxCollider>());
    }
    for (SceneObject* prop : Root(world, "Misc")->children()) {
        SCOPED_TRACE(prop->name());
        const auto* filter = prop->GetComponent<platform::MeshFilter>();
        ASSERT_TRUE(filter && filter->mesh());
        EXPECT_TRUE(prop->GetComponent<platform::Collider>());
        // One mesh per prop: each mesh below a branch becomes a destructible of its own.
        EXPECT_EQ(prop->GetComponentsInChildren<platform::MeshRenderer>().size(), 1u);
    }
    SceneObject* sun = Root(world, "SunLight");
    ASSERT_TRUE(sun && sun->GetComponent<platform::Light>());
    // It is not enough that the object carries a light: that very light must be the one the
    // platform treats as the sun.
    EXPECT_EQ(platform::Light::sun(), sun->GetComponent<platform::Light>());
    const auto* mapCamera = Path(Root(world, "Map"), "MapCamera")->GetComponent<platform::Camera>();
    ASSERT_TRUE(mapCamera);
    EXPECT_TRUE(mapCamera->orthographic);
    EXPECT_TRUE(Path(Root(world, "Map"), "MapPlane")->GetComponent<platform::MeshRenderer>()->material());
}

// The signs are hidden, so they are reached through their active parents. The vehicles in the lot
// can be checked without switching the sign on.
TEST_F(GameScene, SignsStartHiddenAndTheParkingLotHoldsVehiclesOfRecords) {
    SceneObject* outfit = Path(Root(world, "OutfitSigns"), "OutfitSign");
    SceneObject* parking = Path(Root(world, "ParkingSigns"), "ParkingSign");
    ASSERT_TRUE(outfit && parking);
    EXPECT_FALSE(outfit->activeSelf());
    EXPECT_FALSE(parking->activeSelf());
    int vehicles = 0;
    for (SceneObject* child : parking->children()) {
        // Children without the suffix are other parts of the sign and have no vehicle record to
        // look for. The count at the end makes sure that not everything was skipped.
        if (VehicleKey(*child).empty()) continue;
        ++vehicles;
        EXPECT_TRUE(content::HasRecord("Vehicles", VehicleKey(*child))) << child->name();
    }
    EXPECT_GE(vehicles, 1);
}

TEST_F(GameScene, PlayerVehiclesAreInstancesOfVehicleRecords) {
    SceneObject* units = Root(world, "PlayerUnitsMain");
    ASSERT_TRUE(units);
    EXPECT_GE(units->childCount(), 10);
    for (SceneObject* unit : units->children()) {
        EXPECT_TRUE(content::HasRecord("Vehicles", VehicleKey(*unit))) << unit->name();
        // The body child bears the record key itself: a unit called "TrafficTaxi_Prefab" needs a
        // child called "TrafficTaxi".
        EXPECT_TRUE(Child(unit, VehicleKey(*unit))) << unit->name() << " has no body child";
    }
}

TEST_F(GameScene, TheCityCoversAKilometreSquareWithStreetsBuildingsOfSeveralKindsAndProps) {
    SceneObject* street = Root(world, "Street");
    ASSERT_TRUE(street);
    // The bounds start inside out, so the first piece sets all four. Without any piece the span
    // would be -2e9 and fail the size check.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (SceneObject* piece : street->children()) {
        // Road meshes carry "Street" in their names and have no record: never destructibles.
        EXPECT_NE(piece->name().find("Street"), std::string::npos) << piece->name();
        EXPECT_FALSE(content::HasRecord("Destructibles", content::Prefix(piece->name()))) << piece->name();
        const platform::Vector3 at = piece->transform().position();
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x), minZ = std::min(minZ, at.z),
        maxZ = std::max(maxZ, at.z);
    }
    // The span runs between the pieces' positions, so the size of the outermost road meshes does
    // not count towards the kilometre.
    EXPECT_GE(maxX - minX, 1000.0f);
    EXPECT_GE(maxZ - minZ, 1000.0f);

    SceneObject* buildings = Root(world, "Buildings");
    ASSERT_TRUE(buildings);
    std::set<std::string> kinds;
    for (SceneObject* building : buildings->children()) {
        EXPECT_NE(building->name().find("Building"), std::string::npos) << building->name();
        EXPECT_EQ(building->tag(), "Building") << building->name();  // the rope's target
        EXPECT_EQ(building->layer(), platform::Layer::Buildings) << building->name();
        // Numbered or otherwise varied names collapse to one prefix, so the set holds kinds of
        // building and not single buildings.
        kinds.insert(content::Prefix(building->name()));
    }
    EXPECT_GE(buildings->childCount(), 200);
    EXPECT_GE(kinds.size(), 5u);

    std::map<std::string, int> props;
    for (SceneObject* prop : Root(world, "Misc")->children()) {
        const std::string kind = content::Prefix(prop->name());
        EXPECT_TRUE(content::HasRecord("Destructibles", kind)) << prop->name();
        ++props[kind];
    }
    // Indexing the map with a kind that was never met inserts a 0, so a missing prop fails under
    // its own name.
    for (const char* kind : {"RedBarrel", "SafeBox", "BeverageMachine", "TrafficLight", "Hydrant", "Bench",
                             "StreetLamp", "Dumpster", "Crate", "Mailbox", "PhoneBooth"})
        EXPECT_GT(props[kind], 0) << kind;
}

// Walks each area's direct children and requires every name to be either structural or a record
// key. A misspelt spawner in the scene therefore fails here.
TEST_F(GameScene, ThirtyMissionAreasStartSwitchedOffWithUnitsMiscSpawnersAndAHeroSpawn) {
    SceneObject* holder = Root(world, "Mission");
    ASSERT_TRUE(holder);
    // Exactly 30 children, together with each of Mission1 to Mission30 being found below, leaves
    // no room for a stray or misnumbered area.
    EXPECT_EQ(holder->childCount(), 30);
    int packages = 0;
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("Mission" + std::to_string(n));
        SceneObject* mission = Mission(n);
        ASSERT_TRUE(mission);
        EXPECT_FALSE(mission->activeSelf());
        ASSERT_TRUE(Child(mission, "Units"));
        ASSERT_TRUE(Child(mission, "Misc"));
        EXPECT_TRUE(Child(mission, "TolvekSpawn"));
        // "Traffic" is optional: an area without it yields an empty list and the inner loop does
        // nothing. "Units" was asserted above.
        for (const char* branch : {"Units", "Traffic"})
            for (SceneObject* unit :
                 Child(mission, branch) ? Child(mission, branch)->children() : std::vector<SceneObject*>{})
                EXPECT_TRUE(content::HasRecord("Vehicles", VehicleKey(*unit))) << unit->name();
        for (SceneObject* prop : Child(mission, "Misc")->children())
            EXPECT_TRUE(content::HasRecord("Destructibles", content::Prefix(prop->name()))) << prop->name();
        // Every other direct child is a spawner named after its record, a boss path or a cinematic.
        for (SceneObject* child : mission->children()) {
            const std::string& name = child->name();
            // The boss path must carry this mission's own number. "BossMission10" below Mission20
            // would fall through to the spawner check.
            if (name == "Units" || name == "Misc" || name == "Traffic" || name == "TolvekSpawn" ||
                name == "BossMission" + std::to_string(n) || name.find("Cinematic") != std::string::npos)
                continue;
            EXPECT_TRUE(content::HasRecord("Spawners", name)) << name;
            if (name == "HiddenPackage") ++packages;
        }
    }
    EXPECT_GE(packages, 20);  // the POSTMAN medal asks for 15 on a first play-through
}

// What a mission area offers of the mission's target: spawned enemies, placed vehicles, props.
int TargetsOffered(SceneObject& aMission, const std::string& aTarget) {
    int offered = 0;
    const auto matches = [&](const std::string& aType) {
        // "Enemy" is a group word that any of the five listed kinds satisfies, whereas a target
        // naming one kind falls through to the exact comparison at the end.
        if (aTarget == "Enemy")
            return std::find(kGroupEnemy.begin(), kGroupEnemy.end(), aType) != kGroupEnemy.end();
        if (aTarget == "Traffic") return aType.rfind("Traffic", 0) == 0;
        // "Unit" and "Traffic" exclude each other: "TrafficTaxi" counts for "Traffic" by its
        // prefix and is refused here for the same reason.
        if (aTarget == "Unit") return content::HasRecord("Vehicles", aType) && aType.rfind("Traffic", 0) != 0;
        return aType == aTarget;
    };
    for (SceneObject* object : content::Descendants(&aMission)) {
        // A body child carries the bare key without "_Prefab", so VehicleKey gives "" for it and
        // the vehicle is counted once.
        const std::string key = VehicleKey(*object);
        if (!key.empty() && content::HasRecord("Vehicles", key) && matches(key)) ++offered;
        if (content::HasRecord("Destructibles", content::Prefix(object->name())) &&
            matches(content::Prefix(object->name())))
            ++offered;
        // A spawner is matched by the subType it produces and not by its own name, which is only
        // its record key.
        if (content::HasRecord("Spawners", object->name()) &&
            matches(content::StringField("Spawners", object->name(), "subType")))
            offered += IntField("Spawners", object->name(), "amount");
    }
    return offered;
}

TEST_F(GameScene, EveryMissionAreaOffersAtLeastItsTargetAmount) {
    for (int n = 1; n <= 30; ++n) {
        const std::string key = "Mission" + std::to_string(n);
        const std::string target = content::StringField("Missions", key, "target");
        if (target == "Building") continue;  // the whole city's buildings count
        ASSERT_TRUE(Mission(n));
        // An area may offer more than the mission asks for, but never less, or the mission could
        // not be finished from what the area holds.
        EXPECT_GE(TargetsOffered(*Mission(n), target), IntField("Missions", key, "targetAmount"))
            << key << ": " << target;
    }
}

// The boss reads its route from object names, so this test cuts them up step by step: stages
// counted from 1, one health threshold per stage, and markers numbered in child order.
TEST_F(GameScene, BossMissionsHaveStagedMarkerPathsWavesAndAnActivationTrigger) {
    for (int n : {10, 20, 30}) {
        const std::string number = std::to_string(n);
        SCOPED_TRACE("Mission" + number);
        SceneObject* path = Child(Mission(n), "BossMission" + number);
        ASSERT_TRUE(path);
        int stages = 0;
        float lastThreshold = -1.0f;
        // The loop ends at the first number without an object, so stages have to be numbered from
        // 1 without a gap.
        for (int k = 1; SceneObject* stage = Path(path, "BossDummies/Stage" + std::to_string(k)); ++k) {
            ++stages;
            int markers = 0;
            bool thresholdFound = false;
            for (SceneObject* child : stage->children()) {
                const std::string& name = child->name();
                if (name.rfind("StageSwitchHealth", 0) == 0) {
                    // 17 is the length of "StageSwitchHealth"; what follows must parse as a
                    // number, so "StageSwitchHealth50" gives 50.
                    lastThreshold = std::stof(name.substr(17));
                    thresholdFound = true;
                    continue;
                }
                // Counted after the threshold child has been skipped, so that child may stand
                // anywhere among the markers without shifting their numbers.
                ++markers;
                // "Dummy" + its number in path order + a behaviour; single digits keep every cut exact.
                const std::string expected = "Dummy" + std::to_string(markers);
                // The third marker must start with "Dummy3", so "Dummy3Move" leaves "Move" as its
                // behaviour. With ten markers "Dummy1" would also match the start of "Dummy10",
                // hence the limit of nine below.
                ASSERT_EQ(name.rfind(expected, 0), 0u) << name;
                const std::string behaviour = name.substr(expected.size());
                // Attacks are recognised by containing "Attack", which leaves room for variants;
                // the other behaviours must match exactly.
                EXPECT_TRUE(behaviour == "Move" || behaviour == "Jump" ||
                            behaviour.find("Attack") != std::string::npos || behaviour == "SpawnEnemies" ||
                            behaviour == "Taunt" || behaviour == "Wait" || behaviour == "StageSwitch")
                    << name;
                if (behaviour == "SpawnEnemies") {
                    ASSERT_GE(child->childCount(), 1) << name;
                    // The children of a "SpawnEnemies" marker are its waves, each named after a
                    // spawner record, and at least one is required.
                    for (SceneObject* wave : child->children())
                        EXPECT_TRUE(content::HasRecord("Spawners", wave->name()));
                }
            }
            EXPECT_TRUE(thresholdFound);
            EXPECT_GE(markers, 2);
            EXPECT_LE(markers, 9);
        }
        EXPECT_GE(stages, 2);
        // The variable keeps the value of the last stage visited. It starts at -1, so a path
        // without any threshold fails too, and a parsed "0" compares exactly.
        EXPECT_EQ(lastThreshold, 0.0f);  // the last stage runs to the end
        EXPECT_TRUE(Child(path, "BossActivationTrigger"));
        const std::string target = content::StringField("Missions", "Mission" + number, "target");
        int bosses = 0;
        // The boss is found by what a spawner produces: exactly one child of the path may have the
        // mission's target as its subType. Children without a spawner record do not match.
        for (SceneObject* child : path->children())
            if (content::StringField("Spawners", child->name(), "subType") == target) ++bosses;
        EXPECT_EQ(bosses, 1) << target;
    }
    // The one spawner the game starts at once sits in the last boss fight only.
    int bigBoss = 0;
    for (SceneObject* object : content::Descendants(Root(world, "Mission")))
        bigBoss += object->name() == "BigBoss";
    EXPECT_EQ(bigBoss, 1);
}

// A trigger and its camera marker are tied by name alone: "OpeningCinematic" would need
// "OpeningCinematicCamera_Dummy".
TEST_F(GameScene, CinematicTriggersHaveTheirCameraMarkers) {
    int triggers = 0;
    for (SceneObject* object : content::Descendants(Root(world, "Mission"))) {
        const std::string& name = object->name();
        // The size test keeps the unsigned subtraction from wrapping. Only names that end in
        // "Cinematic" are triggers, so the markers, which end in "Camera_Dummy", are passed over.
        if (name.size() < 9 || name.compare(name.size() - 9, 9, "Cinematic") != 0) continue;
        ++triggers;
        EXPECT_EQ(object->layer(), platform::Layer::IgnoreRaycast) << name;  // rays pass through
        // The search starts at the trigger's parent, so the marker has to lie within the same
        // branch.
        EXPECT_TRUE(content::Search(object->parent(), name + "Camera_Dummy")) << name;
    }
    EXPECT_GE(triggers, 3);
}

}  // namespace

namespace {

// Every lighting look of the shared data applies to the city as generated: its sky picture
// exists, the sun and the sky object are found, and nothing is logged.
TEST_F(GameScene, EveryAmbientStyleAppliesWithItsSky) {
    // Data::Shared is static, so the previous value is kept and restored for the tests that
    // follow.
    const auto saved = Data::Shared;
    // The ambient code reads its styles from Data::Shared, while the checks here use
    // content::SharedData, so a copy of the latter is put in place first.
    Data::Shared = std::make_shared<DataDictionary>(content::SharedData().dictionary);
    const DicEntry* styles = Data::Shared->Find("AmbientStyle");
    ASSERT_TRUE(styles);
    ASSERT_GE(styles->d().size(), 1u);
    for (const auto& [name, style] : styles->d()) {
        SCOPED_TRACE(name);
        // A new capture for each style, so a message is charged to the style named in the trace.
        platform::LogCapture log;
        AmbientManager::SetAmbientStyle(name);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
        EXPECT_TRUE(AmbientManager::skyboxTexture)
            << "Textures/World/Skybox" << style.d().At("SBT").s() << "_Texture";
        ASSERT_TRUE(AmbientManager::skyboxMaterial);
        // Finding the picture is not enough: it must also have reached the material, otherwise the
        // sky would keep the look of the previous style.
        EXPECT_EQ(AmbientManager::skyboxMaterial->mainTexture, AmbientManager::skyboxTexture);
    }
    Data::Shared = saved;
    // The render settings are shared as well, so they are reset after the last style.
    platform::RenderSettings::Reset();
}

}  // namespace

namespace {

// The daily rewards' eight prizes: cash on days 1, 2, 4, 5 and 7, a shop item of the shared data on
// days 3, 6 and 8, every picture found.
TEST_F(GameScene, TheDailyPrizesAreCashOrShopItemsWithTheirPictures) {
    SceneObject* holder = Root(world, "DailyRewards");
    ASSERT_TRUE(holder);
    const std::vector<Reward*> prizes = holder->GetComponentsInChildren<Reward>(true);
    ASSERT_EQ(prizes.size(), 8u);
    for (std::size_t k = 0; k < prizes.size(); ++k) {
        // The index starts at 0 and the days at 1, so prizes[2] is the item of day 3.
        const int day = static_cast<int>(k) + 1;
        SCOPED_TRACE("day " + std::to_string(day));
        const bool item = day == 3 || day == 6 || day == 8;
        // One comparison covers both mistakes: a cash day without an amount and an item day that
        // has one.
        EXPECT_EQ(prizes[k]->reward > 0, !item);
        if (item) {
            // An item prize names its shop item through its sprite, so the sprite's name has to be
            // a "ShopItems" key as well.
            EXPECT_TRUE(content::HasRecord("ShopItems", prizes[k]->SpriteName())) << prizes[k]->SpriteName();
        }
        platform::LogCapture log;
        EXPECT_TRUE(platform::SpriteFromKey(prizes[k]->sprite)) << prizes[k]->sprite;
    }
}

}  // namespace
