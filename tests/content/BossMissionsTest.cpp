// The boss missions of the shipped game (10, 20 and 30), headless from the menu's play button: the
// boss appears at its spawner and waits, the hero's entry into its volume wakes it, it walks its
// path, its three stages follow one another as its health falls, and its death completes the
// mission and opens the results screen.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/Boss.h"
#include "characters/CharacterBossInput.h"
#include "characters/CharacterManager.h"
#include "characters/Tolvek.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "content/MenusFixture.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/SceneManager.h"

namespace content {
namespace {

using platform::SceneObject;
using platform::Vector3;

struct BossMissions : PlayFixture, ::testing::WithParamInterface<int> {
    static Boss* TheBoss() {
        SceneObject* object = SceneObject::Find(MissionManager::missionData->target + "_Prefab");
        return object ? object->GetComponent<Boss>() : nullptr;
    }
    // Brings the boss's health to just below aPercent of its maximum.
    static void DamageTo(Boss& aBoss, float aPercent) {
        ProjectileData shot;
        shot.damage = aBoss.characterData.health - aBoss.characterData.maxHealth * aPercent / 100.0f + 1.0f;
        static_cast<void>(aBoss.DamageCharacter(shot, HitData{}));
    }
};

TEST_P(BossMissions, TheStagesRunInOrderToTheBosssDeathAndTheResults) {
    const int number = GetParam();
    StartToMenu();
    GameData::unlockedMissions = 1;
    GameData::mission = number;  // one mission unlocked: play goes straight into the current one
    GameData::godMode = true;    // the boss fires back; this is about its stages, not the hero
    Click("PlayButton");
    DeclineAnyOffer();
    ThroughTheOpening();
    ASSERT_TRUE(MissionManager::missionInProgress);
    ASSERT_EQ(MissionManager::missionData->mission, number);

    Boss* boss = TheBoss();
    ASSERT_NE(boss, nullptr) << MissionManager::missionData->target << " came from its spawner";
    const platform::Ref<SceneObject> body = boss->sceneObject();
    CharacterBossData& data = *boss->bossData;
    EXPECT_FALSE(data.active) << "it waits for the hero";
    ASSERT_EQ(data.amountOfStages, 3);
    EXPECT_EQ(data.dummyList.size(), 8u);
    EXPECT_FLOAT_EQ(data.switchStageHealth, 66.0f);

    // Into its volume (the area's centre): it wakes and walks its first stage's path.
    const SceneObject* path = SceneObject::Find("BossMission" + std::to_string(number));
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(Scripts::tolvek);
    Tolvek& hero = *Scripts::tolvek;
    if (platform::CharacterMotor* walker = hero.motor.Get()) walker->grounded = false;
    hero.transform().SetPosition(path->transform().position() + Vector3{0.0f, 0.5f, -12.0f});
    Seconds(0.5);
    ASSERT_TRUE(data.active) << "the activation volume woke it";
    const Vector3 start = boss->transform().position();
    auto* brain = dynamic_cast<CharacterBossInput*>(boss->controller.Get());
    ASSERT_NE(brain, nullptr);
    // The whole first stage: its markers in order, each doing what it says, and round again.
    using States = CharacterBossInput::States;
    std::vector<int> visited;
    std::set<States> done;
    for (int frame = 0; frame < 30 * 45 && (visited.empty() || visited.back() != 0); ++frame) {
        const int before = data.currentDummy;
        Frames(1);
        done.insert(brain->state);
        if (data.currentDummy != before) visited.push_back(data.currentDummy);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(done, (std::set<States>{States::MOVE, States::ATTACK, States::SPAWNENEMIES, States::TAUNT,
                                      States::STAGESWITCH}));
    EXPECT_GT(Vector3::Distance(boss->transform().position(), start), 2.0f) << "it moved";
    int wave = 0;
    for (Character* character : CharacterManager::Characters())
        if (character->IsEnemySoldier()) ++wave;
    EXPECT_GT(wave, 0) << "its wave came";
    EXPECT_EQ(data.currentStage, 0) << "at full health the first stage starts over";
    EXPECT_GT(Vector3::Distance(boss->transform().position(), start), 2.0f) << "it moved";

    // Each threshold ends its stage; the next begins at its first marker.
    const float thresholds[] = {66.0f, 33.0f};
    std::vector<int> stages{data.currentStage};
    for (float threshold : thresholds) {
        DamageTo(*boss, threshold);
        Frames(2);
        stages.push_back(data.currentStage);
        EXPECT_LE(data.currentDummy, 1) << "the stage starts over";
        Seconds(1.0);
    }
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(data.switchStageHealth, 0.0f) << "the last stage lasts to its death";
    EXPECT_TRUE(MissionManager::missionInProgress);

    DamageTo(*boss, 0.0f);
    EXPECT_FALSE(MissionManager::missionInProgress) << "its death completes the mission";
    EXPECT_EQ(MissionManager::targetProgress[MissionManager::missionData->target], 1);
    Seconds(2.5);
    EXPECT_TRUE(Shown("ResultsPanel"));
    Seconds(3.0);
    EXPECT_FALSE(body) << "the body is gone";
}

INSTANTIATE_TEST_SUITE_P(Shipped, BossMissions, ::testing::Values(10, 20, 30),
                         [](const ::testing::TestParamInfo<int>& anInfo) {
                             return "Mission" + std::to_string(anInfo.param);
                         });

}  // namespace
}  // namespace content
