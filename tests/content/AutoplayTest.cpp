// The autoplay player in the shipped game, headless from the start-up: it wins mission 1 from the
// menu's play button to the results screen, wins each mission whose targets it can reach on foot
// (soldiers, bosses, red barrels, buildings), and retries a lost mission (the same seed's same report is
// tests/autoplay/SameSeed.cmake, two processes).
#include <gtest/gtest.h>

#include <functional>

#include "app/GameHost.h"
#include "app/StartUpCode.h"
#include "autoplay/AutoplayPlayer.h"
#include "autoplay/RunWatch.h"
#include "characters/Tolvek.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "content/MenusFixture.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/StaticBatching.h"
#include "platform/resources/SceneManager.h"

namespace content {
namespace {

constexpr double kFrame = 1.0 / 60.0;  // the headless run's fixed frame

struct AutoplayRun : MenusFixture {
    std::unique_ptr<platform::PhysicsWorld> physics;
    std::unique_ptr<platform::AnimationWorld> animation;

    void SetUp() override {
        MenusFixture::SetUp();
        physics = std::make_unique<platform::PhysicsWorld>(world);
        animation = std::make_unique<platform::AnimationWorld>();
        loop = std::make_unique<platform::FrameLoop>(
            world, platform::FrameSystems{.input = interfaceInput.get(),
                                          .physics = physics.get(),
                                          .animation = animation.get(),
                                          .scenes = &platform::SceneManager::FrameSystem()});
    }
    void TearDown() override {
        MenusFixture::TearDown();
        loop.reset();
        physics.reset();
        animation.reset();
    }
    // Runs fixed frames until aDone holds or aSeconds of game time have passed.
    bool RunUntil(const std::function<bool()>& aDone, double aSeconds) {
        for (int frame = 0; frame < static_cast<int>(aSeconds / kFrame); ++frame) {
            if (aDone()) return true;
            Frames(1, kFrame);
        }
        return aDone();
    }
    AutoplayPlayer* Player() const {
        for (platform::SceneObject* root : world.RootObjects())
            if (auto* player = root->GetComponent<AutoplayPlayer>()) return player;
        return nullptr;
    }
    // The game started as `--mission N --autoplay` starts it, with the player watching from the
    // start-up on.
    void StartMission(int aMission, std::uint64_t aSeed = 0) {
        platform::Random::Seed(aSeed);
        AutoplayPlayer::requested = true;
        AutoplayPlayer::settings.quitAtResults = false;
        RunWatch::requested = true;
        RunWatch::Begin(aSeed);
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("StartUp"));
        StartUpCode::startMission = aMission;
    }
    // Plays until the results screen; the mission's record gives the time it may take (the
    // target time the player sees, twice the configured one) and a margin for retries.
    void PlayToResults(int aMission) {
        ASSERT_TRUE(RunUntil([&] { return MissionManager::missionData != nullptr; }, 20.0));
        const double par = MissionManager::TimeToBeat(aMission) / 1000.0;
        const bool won = RunUntil([&] { return Shown("ResultsPanel"); }, 2.0 * par + 30.0);
        RunWatch::Finish();
        EXPECT_TRUE(won) << "mission " << aMission << ": " << RunWatch::report.ToJson();
    }
};

TEST_F(AutoplayRun, WinsMissionOneFromTheMenusPlayButtonToTheResults) {
    AutoplayPlayer::requested = true;
    AutoplayPlayer::settings.quitAtResults = false;
    StartToMenu();
    AutoplayPlayer* player = Player();
    ASSERT_NE(player, nullptr) << "the start-up adds the player it was asked for";
    ASSERT_EQ(GameData::unlockedMissions, 1);
    const std::int32_t cash = GameData::cash;
    ASSERT_TRUE(RunUntil([&] { return MissionManager::missionInProgress; }, 20.0)) << "it pressed play";
    EXPECT_FALSE(GameData::godMode);
    ASSERT_TRUE(RunUntil([&] { return Shown("ResultsPanel"); }, 400.0))
        << "kills: " << MissionManager::targetProgress.size();
    EXPECT_TRUE(MissionManager::GetMissionByID(1) && MissionManager::GetMissionByID(1)->completed);
    EXPECT_EQ(GameData::unlockedMissions, 2);
    EXPECT_GE(GameData::cash, cash + 1000) << "the mission pays, and pick-ups may add";
    EXPECT_GE(player->attempts, 1);
}

TEST_F(AutoplayRun, RetriesAMissionItLost) {
    StartMission(1);
    ASSERT_TRUE(RunUntil([&] { return MissionManager::missionInProgress && Scripts::tolvek; }, 20.0));
    Frames(2, kFrame);  // the player sees the mission under way
    Tolvek* hero = Scripts::tolvek.Get();
    ASSERT_NE(hero, nullptr);
    hero->Kill(ProjectileData{}, HitData{});
    ASSERT_TRUE(RunUntil([&] { return Shown("GameOverPanel"); }, 10.0));
    ASSERT_TRUE(RunUntil([&] { return MissionManager::missionInProgress; }, 20.0)) << "it pressed retry";
    Frames(2, kFrame);
    const AutoplayPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->failed, 1);
    EXPECT_EQ(player->attempts, 2);
    EXPECT_EQ(RunWatch::report.attempts, 2);
    ASSERT_TRUE(Scripts::tolvek);
    EXPECT_FALSE(Scripts::tolvek.Get()->isDead());
}

TEST_F(AutoplayRun, RetriesFromThePauseScreenKeepTheHeapFlat) {
    // The game host's steps after each scene load (static batches, static collision geometry).
    GameHost::InstallSceneSteps(*physics);
    AutoplayPlayer::settings.retryAfter = 1.0f;
    AutoplayPlayer::settings.shortAttempts = 1000;  // every attempt cut short
    StartMission(1);
    const auto attempts = [&] {
        const AutoplayPlayer* player = Player();
        return player ? player->attempts : 0;
    };
    const bool retried = RunUntil([&] { return attempts() >= 10; }, 120.0);
    const std::size_t batches = platform::StaticBatching::batches().size();
    const bool again = RunUntil([&] { return attempts() >= 11; }, 20.0);
    GameHost::RemoveSceneSteps();
    ASSERT_TRUE(retried && again);
    const AutoplayPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    const std::vector<std::size_t> heap = player->heapAtAttempt;
    ASSERT_GE(heap.size(), 10u);
    EXPECT_LT(static_cast<double>(heap[9]), static_cast<double>(heap[2]) * 1.05)
        << "heap at attempt 3: " << heap[2] << ", at attempt 10: " << heap[9];
    EXPECT_EQ(platform::StaticBatching::batches().size(), batches)
        << "the batches of the scene before are gone";
}

// One test per mission, so that ctest spreads them over its jobs.
class AutoplayWins : public AutoplayRun, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayWins, TheMission) {
    const int mission = GetParam();
    StartMission(mission, 1);
    PlayToResults(mission);
    EXPECT_EQ(RunWatch::report.mission, mission);
    EXPECT_EQ(RunWatch::report.result, RunReport::kCompleted);
}

INSTANTIATE_TEST_SUITE_P(Soldiers, AutoplayWins, ::testing::Values(4, 6, 11, 16, 21, 23));
INSTANTIATE_TEST_SUITE_P(Bosses, AutoplayWins, ::testing::Values(10, 20, 30));
INSTANTIATE_TEST_SUITE_P(BarrelsAndBuildings, AutoplayWins, ::testing::Values(2, 7, 12, 18, 27));

}  // namespace
}  // namespace content
