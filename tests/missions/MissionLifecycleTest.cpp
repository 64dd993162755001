// A mission's life in the arena: set up from its record, started, completed with its rewards in
// the save, failed on the hero's death, aborted keeping the progress made before, and the same
// seed giving the same mission twice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/UserData.h"
#include "missions/Mission.h"
#include "missions/MissionArena.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/WorldHash.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// A missing object or component gives a readable text, so the comparison in a test fails with a
// message instead of a crash.
std::string TrackedEvent(const char* anObject) {
    SceneObject* object = SceneObject::Find(anObject);
    AnalyticsTracker* tracker = object ? object->GetComponent<AnalyticsTracker>() : nullptr;
    return tracker ? tracker->eventName : std::string("no tracker");
}

struct MissionLifecycle : test::MissionArena {
    // Kills every enemy on the field, up to aCount.
    int KillEnemies(int aCount) {
        // People returns its own list, so a kill cannot disturb the walk. Fewer living enemies
        // than aCount gives a smaller result, which is why callers that need an exact number
        // assert it.
        int killed = 0;
        for (Character* enemy : People(true)) {
            if (killed == aCount) break;
            test::KillCharacter(enemy);
            ++killed;
        }
        return killed;
    }
};

TEST_F(MissionLifecycle, MissionOneIsSetUpFromItsRecordWithTheHeroAtHisSpawnAndItsSquadFromTheSpawner) {
    // Setting up and starting are separate steps: the first fills the record, switches on the area
    // and places the hero, the second releases the input, the clock and the spawners.
    MissionManager::SetupMission(1);
    const MissionData& mission = *MissionManager::missionData;
    EXPECT_EQ(mission.target, "Enemy");
    EXPECT_EQ(mission.targetAmount, 3);
    EXPECT_EQ(mission.targetsLeft, 3);
    EXPECT_EQ(mission.targetTime, 120000) << "the time to beat is twice the configured one";
    EXPECT_TRUE(holder->transform().Find("Mission1")->sceneObject().activeSelf());
    EXPECT_FALSE(holder->transform().Find("Mission2")->sceneObject().activeSelf());
    EXPECT_EQ(holder->GetComponent<Mission>(), MissionManager::missionScript.Get());

    ASSERT_NE(Hero(), nullptr);
    EXPECT_LT(Vector3::Distance(Hero()->transform().position(), {1.0f, 0.1f, -6.0f}), 0.01f);
    EXPECT_FALSE(Hero()->allowInput) << "input waits for the start";
    EXPECT_FALSE(MissionManager::missionInProgress);
    // Three seconds would be enough for the squad's one-second interval to place somebody, so an
    // empty field shows that the spawner is really waiting.
    Seconds(3.0f);
    EXPECT_TRUE(People(true).empty()) << "the spawners wait for the start too";

    MissionManager::StartMission();
    EXPECT_TRUE(Hero()->allowInput);
    EXPECT_TRUE(Data::pausingAllowed);
    // The half second beyond the third interval keeps the count clear of frame rounding.
    Seconds(3.5f);
    const auto enemies = People(true);
    ASSERT_EQ(enemies.size(), 3u) << "three from the squad's spawner, one a second";
    for (Character* enemy : enemies) {
        EXPECT_EQ(enemy->type, "EnemySuit");
        const Vector3 at = enemy->spawnData.position;
        // Height is dropped because the offset is measured on the ground around the spawner at z
        // 8. The bound is the upper end of the record's #minMaxOffset, 3.0, plus a little for
        // float error.
        EXPECT_LE(Vector3::Distance({at.x, 0.0f, at.z}, {0.0f, 0.0f, 8.0f}), 3.0f + 1e-4f);
    }
    EXPECT_TRUE(SpawnerManager::spawners.empty()) << "the spawner is used up and gone";
    EXPECT_NEAR(MissionManager::missionData->time, 3500, 40) << "the clock runs from the start";
}

TEST_F(MissionLifecycle, KillingTheTargetCountCompletesItAndTheSaveHoldsTheRewards) {
    GameData::cash = 100;
    MissionManager::SetupMission(1);
    MissionManager::StartMission();
    Seconds(3.5f);
    // Two of the three needed, so the mission has to go on with one target left.
    ASSERT_EQ(KillEnemies(2), 2);
    EXPECT_TRUE(MissionManager::missionInProgress);
    EXPECT_EQ(MissionManager::missionData->targetsLeft, 1);
    // Brings the clock to about 4.5 s, which the check for more than 4000 ms below relies on.
    Seconds(1.0f);
    ASSERT_EQ(KillEnemies(1), 1);
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_EQ(completed, std::vector<std::string>{"Mission1"});
    const MissionData& mission = *MissionManager::missionData;
    EXPECT_TRUE(mission.completed);
    EXPECT_GT(mission.time, 4000);
    // With no earlier completion to compare against, this run's time becomes the best time.
    EXPECT_EQ(mission.totalTime, mission.time);
    EXPECT_EQ(GameData::cash, 1100) << "mission 1 pays 1000";
    EXPECT_EQ(GameData::mission, 2);
    EXPECT_EQ(GameData::unlockedMissions, 2);
    EXPECT_FALSE(Hero()->allowInput) << "input is off once the mission is over";
    EXPECT_EQ(TrackedEvent("Analytics"), "Complete Level: 1");
    MissionManager::ProcessTarget("EnemySuit", 100);
    EXPECT_EQ(MissionManager::missionData->score, mission.score) << "a late kill counts for nothing";

    // The save, read back into a fresh run, holds the progress, the cash and the unlocked mission.
    const std::int32_t time = mission.time;
    // The live values are set to something other than what was saved, so the checks below can pass
    // only if the load restores them.
    GameData::cash = 0;
    GameData::unlockedMissions = 1;
    GameData::mission = 1;
    MissionManager::missionProgress.clear();
    // Two steps: Load brings back the progress as text in GameData, then LoadMissionProgress turns
    // that text into entries.
    UserData::Load();
    MissionManager::LoadMissionProgress(GameData::missionProgress);
    EXPECT_EQ(GameData::cash, 1100);
    EXPECT_EQ(GameData::unlockedMissions, 2);
    EXPECT_EQ(GameData::mission, 2);
    const auto stored = MissionManager::GetMissionByID(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->completed);
    EXPECT_EQ(stored->totalTime, time);
}

TEST_F(MissionLifecycle, CompletingTwiceOrAfterTheLastMissionPaysOnceAndLoops) {
    GameData::cash = 0;
    // Makes mission 2 the last one, so the next mission is 1 while the unlocked count still rises
    // to 3.
    GameData::loopMissionsAt = 2;
    GameData::mission = 2;
    MissionManager::SetupMission(2);
    MissionManager::StartMission();
    MissionManager::CompleteMission();
    // The mission is over by now, so the second call must neither pay again nor send another
    // event.
    MissionManager::CompleteMission();
    EXPECT_EQ(GameData::cash, 2000) << "mission 2 pays 2000, once";
    EXPECT_EQ(GameData::mission, 1) << "play wraps after the last mission";
    EXPECT_EQ(GameData::unlockedMissions, 3);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(MissionLifecycle, TheHerosDeathFailsItWithoutPayingOrMovingOn) {
    GameData::cash = 100;
    MissionManager::SetupMission(1);
    MissionManager::StartMission();
    // At one enemy a second the squad of three is not used up yet, so the empty spawner list
    // checked below comes from the failure and not from a spawner that had finished.
    Seconds(1.5f);
    test::KillCharacter(Hero());
    EXPECT_EQ(failed, std::vector<std::string>{"Mission1"});
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_EQ(GameData::cash, 100);
    EXPECT_EQ(GameData::mission, 1);
    EXPECT_EQ(Counter(MedalsManager::MANDOWN), 1);
    // A failed attempt still leaves an entry behind, just not a completed one.
    ASSERT_NE(MissionManager::GetMissionByID(1), nullptr);
    EXPECT_FALSE(MissionManager::GetMissionByID(1)->completed);
    EXPECT_TRUE(SpawnerManager::spawners.empty()) << "the spawners are forgotten";
    EXPECT_EQ(TrackedEvent("AnalyticsFailedLevel"), "MissionFailed: 1");
}

TEST_F(MissionLifecycle, AbortKeepsTheProgressMadeBefore) {
    auto earlier = std::make_shared<MissionData>();
    earlier->mission = 1;
    earlier->completed = true;
    earlier->totalTime = 50000;
    earlier->totalScore = 900;
    // Put straight into the list, as if an earlier run had been loaded; set-up then has to copy
    // its results into the new record.
    MissionManager::missionProgress.push_back(earlier);
    GameData::cash = 300;

    MissionManager::SetupMission(1);
    EXPECT_TRUE(MissionManager::missionData->completed) << "the record starts from the stored progress";
    EXPECT_EQ(MissionManager::missionData->totalScore, 900);
    MissionManager::StartMission();
    // About 2000 ms is far below the stored 50000, so an abort that counted as a result would show
    // up as a better time.
    Seconds(2.0f);
    KillEnemies(1);
    MissionManager::AbortMission();
    // A repeated abort must change nothing and raise no event.
    MissionManager::AbortMission();
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(GameData::cash, 300);

    // Emptied so that the entry checked below can only come from the save.
    MissionManager::missionProgress.clear();
    UserData::Load();
    MissionManager::LoadMissionProgress(GameData::missionProgress);
    const auto stored = MissionManager::GetMissionByID(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->completed);
    EXPECT_EQ(stored->totalTime, 50000);
    EXPECT_EQ(stored->totalScore, 900);
}

TEST_F(MissionLifecycle, AMissionWithoutARecordPlaysTheFirstAndTheHeroFallsBackToTheDefaultSpawn) {
    SceneObject::Create("TolvekSpawnDefault", {20.0f, 0.1f, 20.0f});
    // Both areas hold an object of this name. Moving mission 2's to the root, out of its inactive
    // area, lets the lookup on the next line find that one and not mission 1's.
    holder->transform().Find("Mission2/TolvekSpawn")->sceneObject().SetParent(nullptr, true);
    platform::Destroy(*SceneObject::Find("TolvekSpawn"));
    // Runs a frame so that the destroyed spawn point is gone before the set-up searches for it.
    Step(1);
    GameData::mission = 17;
    // No record has the number 17, so mission 1 is set up and GameData::mission is corrected to
    // match.
    MissionManager::SetupMission(17);
    EXPECT_EQ(GameData::mission, 1);
    EXPECT_EQ(MissionManager::missionData->mission, 1);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_LT(Vector3::Distance(Hero()->transform().position(), {1.0f, 0.1f, -6.0f}), 0.01f)
        << "mission 1's own spawn point";

    MissionManager::SetupMission(2);  // the area without a spawn point of its own
    // A second set-up does not remove the first hero. Both are alive, and the new one is last in
    // the list.
    ASSERT_EQ(People(false).size(), 2u);
    EXPECT_LT(Vector3::Distance(People(false).back()->transform().position(), {20.0f, 0.1f, 20.0f}), 0.01f);
}

TEST_F(MissionLifecycle, WithoutEvenTheFirstMissionNothingIsSetUp) {
    // Leaves a valid record in place first, so the null checked below proves that the failed
    // set-up cleared it.
    MissionManager::SetupMission(2);
    // Without the whole set the fallback to mission 1 has no record either.
    ASSERT_TRUE(Data::Shared->Remove("Missions"));
    MissionManager::SetupMission(5);
    EXPECT_EQ(MissionManager::missionData, nullptr) << "no record of the last mission to start by mistake";
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no mission is set up"), std::string::npos);
}

TEST_F(MissionLifecycle, TheClockCountsWholeMillisecondsWithoutLosingTheFractions) {
    MissionManager::SetupMission(1);
    MissionManager::StartMission();
    // Drives the frames directly because Step uses a fixed frame length. 600 frames of 6.94 ms
    // make 4166 ms; cutting each frame down to 6 ms would give 3600 and rounding it up to 7 would
    // give 4200, both far outside the tolerance of 2.
    for (int i = 0; i < 600; ++i) people->RunFrame(1.0f / 144.0f);  // 6.94 ms frames
    EXPECT_NEAR(MissionManager::missionData->time, 600 * 1000 / 144, 2);
}

TEST_F(MissionLifecycle, ALentItemIsTakenBackOnceAndABoughtCopyStays) {
    // Each case pairs the lent item with the list that must remain. For ShopItem2 the start is 2,
    // 5, 2 and the result 2, 5, so it is the last copy that goes and the order of the rest is
    // kept.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ShopItem5", {"ShopItem2"}},
        {"ShopItem2", {"ShopItem2", "ShopItem5"}},  // lent although owned: one copy goes, the purchase stays
        {"Cash", {"ShopItem2", "ShopItem5", "ShopItem2"}},  // no shop item: nothing goes
    };
    for (const auto& [lent, left] : cases) {
        GameData::boughtShopItems = {"ShopItem2", "ShopItem5", "ShopItem2"};
        if (lent == "ShopItem5") GameData::boughtShopItems = {"ShopItem2", "ShopItem5"};
        if (lent == "ShopItem2") GameData::boughtShopItems = {"ShopItem2", "ShopItem5", "ShopItem2"};
        platform::KeyValueStore::SetString("TemporaryItem", lent);
        // Reads the lent name from the store key written just above and takes at most one copy out
        // of the bought items.
        MissionManager::TemporaryItemRemove();
        EXPECT_EQ(GameData::boughtShopItems, left) << lent;
        EXPECT_EQ(platform::KeyValueStore::GetString("TemporaryItem", "?"), "") << lent;
    }
}

TEST_F(MissionLifecycle, TheSameSeedGivesTheSameMissionTwice) {
    // The level made afresh, as a retry loads it, then the mission played for five seconds.
    const auto play = [this](std::uint64_t aSeed, std::vector<Vector3>& aPlaced) {
        // Ends the mission the previous run left in progress; on the first run there is none to
        // end.
        MissionManager::AbortMission();
        for (SceneObject* root : world.RootObjects())
            if (root->name() != "Ground" && root->name() != "Camera1") platform::DestroyImmediate(*root);
        SpawnerManager::Reset();
        BuildLevel();
        // Seeded after the level is built and just before set-up, so both runs draw the same
        // numbers however many an earlier run has used.
        platform::Random::Seed(aSeed);
        MissionManager::SetupMission(1);
        MissionManager::StartMission();
        Seconds(5.0f);
        // Takes the position given at the spawn, because the enemies may have moved during the
        // five seconds.
        for (auto* enemy : People(true)) aPlaced.push_back(enemy->spawnData.position);
        return platform::HashTransforms(world);
    };
    std::vector<Vector3> first, again, other;
    // The hash covers the transforms of the whole world, so a difference in movement shows even
    // where the spawn positions agree.
    const std::uint64_t firstHash = play(11, first);
    const std::uint64_t againHash = play(11, again);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_LT(Vector3::Distance(first[i], again[i]), 1e-6f);
    EXPECT_EQ(firstHash, againHash);
    EXPECT_NE(play(12, other), firstHash) << "another seed places the squad elsewhere";
}

}  // namespace
