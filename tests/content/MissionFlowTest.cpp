// Missions in the shipped game, headless from the start-up: play from the menu into mission 1, its
// squads from the level's spawners, the results screen at the target count with the rewards in the
// save, the game-over screen at the hero's death, quitting from the pause and the results screens,
// and the end of the game after the last mission.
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
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Text.h"
#include "services/GenericFunctionsScript.h"
#include "ui/PanelParts.h"

namespace content {
namespace {

// The menus' fixture with the physics and the animation of the game's frame.
struct MissionFlow : PlayFixture {
    void Play() {
        GameData::unlockedMissions = 1;
        GameData::godMode = true;  // the squads fire back; this is about the flow, not the fight
        Click("PlayButton");
        DeclineAnyOffer();
        Seconds(1.5);
        ASSERT_TRUE(Shown("GamePanel"));
        ThroughTheOpening();
        ASSERT_TRUE(MissionManager::missionInProgress);
    }
    // The text of the label at aPath below the interface root.
    std::string Label(const std::string& aPath) const {
        platform::Transform* found = Interface()->transform().Find(aPath);
        const auto* text = found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "(no label " + aPath + ")";
    }
    // Whether the label shows one of the five localized comments of aStem ("ResultsComment").
    bool ShowsAComment(const std::string& aPath, const std::string& aStem) const {
        for (int i = 1; i <= 5; ++i)
            if (Label(aPath) == VLocalization::Get(aStem + std::to_string(i) + "Text")) return true;
        return false;
    }
    static void Reload() {
        MissionManager::missionProgress.clear();
        GameData::cash = 0;
        GameData::highscore = 0;
        UserData::Load();
        MissionManager::LoadMissionProgress(GameData::missionProgress);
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
    // The screen reveals its parts one by one and ends with its buttons.
    EXPECT_TRUE(Shown("ResultsPanel/Header"));
    EXPECT_FALSE(Shown("ResultsPanel/Summary/Score"));
    EXPECT_FALSE(Shown("ResultsPanel/ContinueButton"));
    EXPECT_FALSE(Shown("ResultsPanel/DoubleReward"))
        << "the doubled reward's countdown waits for the buttons";
    ASSERT_NO_FATAL_FAILURE(WaitForButton("ContinueButton"));
    EXPECT_TRUE(Shown("ResultsPanel/DoubleReward"));
    EXPECT_EQ(Label("ResultsPanel/RewardText"), "REWARD: 1000$");
    const MissionData& won = *MissionManager::missionData;
    EXPECT_TRUE(ShowsAComment("ResultsPanel/Comment", "ResultsComment"));
    EXPECT_EQ(Label("ResultsPanel/Summary/Score/ScoreValue"), std::to_string(won.score));
    EXPECT_EQ(Label("ResultsPanel/Summary/Time/Value"),
              GenericFunctionsScript::ConvertTimeToStringMSS(won.time));
    EXPECT_EQ(Label("ResultsPanel/Summary/Cash/CashValue"), panel::Money(cash + 1000));
    EXPECT_TRUE(Shown("ResultsPanel/Progress/TargetTime/Icon")) << "well within twice the par time";
    EXPECT_TRUE(Shown("ResultsPanel/QuitButton"));
    EXPECT_FALSE(Shown("ResultsPanel/EndGameButton"));
    EXPECT_GE(GameData::highscore, won.totalScore);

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
    ThroughTheOpening();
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
    EXPECT_FALSE(Shown("GameOverPanel/RetryButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForButton("RetryButton"));
    EXPECT_TRUE(Shown("GameOverPanel/QuitButton"));
    EXPECT_TRUE(ShowsAComment("GameOverPanel/Comment", "GameOverComment"));

    Click("RetryButton");
    DeclineAnyOffer();
    Seconds(2.5);
    ThroughTheOpening();
    ASSERT_TRUE(MissionManager::missionData);
    EXPECT_EQ(MissionManager::missionData->mission, 1);
    EXPECT_TRUE(MissionManager::missionInProgress) << "retry starts the mission again";
    EXPECT_FALSE(Shown("DailyRewardsPanel")) << "the daily reward's window belongs to the menu";
    ASSERT_TRUE(Scripts::tolvek);
    EXPECT_FALSE(Scripts::tolvek->isDead()) << "a new hero";
    EXPECT_EQ(MissionManager::missionData->score, 0);
    EXPECT_EQ(MissionManager::missionData->targetsLeft, MissionManager::missionData->targetAmount);
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_TRUE(Shown("GamePanel"));
}

// An earlier best score of 9000 with a high score that fell behind it (the game closed before its
// results screen raised it): this attempt's lower score does not lower the high score, which takes
// the best score; quitting to the menu keeps the progress, the cash and the high score.
TEST_F(MissionFlow, QuittingFromTheResultsKeepsTheProgressAndTheHighScoreNeverFalls) {
    StartToMenu();
    auto earlier = std::make_shared<MissionData>();
    earlier->mission = 1;
    earlier->completed = true;
    earlier->totalTime = 80000;
    earlier->totalScore = 9000;
    MissionManager::missionProgress.push_back(earlier);
    GameData::highscore = 2000;
    const std::int32_t cash = GameData::cash;
    Play();
    Seconds(1.0);
    MissionManager::ProcessTarget("Enemy", 100);
    const std::int32_t score = MissionManager::missionData->score;
    ASSERT_LT(score, 2000);
    MissionManager::CompleteMission();
    Seconds(2.1);
    ASSERT_TRUE(Shown("ResultsPanel"));
    ASSERT_NO_FATAL_FAILURE(WaitForButton("QuitButton"));
    EXPECT_EQ(Label("ResultsPanel/Summary/Score/ScoreValue"), std::to_string(score))
        << "this attempt's score";
    EXPECT_TRUE(Shown("ResultsPanel/Summary/NewHighscore"));
    EXPECT_EQ(GameData::highscore, 9000);
    EXPECT_TRUE(Shown("ResultsPanel/Progress/TargetScore/Icon")) << "the best score beats the target";

    Click("QuitButton");
    Seconds(2.5);
    EXPECT_TRUE(Shown("MenuPanel"));
    Reload();
    EXPECT_EQ(GameData::highscore, 9000);
    EXPECT_EQ(GameData::cash, cash + 1000);
    EXPECT_EQ(GameData::unlockedMissions, 2);
    const auto stored = MissionManager::GetMissionByID(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->completed);
    EXPECT_EQ(stored->totalScore, 9000);
    EXPECT_LT(stored->totalTime, 80000) << "this attempt was quicker";
}

// A mission completed during a cinematic shot: the end of the shot gives neither the HUD nor the
// input back, and the results come over the scene alone.
TEST_F(MissionFlow, AMissionThatEndsDuringACinematicShotKeepsTheHudAndTheInputOff) {
    StartToMenu();
    Play();
    platform::SceneObject& marker = platform::SceneObject::Create("EndShotCamera_Dummy", {10, 10, 10});
    Controller().Trigger("EndShot");
    ASSERT_TRUE(Controller().cinematicInProgress);
    MissionManager::CompleteMission();
    Seconds(4.5);  // the shot's 3 s and the HUD's second after it
    EXPECT_FALSE(Controller().cinematicInProgress);
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_FALSE(Data::pausingAllowed);
    Seconds(1.0);
    EXPECT_TRUE(Shown("ResultsPanel"));
    EXPECT_FALSE(Shown("GamePanel"));
    platform::Destroy(marker);
}

// The last mission's results lead to the end of the game instead of the next mission; its closing
// sequence ends with the way back to the menu.
TEST_F(MissionFlow, AfterTheLastMissionTheResultsOpenTheEndOfTheGame) {
    StartToMenu();
    ASSERT_EQ(GameData::loopMissionsAt, 30);
    GameData::mission = 30;
    Play();
    ASSERT_EQ(MissionManager::missionData->mission, 30);
    MissionManager::CompleteMission();
    Seconds(2.1);
    ASSERT_NO_FATAL_FAILURE(WaitForButton("EndGameButton"));
    EXPECT_FALSE(Shown("ResultsPanel/ContinueButton"));
    EXPECT_FALSE(Shown("ResultsPanel/QuitButton"));
    EXPECT_EQ(GameData::mission, 1) << "the missions go round again";

    Click("EndGameButton");
    Seconds(2.5);
    EXPECT_EQ(Data::scene, "Menu");
    ASSERT_TRUE(Shown("EndGamePanel"));
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_FALSE(Shown("EndGamePanel/EndGameBackButton"));
    ASSERT_NO_FATAL_FAILURE(WaitForButton("EndGameBackButton"));
    EXPECT_TRUE(Shown("EndGamePanel/Content"));
    EXPECT_EQ(Label("EndGamePanel/Comment"), VLocalization::Get("EndGameComment1Text"));
    Click("EndGameBackButton");
    Seconds(2.0);
    EXPECT_FALSE(Shown("EndGamePanel"));
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_FALSE(GameData::skipToEndGame);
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
