// Missions in the shipped game, headless from the start-up: play from the menu into mission 1, its
// squads from the level's spawners, the results screen at the target count with the rewards in the
// save, the game-over screen at the hero's death, and quitting from the pause screen.
#include <gtest/gtest.h>

#include "app/InterfaceScript.h"
#include "characters/CharacterManager.h"
#include "characters/Enemy.h"
#include "characters/Tolvek.h"
#include "combat/Destructible.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "content/MenusFixture.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/SceneManager.h"

namespace content {
namespace {

// The menus' fixture with the physics and the animation of the game's frame.
struct MissionFlow : MenusFixture {
    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::AnimationWorld animation;

    void SetUp() override {
        MenusFixture::SetUp();
        physics = std::make_unique<platform::PhysicsWorld>(world);
        loop = std::make_unique<platform::FrameLoop>(
            world, platform::FrameSystems{.input = interfaceInput.get(),
                                          .physics = physics.get(),
                                          .animation = &animation,
                                          .scenes = &platform::SceneManager::FrameSystem()});
    }
    void TearDown() override {
        MenusFixture::TearDown();
        loop.reset();
        physics.reset();
    }
    void Play() {
        GameData::unlockedMissions = 1;
        GameData::godMode = true;  // the squads fire back; this is about the flow, not the fight
        Click("PlayButton");
        DeclineAnyOffer();
        Seconds(1.5);
        ASSERT_TRUE(Shown("GamePanel"));
        ASSERT_TRUE(MissionManager::missionInProgress);
    }
    int KillEnemies() {
        int killed = 0;
        for (Character* character : CharacterManager::Characters())
            if (auto* enemy = dynamic_cast<Enemy*>(character); enemy && !enemy->isDead()) {
                enemy->Kill(ProjectileData{}, HitData{});
                ++killed;
            }
        return killed;
    }
};

TEST_F(MissionFlow, MissionOneFromThePlayButtonToTheResultsWithTheRewardsSaved) {
    StartToMenu();
    const std::int32_t cash = GameData::cash;
    Play();
    ASSERT_TRUE(Scripts::tolvek);
    const platform::SceneObject* area = platform::SceneObject::Find("Mission/Mission1");
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->activeSelf());
    EXPECT_LT(platform::Vector3::Distance(Scripts::tolvek->transform().position(),
                                          area->transform().Find("TolvekSpawn")->position()),
              1.0f)
        << "the hero starts at mission 1's spawn point";

    // The near squad comes at once; the far one once the hero walks into the area.
    int killed = 0;
    for (int second = 0; second < 40 && MissionManager::missionInProgress; ++second) {
        if (second == 10) {
            // Off the ground, or the motor would carry him back to where he stood.
            if (platform::CharacterMotor* walker = Scripts::tolvek->motor.Get()) walker->grounded = false;
            Scripts::tolvek->transform().SetPosition(area->transform().position() +
                                                     platform::Vector3{0.0f, 0.5f, 0.0f});
        }
        Seconds(1.0);
        killed += KillEnemies();
    }
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_GE(killed, MissionManager::missionData->targetAmount) << "the squads came from the spawners";
    Seconds(2.5);
    EXPECT_TRUE(Shown("ResultsPanel"));
    EXPECT_FALSE(Shown("GamePanel"));

    EXPECT_EQ(GameData::cash, cash + 1000);
    EXPECT_EQ(GameData::unlockedMissions, 2);
    EXPECT_EQ(GameData::mission, 2);
    const std::int32_t time = MissionManager::missionData->time;
    MissionManager::missionProgress.clear();
    GameData::cash = 0;
    UserData::Load();
    MissionManager::LoadMissionProgress(GameData::missionProgress);
    EXPECT_EQ(GameData::cash, cash + 1000);
    EXPECT_EQ(GameData::unlockedMissions, 2);
    const auto stored = MissionManager::GetMissionByID(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->completed);
    EXPECT_EQ(stored->totalTime, time);

    Click("ContinueButton");
    DeclineAnyOffer();
    Seconds(2.5);
    ASSERT_TRUE(MissionManager::missionData);
    EXPECT_EQ(MissionManager::missionData->mission, 2) << "continue plays the next mission";
    EXPECT_TRUE(MissionManager::missionInProgress);
    EXPECT_TRUE(platform::SceneObject::Find("Mission/Mission2") != nullptr);
}

TEST_F(MissionFlow, MissionTwosBarrelsAreDestructiblesThatCompleteIt) {
    StartToMenu();
    GameData::mission = 2;  // one mission unlocked: play goes straight into the current one
    Play();
    ASSERT_EQ(MissionManager::missionData->mission, 2);
    EXPECT_EQ(MissionManager::missionData->target, "RedBarrel");
    platform::SceneObject* misc = platform::SceneObject::Find("Mission/Mission2/Misc");
    ASSERT_NE(misc, nullptr);
    std::vector<platform::Ref<Destructible>> barrels;
    // The area's props, registered and re-parented onto what they stand on.
    for (platform::SceneObject* root : world.RootObjects())
        for (Destructible* prop : root->GetComponentsInChildren<Destructible>())
            if (prop->sceneObject().name().starts_with("RedBarrel_M2_")) barrels.emplace_back(prop);
    ASSERT_GE(static_cast<int>(barrels.size()), MissionManager::missionData->targetAmount)
        << "the area's props became destructibles";
    for (const auto& barrel : barrels) {
        if (!MissionManager::missionInProgress) break;
        if (Destructible* alive = barrel.Get()) alive->Kill();
        Frames(1);
    }
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_EQ(MissionManager::targetProgress["RedBarrel"], MissionManager::missionData->targetAmount);
    Seconds(2.5);
    EXPECT_TRUE(Shown("ResultsPanel"));
}

TEST_F(MissionFlow, ASpawnerStandingInABuildingIsMovedOutAndItsEnemiesStandOnTheStreet) {
    StartToMenu();
    GameData::mission = 6;  // its third spawner stands in a tower of the block
    Play();
    ASSERT_EQ(MissionManager::missionData->mission, 6);
    Seconds(8.0);
    int enemies = 0;
    for (Character* character : CharacterManager::Characters()) {
        if (!dynamic_cast<Enemy*>(character)) continue;
        ++enemies;
        EXPECT_GT(character->transform().position().y, -0.5f) << "an enemy fell through the city";
    }
    EXPECT_GE(enemies, 4) << "the squads came";
}

TEST_F(MissionFlow, TheHerosDeathOpensTheGameOverScreen) {
    StartToMenu();
    Play();
    Seconds(1.0);
    ASSERT_TRUE(Scripts::tolvek);
    Scripts::tolvek->Kill(ProjectileData{}, HitData{});
    EXPECT_FALSE(MissionManager::missionInProgress);
    Seconds(2.5);
    EXPECT_TRUE(Shown("GameOverPanel"));
    EXPECT_EQ(GameData::mission, 1);

    Click("RetryButton");
    DeclineAnyOffer();
    Seconds(2.5);
    ASSERT_TRUE(MissionManager::missionData);
    EXPECT_EQ(MissionManager::missionData->mission, 1);
    EXPECT_TRUE(MissionManager::missionInProgress) << "retry starts the mission again";
    EXPECT_FALSE(Shown("DailyRewardsPanel")) << "the daily reward's window belongs to the menu";
    ASSERT_TRUE(Scripts::tolvek);
    EXPECT_FALSE(Scripts::tolvek->isDead()) << "a new hero";
    EXPECT_EQ(MissionManager::missionData->score, 0);
}

TEST_F(MissionFlow, QuittingFromThePauseScreenKeepsTheProgressMadeBefore) {
    StartToMenu();
    auto earlier = std::make_shared<MissionData>();
    earlier->mission = 1;
    earlier->completed = true;
    earlier->totalTime = 80000;
    earlier->totalScore = 1200;
    MissionManager::missionProgress.push_back(earlier);
    Play();
    Seconds(2.0);
    TapKey(platform::Key::Letter('p'));
    ASSERT_TRUE(Shown("PausePanel"));
    Click("PauseQuitButton");
    Click("ConfirmationYesButton");
    EXPECT_FALSE(MissionManager::missionInProgress);
    Seconds(2.5);
    EXPECT_TRUE(Shown("MenuPanel"));
    MissionManager::missionProgress.clear();
    UserData::Load();
    MissionManager::LoadMissionProgress(GameData::missionProgress);
    const auto stored = MissionManager::GetMissionByID(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->completed);
    EXPECT_EQ(stored->totalTime, 80000);
    EXPECT_EQ(stored->totalScore, 1200);
}

}  // namespace
}  // namespace content
