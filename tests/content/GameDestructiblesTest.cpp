// The shipped "Game" scene's destructibles, registered as a mission's build-up registers them: the
// street (road meshes and trees stay as they are), the buildings (each "Building<Style>_<n>" a
// collapsing building), the level's props and a mission's own props, each with the record of its
// name, and a prop on the sidewalk attached to what it stands on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "combat/Destructible.h"
#include "combat/DestructibleBuilding.h"
#include "combat/DestructibleManager.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "content/LevelContent.h"
#include "data/Data.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "pools/PoolManager.h"
#include "services/Loader.h"

namespace {

using content::Child;
using content::Descendants;
using content::Prefix;
using content::Root;
using platform::SceneObject;

class GameDestructibles : public content::LevelFixture {
protected:
    platform::PhysicsWorld physics{world};

    void SetUp() override {
        content::LevelFixture::SetUp();
        LoadScene("Game");
        PoolManager::Initialize();
        DestructibleManager::Initialize();
    }
    void TearDown() override {
        DestructibleManager::Reset();
        PoolManager::Reset();
        content::LevelFixture::TearDown();
    }

    // The level-wide branches, as the mission build-up names them.
    void RegisterLevel() {
        DestructibleManager::AddDestructiblesFromChildren(Root(world, "Street"), "Dynamic", "Street");
        DestructibleManager::AddDestructiblesFromChildren(Root(world, "Buildings"), "Building", "None",
                                                          "DestructibleBuilding");
        DestructibleManager::AddDestructiblesFromChildren(Root(world, "Misc"), "Dynamic", "None",
                                                          "Destructible", true);
    }
};

TEST_F(GameDestructibles, TheLevelsBuildingsAndPropsRegisterWithTheRecordsOfTheirNames) {
    // The props, listed before registration attaches some of them to what lies beneath.
    const std::vector<SceneObject*> props = Descendants(Root(world, "Misc"));
    const std::vector<SceneObject*> street = Descendants(Root(world, "Street"));
    platform::LogCapture log;
    RegisterLevel();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);

    int buildings = 0;
    for (SceneObject* object : Descendants(Root(world, "Buildings"))) {
        SCOPED_TRACE(object->name());
        auto* building = object->GetComponent<DestructibleBuilding>();
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->destructible, "Building");  // the name mission targets count
        EXPECT_EQ(object->layer(), platform::Layer::Buildings);
        EXPECT_TRUE(object->CompareTag("Building"));
        EXPECT_GT(building->height, 5.0f);
        EXPECT_GE(building->floors, 2);
        ++buildings;
    }
    EXPECT_GT(buildings, 50);

    std::map<std::string, int> kinds;
    for (SceneObject* prop : props) {
        SCOPED_TRACE(prop->name());
        const auto* destructible = prop->GetComponent<Destructible>();
        ASSERT_NE(destructible, nullptr);
        EXPECT_EQ(dynamic_cast<const DestructibleBuilding*>(destructible), nullptr);
        EXPECT_EQ(destructible->destructible, Prefix(prop->name()));  // every kind has its record
        EXPECT_EQ(prop->layer(), platform::Layer::Destructibles);
        ++kinds[destructible->destructible];
    }
    EXPECT_GE(kinds.size(), 8u);
    EXPECT_GT(kinds["RedBarrel"], 0);

    // Roads, blocks and trees are never destructibles; the props now stand on the blocks.
    int attached = 0;
    for (SceneObject* object : street) {
        SCOPED_TRACE(object->name());
        EXPECT_EQ(object->GetComponent<Destructible>(), nullptr);
        for (SceneObject* child : object->children()) attached += child->GetComponent<Destructible>() ? 1 : 0;
    }
    EXPECT_GT(attached, static_cast<int>(props.size()) / 2);
}

TEST_F(GameDestructibles, AMissionsOwnPropsRegisterOnceItsAreaIsSwitchedOn) {
    RegisterLevel();
    SceneObject* mission = Child(Root(world, "Mission"), "Mission2");  // six red barrels to destroy
    ASSERT_NE(mission, nullptr);
    SceneObject* misc = Child(mission, "Misc");
    ASSERT_NE(misc, nullptr);
    DestructibleManager::AddDestructiblesFromChildren(misc, "Dynamic", "None", "Destructible", true);
    int barrels = 0;
    for (SceneObject* object : Descendants(misc)) barrels += object->GetComponent<Destructible>() ? 1 : 0;
    EXPECT_EQ(barrels, 0);  // the area is off until the mission starts

    const std::vector<SceneObject*> props = Descendants(misc);
    mission->SetActive(true);
    DestructibleManager::AddDestructiblesFromChildren(misc, "Dynamic", "None", "Destructible", true);
    for (SceneObject* prop : props) {
        const auto* destructible = prop->GetComponent<Destructible>();
        ASSERT_NE(destructible, nullptr) << prop->name();
        barrels += destructible->destructible == "RedBarrel" ? 1 : 0;
    }
    EXPECT_GE(barrels, 6);
}

TEST_F(GameDestructibles, AShippedBuildingCollapsesWithItsDustAndTheCharredWrecksOfItsRoof) {
    RegisterLevel();
    SceneObject* buildings = Root(world, "Buildings");
    ASSERT_NE(buildings, nullptr);
    SceneObject* target = buildings->GetChild(0);
    auto* building = target->GetComponent<DestructibleBuilding>();
    ASSERT_NE(building, nullptr);
    SceneObject* lamp = nullptr;
    for (SceneObject* object : Descendants(Root(world, "Misc")))
        if (object->GetComponent<Destructible>() != nullptr && lamp == nullptr) lamp = object;
    ASSERT_NE(lamp, nullptr);
    lamp->SetParent(target, true);  // as a prop standing on it would be
    platform::LogCapture log;
    ProjectileData shot;
    shot.damage = 1e6f;
    shot.templateName = "RpgRocket";
    building->Damage(shot, HitData());
    loop.RunFrame(1.0 / 30.0);
    ASSERT_TRUE(building->destructionEmitter);
    EXPECT_EQ(building->destructionEmitter->name(), "BuildingDestructionEmitter_Prefab");
    // The prop on it broke into the shipped debris pieces, bodies on the layer rays ignore.
    int pieces = 0;
    for (SceneObject* piece : DestructibleManager::DebrisHolder()->children()) {
        if (piece == lamp) continue;
        ++pieces;
        EXPECT_EQ(piece->layer(), platform::Layer::IgnoreRaycast);
        EXPECT_NE(piece->GetComponent<platform::Rigidbody>(), nullptr);
    }
    EXPECT_EQ(pieces, DestructibleManager::kPiecesPerProp);
    const auto* renderer = lamp->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material(), Loader::LoadMaterial("Effects/Debris_Material"));
    const platform::Ref<DestructibleBuilding> standing(*building);
    const int floors = building->floors;
    int floorsDown = 0;
    for (int frame = 0; frame < 30 * 20 && standing; ++frame) {
        floorsDown = standing->floorsCollapsed;
        loop.RunFrame(1.0 / 30.0);
    }
    EXPECT_FALSE(standing);             // removed once sunk
    EXPECT_EQ(floorsDown, floors - 1);  // the last floor goes with the removal
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

}  // namespace
