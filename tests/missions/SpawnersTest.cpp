// Spawners in the arena: production by interval, amount and range, refusals, placement by rotation
// mode, the spawners a destroyed thing leaves behind, carried spawners reported with their carrier,
// level spawners and their records, and a list kept free of spawners that are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "economy/PickUpManager.h"
#include "missions/MissionArena.h"
#include "platform/core/Log.h"

namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

// Runs spawners inside a live mission and checks what they produce, where it is placed and what is
// reported when they go. The fixture starts mission 1 without its own squad and collects log
// warnings and processed targets through two listeners. Many tests then add a spawner by record
// name with Made, let time pass with Seconds or Step, and compare enemies, remaining amounts and
// list entries. The spawner list, its counter and the character limit are static, so a test sees
// whatever its setup left in them.
struct Spawners : test::MissionArena {
    std::vector<std::string> warnings;
    std::vector<std::pair<std::string, int>> reports;
    int warningListener = -1;
    unsigned reportListener = 0;

    void SetUp() override {
        MissionArena::SetUp();
        warningListener = platform::Log::AddListener([this](const platform::LogEntry& anEntry) {
            if (anEntry.level == platform::LogLevel::Warning) warnings.push_back(anEntry.message);
        });
        reportListener = MissionManager::onTargetProcessed.AddListener(
            [this](std::string_view aTarget, int aScore) { reports.emplace_back(aTarget, aScore); });
        // Mission 1 running, with its area's own squad taken away.
        MissionManager::SetupMission(1);
        // The squad goes between setup and start; left in place, its soldiers would add to the
        // enemy counts, which the tests expect to begin at zero.
        SpawnerManager::DestroySpawners(holder);
        MissionManager::StartMission();
        Step(1);
    }
    void TearDown() override {
        // Both callbacks capture this fixture and write into its vectors, so they are detached
        // first, before the base class tears the mission down.
        platform::Log::RemoveListener(warningListener);
        MissionManager::onTargetProcessed.RemoveListener(reportListener);
        MissionArena::TearDown();
    }
    Vector3 HeroAt() { return Hero()->transform().position(); }
    SceneObject* Made(const std::string& aRecord, Vector3 anOffset) {
        // EXPECT does not stop the test, so after a refused record the result is whatever stands
        // last in the list, or null when it is empty.
        EXPECT_TRUE(SpawnerManager::AddSpawner(aRecord, HeroAt() + anOffset).has_value()) << aRecord;
        return SpawnerManager::spawners.empty() ? nullptr : SpawnerManager::spawners.back().Get();
    }
    static Spawner& Of(SceneObject* anObject) { return *anObject->GetComponent<Spawner>(); }
    std::size_t Enemies() { return People(true).size(); }
    // The registered spawners whose objects are still there.
    static std::size_t Live() {
        return static_cast<std::size_t>(
            std::count_if(SpawnerManager::spawners.begin(), SpawnerManager::spawners.end(),
                          [](const auto& aEntry) { return static_cast<bool>(aEntry); }));
    }
};

TEST_F(Spawners, ASpawnerProducesItsAmountOneIntervalApartWhileThePlayerIsInRangeThenGoes) {
    SceneObject* spawner = Made("ArenaSquad", {0.0f, 0.0f, 10.0f});
    ASSERT_NE(spawner, nullptr);
    const platform::Ref<SceneObject> handle = *spawner;
    EXPECT_EQ(spawner->parent()->name(), "Spawners");
    // The first sample falls 0.1 s before the one second interval ends, the later ones 0.1 s
    // after: nothing at 0.9 s, one enemy at 1.1 s, two at 2.1 s and three at 3.1 s, which uses up
    // the amount.
    const std::vector<std::pair<float, std::size_t>> timeline = {{0.9f, 0}, {0.2f, 1}, {1.0f, 2}, {1.0f, 3}};
    for (const auto& [seconds, count] : timeline) {
        Seconds(seconds);
        EXPECT_EQ(Enemies(), count);
    }
    Step(1);
    EXPECT_FALSE(handle) << "used up, the spawner is gone";
    EXPECT_TRUE(Live() == 0);
    Seconds(3.0f);
    EXPECT_EQ(Enemies(), 3u);
}

TEST_F(Spawners, OutOfRangeTheCountdownFreezes) {
    SceneObject* spawner = Made("ArenaSquad", {0.0f, 0.0f, 100.0f});
    Seconds(0.5f);
    // Half a second is left when the spawner comes into range, so 0.6 s is enough for one enemy. A
    // countdown restarted at the full second would give none by then, and one that ran on while
    // out of range would not still read 0.5.
    Of(spawner).spawnerData.intervalTimer = 0.5f;
    spawner->transform().SetPosition(HeroAt() + Vector3{0.0f, 0.0f, 60.0f});  // still beyond 40
    Seconds(5.0f);
    EXPECT_EQ(Enemies(), 0u);
    EXPECT_FALSE(Of(spawner).spawnerData.inRange);
    EXPECT_FLOAT_EQ(Of(spawner).spawnerData.intervalTimer, 0.5f);
    spawner->transform().SetPosition(HeroAt() + Vector3{0.0f, 0.0f, 10.0f});
    Seconds(0.6f);
    EXPECT_EQ(Enemies(), 1u) << "the countdown goes on where it stopped";
}

TEST_F(Spawners, UnlimitedKeepsProducingAndAnAmountOfZeroNeverDoes) {
    SceneObject* crowd = Made("Crowd", {5.0f, 0.0f, 5.0f});
    SceneObject* nobody = Made("Nobody", {-5.0f, 0.0f, 5.0f});
    // With half a second between productions, 2.3 s holds four, at about 0.5, 1.0, 1.5 and 2.0 s.
    // The crowd's amount still reads 1 afterwards: an unlimited spawner does not count down, so it
    // is not removed as used up.
    Seconds(2.3f);
    EXPECT_EQ(Enemies(), 4u) << "every half second, all from the crowd";
    EXPECT_EQ(Of(crowd).spawnerData.amount, 1);
    EXPECT_EQ(Live(), 2u) << "neither is used up";
    static_cast<void>(nobody);
}

TEST_F(Spawners, ARefusedProductionIsTriedAgainWithoutUsingTheAmount) {
    CharacterManager::maximumAllowedCharacters = 1;  // the hero fills the holder
    SceneObject* spawner = Made("ArenaSquad", {0.0f, 0.0f, 10.0f});
    // The wait covers two due productions, both refused, and the amount stays at 3. Once there is
    // room, one second yields a single enemy and the amount drops to 2, so refused turns are not
    // made up in a burst.
    Seconds(2.5f);
    EXPECT_EQ(Enemies(), 0u);
    EXPECT_EQ(Of(spawner).spawnerData.amount, 3);
    CharacterManager::maximumAllowedCharacters = 21;
    Seconds(1.0f);
    EXPECT_EQ(Enemies(), 1u);
    EXPECT_EQ(Of(spawner).spawnerData.amount, 2);
}

TEST_F(Spawners, PickUpSpawnersPlaceTheirPickUps) {
    SceneObject* medkits = Made("Medkits", {0.0f, 0.0f, 10.0f});
    const platform::Ref<SceneObject> handle = *medkits;
    const std::size_t before = PickUpManager::PickUps().size();
    Seconds(2.2f);
    EXPECT_FALSE(handle) << "both produced, the spawner is gone";
    EXPECT_EQ(PickUpManager::PickUps().size(), before + 2);
}

TEST_F(Spawners, VehiclesAreRefusedUntilThereIsARegistryForThem) {
    SceneObject* convoy = Made("Convoy", {0.0f, 0.0f, 10.0f});
    Seconds(3.0f);
    // A refused vehicle is not subtracted, so the spawner stays with its amount of 1. Over the 3 s
    // the warning must appear once, not once per attempt.
    EXPECT_EQ(Of(convoy).spawnerData.amount, 1);
    EXPECT_EQ(
        std::count_if(warnings.begin(), warnings.end(),
                      [](const std::string& w) { return w.find("cannot be produced") != std::string::npos; }),
        1)
        << "said once";
}

TEST_F(Spawners, PlacementFollowsTheRotationMode) {
    // The quarter turn points the object's forward along world +x, so mixing up local and world
    // axes would fail the checks. A position straight 2 forward lies at world (12, 0, 0), and
    // InverseTransformPoint reads it back as local z = 2.
    SceneObject& at = SceneObject::Create("Point", {10.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    SpawnerData line = SpawnerData::FromRecord("Line");  // SpawnerObject, (4, 2.9)
    std::set<int> forwards;
    for (int i = 0; i < 300; ++i) {
        const Vector3 offset = SpawnerManager::GetOffset(line.minMaxOffset);
        const Vector3 local =
            at.transform().InverseTransformPoint(SpawnerManager::GetPosition(at, offset, line));
        EXPECT_LE(std::abs(local.x), 4.0f + 1e-4f);
        EXPECT_NEAR(local.z, std::round(local.z), 1e-4f);
        forwards.insert(static_cast<int>(std::lround(local.z)));
    }
    EXPECT_EQ(forwards, (std::set<int>{0, 1, 2})) << "0, 1 or 2 forward, never 2.9";
    EXPECT_EQ(SpawnerManager::GetRotation(SpawnerData::ROTATION::SpawnerObject, at, {1, 0, 0}),
              at.transform().rotation());

    SpawnerData still = SpawnerData::FromRecord("Crowd");  // None, (0, 0)
    const Vector3 none = SpawnerManager::GetOffset(still.minMaxOffset);
    EXPECT_EQ(SpawnerManager::GetPosition(at, none, still), at.transform().position());
    EXPECT_EQ(SpawnerManager::GetRotation(SpawnerData::ROTATION::None, at, none), Quaternion::Identity());

    SpawnerData squad = SpawnerData::FromRecord("Squad");  // InverseOffset, (1, 3)
    for (int i = 0; i < 50; ++i) {
        const Vector3 offset = SpawnerManager::GetOffset(squad.minMaxOffset);
        EXPECT_NEAR(offset.y, 0.0f, 1e-6f);
        EXPECT_LE(offset.Magnitude(), 3.0f + 1e-4f);
        const Vector3 placed = SpawnerManager::GetPosition(at, offset, squad);
        EXPECT_LT(Vector3::Distance(placed, at.transform().position() + offset), 1e-4f);
        // A near-zero offset has no dependable direction to compare with. Otherwise Offset looks
        // away from the object and InverseOffset back at it: for an offset of (2, 0, 0) the
        // forwards are (1, 0, 0) and (-1, 0, 0).
        if (offset.Magnitude() < 1e-3f) continue;
        const Vector3 outward =
            SpawnerManager::GetRotation(SpawnerData::ROTATION::Offset, at, offset) * Vector3::Forward();
        const Vector3 inward = SpawnerManager::GetRotation(SpawnerData::ROTATION::InverseOffset, at, offset) *
                               Vector3::Forward();
        EXPECT_LT(Vector3::Distance(outward, offset.Normalized()), 1e-3f);
        EXPECT_LT(Vector3::Distance(inward, -offset.Normalized()), 1e-3f);
    }
}

TEST_F(Spawners, WhatADestroyedThingLeavesBehind) {
    const Vector3 place = HeroAt() + Vector3{0.0f, 0.0f, 12.0f};
    const int counted = SpawnerManager::spawnerCounter;
    std::vector<std::string> random = {"Random", "ArenaSquad", "Squad"};
    SpawnerManager::AddSpawners(place, random);
    EXPECT_EQ(Live(), 1u) << "one of the two";
    EXPECT_EQ(random, (std::vector<std::string>{"ArenaSquad", "Squad"})) << "the list loses \"Random\"";

    std::vector<std::string> onlyRandom = {"Random"};
    SpawnerManager::AddSpawners(place, onlyRandom);
    EXPECT_EQ(Live(), 1u);
    EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.find("\"Random\"") != std::string::npos; }),
              warnings.end());

    std::vector<std::string> named = {"None", "Crowd", "NoSuchSpawner"};
    SpawnerManager::AddSpawners(place, named);
    EXPECT_EQ(Live(), 2u) << "\"None\" and an unknown name make nothing";
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("NoSuchSpawner"), std::string::npos);
    // The counter rises by four while two spawners are live, so it cannot stand in for the number
    // of spawners present.
    EXPECT_EQ(SpawnerManager::spawnerCounter, counted + 4);
}

TEST_F(Spawners, AKilledEnemyIsCountedEvenWhenItsFollowUpSpawnerIsMissing) {
    SpawnData at;
    at.position = HeroAt() + Vector3{0.0f, 0.0f, 5.0f};
    ASSERT_TRUE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, at));
    ASSERT_EQ(People(true).size(), 1u);
    test::KillCharacter(People(true).front());  // its record leaves a "Troop" spawner, which the data lacks
    // The kill is reported with its score of 150 although the follow-up spawner fails; that
    // failure shows up as a logged error naming the record.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{"EnemySoldier", 150}}));
    EXPECT_TRUE(Live() == 0);
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& e) { return e.find("Troop") != std::string::npos; }),
              errors.end());
}

TEST_F(Spawners, ACarrierDestroyedWithItsCrewReportsEveryUnitNotYetProduced) {
    MissionManager::missionData->target = "ArmyTruck";  // five soldiers do not end the mission
    SceneObject& truck = SceneObject::Create("ArmyTruck_Prefab", HeroAt() + Vector3{0.0f, 0.0f, 200.0f});
    SceneObject& crew = SceneObject::Create("Crew");
    crew.SetParent(&truck, false);
    Spawner& carried = crew.AddComponent<Spawner>();
    carried.spawner = "Squad";
    carried.dynamic = true;
    Step(1);
    EXPECT_EQ(carried.spawnerData.amount, 5) << "a carried spawner reads its record";
    EXPECT_TRUE(Live() == 0) << "but does not join the level's spawners";
    const platform::Ref<SceneObject> handle = crew;
    // Five units are still due, so destroying the crew with its carrier reports five soldiers at
    // 150 each, just as a kill would, and the mission's progress moves by 5.
    SpawnerManager::DestroySpawners(&truck, true);
    Step(1);
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>(5, {"EnemySoldier", 150})));
    EXPECT_FALSE(handle);
    EXPECT_EQ(MissionManager::targetProgress.at("EnemySoldier"), 5);
}

TEST_F(Spawners, LevelSpawnersReadTheirRecordsBeforeTheirFirstFrame) {
    SceneObject& boss = SceneObject::Create("BigBoss", HeroAt() + Vector3{0.0f, 0.0f, 30.0f});
    boss.AddComponent<Spawner>().spawner = "BigBoss";
    SceneObject& unknown = SceneObject::Create("Ghosts");
    unknown.AddComponent<Spawner>().spawner = "Ghosts";
    MissionManager::MissionInput(false);
    Step(1);
    EXPECT_EQ(Live(), 1u);
    EXPECT_TRUE(boss.GetComponent<Spawner>()->spawnerActive) << "the big boss starts at once";
    EXPECT_FALSE(unknown.GetComponent<Spawner>()->spawnerActive);
    // A level spawner without a record gives this warning, stays inactive and is not registered,
    // whereas AddSpawners logs an error for a name it cannot find.
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(), "[Spawner] No such spawner (Ghosts) in SharedData.txt."),
        warnings.end());
}

TEST_F(Spawners, ALevelSpawnerStartingAfterTheMissionJoinsItSwitchedOn) {
    SceneObject& late = SceneObject::Create("Late", HeroAt() + Vector3{0.0f, 0.0f, 8.0f});
    late.AddComponent<Spawner>().spawner = "ArenaSquad";
    // Long enough for one interval of a second but not for two. Nothing in the test switches the
    // spawner on: it was created after StartMission and has to become active by itself.
    Seconds(1.2f);
    EXPECT_TRUE(late.GetComponent<Spawner>()->spawnerActive);
    EXPECT_EQ(Enemies(), 1u);
}

TEST_F(Spawners, TheListForgetsSpawnersThatAreGone) {
    Made("Crowd", {5.0f, 0.0f, 5.0f});
    SceneObject* gone = Made("Nobody", {-5.0f, 0.0f, 5.0f});
    platform::Destroy(*gone);
    Step(1);
    // Brings the counter in line with what is left: two spawners were added and one destroyed, so
    // it reads 1.
    SpawnerManager::Initialize();
    EXPECT_EQ(Live(), 1u);
    EXPECT_EQ(SpawnerManager::spawnerCounter, 1);
    SpawnerManager::SetSpawnersActive(true);
    SpawnerManager::Reset();
    EXPECT_TRUE(Live() == 0);
    EXPECT_EQ(SpawnerManager::spawnerCounter, 0);
}

TEST_F(Spawners, TheScoreOfAUnitIsItsCharactersRecord) {
    EXPECT_EQ(SpawnerManager::GetScore(SpawnerData::FromRecord("Squad")), 150);
    EXPECT_EQ(SpawnerManager::GetScore(SpawnerData::FromRecord("ArenaSquad")), 100);
    SpawnerData pickUp;
    pickUp.type = SpawnerData::TYPES::PickUp;
    EXPECT_EQ(SpawnerManager::GetScore(pickUp), 0);
    EXPECT_EQ(SpawnerManager::GetScore(SpawnerData::FromRecord("Convoy")), 0) << "no vehicle record: worth 0";
}

}  // namespace
