// What the player destroys, counted: target groups and single names, the score and its pop-up,
// the medals, the kill streak, and where the player stands as an asker sees him.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/DestructibleManager.h"
#include "economy/PickUpManager.h"
#include "missions/KillStreak.h"
#include "missions/MissionArena.h"
#include "missions/TargetManager.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// Adds a listener for the score pop-ups to the arena, subscribed after the base set-up and removed
// before the base tear-down.
struct MissionTargets : test::MissionArena {
    // Keeps strings of its own, because the view handed to the listener need not outlive the call.
    std::vector<std::pair<std::string, int>> popUps;
    unsigned popUpListener = 0;

    void SetUp() override {
        MissionArena::SetUp();
        popUpListener = MissionManager::onTargetProcessed.AddListener(
            [this](std::string_view aTarget, int aScore) { popUps.emplace_back(aTarget, aScore); });
    }
    void TearDown() override {
        MissionManager::onTargetProcessed.RemoveListener(popUpListener);
        MissionArena::TearDown();
    }
    // The overrides have to come between the two calls, since set-up creates the record they
    // change. Amount and targets left are set together, or the mission would still count down from
    // the configured amount. An empty target or an amount of 0 keeps the record's own value.
    void Start(int aMission, std::string aTarget = "", int anAmount = 0) {
        MissionManager::SetupMission(aMission);
        if (!aTarget.empty()) MissionManager::missionData->target = aTarget;
        if (anAmount > 0)
            MissionManager::missionData->targetAmount = MissionManager::missionData->targetsLeft = anAmount;
        MissionManager::StartMission();
    }
};

TEST_F(MissionTargets, AGroupTargetCountsItsMembersOnlyAndCompletesOnTheExactCount) {
    Start(1, "Enemy", 3);
    // Pairs each report with the targets left after it. From 3 the count goes to 2, stays at 2 for
    // the taxi, then falls to 1 and 0.
    const std::vector<std::pair<const char*, int>> reports = {
        {"EnemySwat", 2}, {"TrafficTaxi", 2}, {"EnemySuit", 1}, {"EnemySuit", 0}};
    for (const auto& [target, left] : reports) {
        EXPECT_TRUE(MissionManager::missionInProgress) << "before " << target;
        MissionManager::ProcessTarget(target, 10);
        EXPECT_EQ(MissionManager::missionData->targetsLeft, left) << target;
    }
    EXPECT_FALSE(MissionManager::missionInProgress) << "the third enemy completes it";
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(MissionManager::targetProgress.at("EnemySuit"), 2);
    EXPECT_EQ(MissionManager::targetProgress.at("TrafficTaxi"), 1) << "other kills are counted too";
}

TEST_F(MissionTargets, ASingleNameTargetMatchesThatNameExactly) {
    // Uses the record unchanged: one "Tank" is needed, so a single wrong match would end the
    // mission at once.
    Start(3);
    MissionManager::ProcessTarget("MammothTank", 500);
    EXPECT_TRUE(MissionManager::missionInProgress) << "a mammoth tank is no tank";
    EXPECT_EQ(MissionManager::missionData->targetsLeft, 1);
    MissionManager::ProcessTarget("Tank", 400);
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_EQ(MissionManager::missionData->targetsLeft, 0);
}

TEST_F(MissionTargets, EveryReportCountsTwiceWithItsPopUpAndAsksTheHudToShowIt) {
    Start(1);
    MissionManager::ProcessTarget("EnemySuit", 100);
    MissionManager::ProcessTarget("RedBarrel", 25);
    // 100 and 25 points, each counted twice, make 250.
    EXPECT_EQ(MissionManager::missionData->score, 250) << "the report's score and the pop-up's";
    const std::vector<std::pair<std::string, int>> expected = {{"EnemySuit", 100}, {"RedBarrel", 25}};
    EXPECT_EQ(popUps, expected);
    // Five below the limit, so even the first 25 points would overflow without a cap.
    MissionManager::missionData->score = std::numeric_limits<std::int32_t>::max() - 5;
    MissionManager::ProcessTarget("RedBarrel", 25);
    EXPECT_EQ(MissionManager::missionData->score, std::numeric_limits<std::int32_t>::max()) << "no wrap";
}

TEST_F(MissionTargets, ReportsOutsideARunningMissionCountForNothing) {
    // Set up but not started, so the report on the next line has a record it could count into and
    // must still be ignored.
    MissionManager::SetupMission(1);
    MissionManager::ProcessTarget("EnemySuit", 100);  // before the start
    Start(1);
    MissionManager::AbortMission();
    MissionManager::ProcessTarget("EnemySuit", 100);  // after the end
    EXPECT_EQ(MissionManager::missionData->score, 0);
    EXPECT_TRUE(MissionManager::targetProgress.empty());
    EXPECT_TRUE(popUps.empty());
    EXPECT_EQ(Counter(MedalsManager::THEBUTCHER), 0);
    EXPECT_EQ(KillStreak::killStreakAmount, 0);
}

TEST_F(MissionTargets, MedalsCountTheirOwnKindsOfDestruction) {
    // A target that no report matches, and an amount of 99, keep the mission running through all
    // nine reports.
    Start(1, "Nothing", 99);
    for (const char* target : {"EnemySoldier", "EnemySuit", "Building", "DestructibleBuildingTall", "Tank",
                               "MammothTank", "RedBarrel", "RedBarrelSmall", "TrafficTaxi"})
        MissionManager::ProcessTarget(target, 1);
    // Two of the names are enemies, two are buildings and two begin with "RedBarrel", while the
    // mammoth tank and the taxi add to none of the four medals checked here.
    EXPECT_EQ(Counter(MedalsManager::THEBUTCHER), 2);
    EXPECT_EQ(Counter(MedalsManager::DESTROYEROFWORLDS), 2);
    EXPECT_EQ(Counter(MedalsManager::TANKBUSTER), 1) << "only \"Tank\" itself";
    EXPECT_EQ(Counter(MedalsManager::REDBARRELRAGE), 2);
}

TEST_F(MissionTargets, AStreakIsARunOfEnemyKillsLessThanThreeSecondsApart) {
    Start(1, "Nothing", 99);
    std::vector<int> shown;
    std::vector<std::string> awarded;
    const auto shownId = KillStreak::onKill.AddListener([&](int aCount) { shown.push_back(aCount); });
    const auto awardId =
        KillStreak::onAwarded.AddListener([&](std::string_view aName) { awarded.emplace_back(aName); });
    // The enemy kills fall at 0, 2 and 4.5 s. The gaps of 2 and 2.5 s are both under three, so
    // they form one streak although the first and last lie further apart than that.
    MissionManager::ProcessTarget("EnemySuit", 10);  // 0 s
    Seconds(2.0f);
    MissionManager::ProcessTarget("EnemySwat", 10);  // 2 s
    MissionManager::ProcessTarget("RedBarrel", 10);  // not an enemy: no streak
    Seconds(2.5f);
    MissionManager::ProcessTarget("EnemySuit", 10);  // 4.5 s
    // Stops at 7.4 s, just before the window opened by the kill at 4.5 s runs out at 7.5 s; the
    // next step passes it and the award is given.
    Seconds(2.9f);
    EXPECT_TRUE(awarded.empty()) << "the window is still open";
    Seconds(0.2f);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(awarded, std::vector<std::string>{"TripleKill"});
    EXPECT_EQ(KillStreak::killStreakAmount, 0);
    // The barrel is outside the streak but still scores: four reports of 10 points counted twice
    // are 80, and the triple kill's 300 makes 380.
    EXPECT_EQ(MissionManager::missionData->score, 4 * 20 + 300) << "four reports and the award's value";
    MissionManager::ProcessTarget("EnemySuit", 10);
    Seconds(3.5f);
    EXPECT_EQ(awarded, (std::vector<std::string>{"TripleKill", "OneKill"})) << "a new streak after the pause";
    // Both listeners refer to local lists and must be removed before the test returns.
    KillStreak::onKill.RemoveListener(shownId);
    KillStreak::onAwarded.RemoveListener(awardId);
}

TEST_F(MissionTargets, LongStreaksEarnEveryAwardTheyReachInOrder) {
    // Up to three kills the streak earns the single award for its count. From four on the awards
    // add up, so 30 kills bring three of them, smallest first.
    const std::vector<std::pair<int, std::vector<std::string_view>>> cases = {
        {1, {"OneKill"}},
        {2, {"DoubleKill"}},
        {3, {"TripleKill"}},
        {4, {"MultiKill"}},
        {12, {"MultiKill", "UltraKill"}},
        {30, {"MultiKill", "UltraKill", "GodLikeKill"}},
    };
    for (const auto& [count, awards] : cases) EXPECT_EQ(KillStreak::Awards(count), awards) << count;
}

TEST_F(MissionTargets, KillsInBulletTimeCountIntoTheStreakWithoutShowingOrExtendingIt) {
    std::vector<int> shown;
    const auto id = KillStreak::onKill.AddListener([&](int aCount) { shown.push_back(aCount); });
    // The argument says whether the kill happened in bullet time.
    KillStreak::AddKillStreakKill(true);
    KillStreak::AddKillStreakKill(true);
    // Five seconds is longer than the streak window, yet the count stays, because bullet-time
    // kills alone have not opened one.
    KillStreak::Update(5.0f);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(KillStreak::killStreakAmount, 2) << "nothing pending to award yet";
    KillStreak::AddKillStreakKill(false);
    // The first ordinary kill shows the full count, including the two that were kept quiet.
    EXPECT_EQ(shown, std::vector<int>{3});
    KillStreak::onKill.RemoveListener(id);
}

TEST_F(MissionTargets, ADestroyedPropIsReportedAndOpensItsSpawners) {
    Start(1, "RedBarrel", 2);
    DestructibleDestroyed barrel;
    barrel.type = "RedBarrel";
    barrel.score = 50;
    // Six units from the hero, well inside the 40.0 that the "Crowd" record gives as its range.
    barrel.position = Hero()->transform().position() + platform::Vector3{0.0f, 0.0f, 6.0f};
    // "None" stands for no spawner and must be passed over, so two names add a single spawner.
    barrel.spawners = {"None", "Crowd"};
    // Taken beforehand because the mission's own squad spawner is in the list already.
    const std::size_t spawners = SpawnerManager::spawners.size();
    DestructibleManager::onDestructibleDestroyed.Invoke(barrel);
    EXPECT_EQ(MissionManager::targetProgress.at("RedBarrel"), 1);
    // A destroyed prop goes through the same counting as a kill, so its 50 points count twice.
    EXPECT_EQ(MissionManager::missionData->score, 100);
    EXPECT_EQ(MissionManager::missionData->targetsLeft, 1);
    EXPECT_EQ(SpawnerManager::spawners.size(), spawners + 1) << "its follow-up spawner";
    EXPECT_EQ(Counter(MedalsManager::REDBARRELRAGE), 1);
    DestructibleManager::onDestructibleDestroyed.Invoke(barrel);
    EXPECT_FALSE(MissionManager::missionInProgress) << "the second barrel completes it";
}

TEST_F(MissionTargets, ACollectedPickUpAddsItsScoreAndFindsTheHiddenPackage) {
    Start(1);
    PickUpManager::PickUpCollected weapon;
    weapon.kind = "Weapon";
    weapon.score = 250;
    PickUpManager::onPickUpCollected.Invoke(weapon);
    // A pick-up's score counts once, unlike that of a reported target.
    EXPECT_EQ(MissionManager::missionData->score, 250);
    EXPECT_FALSE(MissionManager::missionData->hiddenPackage);
    PickUpManager::PickUpCollected package;
    package.kind = "HiddenPackage";
    package.hiddenPackage = true;
    PickUpManager::onPickUpCollected.Invoke(package);
    EXPECT_TRUE(MissionManager::missionData->hiddenPackage);
    // Aborting stores the attempt, and a found package is the part of it that is kept without a
    // completion.
    MissionManager::AbortMission();
    ASSERT_NE(MissionManager::GetMissionByID(1), nullptr);
    EXPECT_TRUE(MissionManager::GetMissionByID(1)->hiddenPackage) << "kept even when the attempt is left";
}

TEST_F(MissionTargets, TheTargetIsTheHeroAsTheAskerSeesHimAndNothingOnceHeIsGone) {
    SceneObject& asker = SceneObject::Create("Asker", {4.0f, 3.0f, -2.0f});
    // With no hero in the level yet there is no target, and the distance is infinite, so a check
    // for being in range cannot succeed by accident.
    EXPECT_FALSE(TargetManager::GetTargetData(asker).target);
    EXPECT_TRUE(std::isinf(TargetManager::GetTargetData(asker).distance));
    MissionManager::SetupMission(1);
    ASSERT_NE(Hero(), nullptr);
    const Vector3 hero = Hero()->transform().position();
    const TargetData data = TargetManager::GetTargetData(asker);
    EXPECT_TRUE(data.target);
    EXPECT_EQ(data.targetObject.Get(), &Hero()->sceneObject());
    EXPECT_NEAR(data.distance, Vector3::Distance(hero, {4.0f, 3.0f, -2.0f}), 1e-4f);
    // The levelled distance moves the hero to the asker's height. From x 1, z -6 to x 4, z -2 that
    // leaves 3 and 4 along the ground, so 5, while the true distance is longer by the difference
    // in height.
    EXPECT_NEAR(data.distanceLeveled, Vector3::Distance({hero.x, 3.0f, hero.z}, {4.0f, 3.0f, -2.0f}), 1e-4f);
    EXPECT_NEAR(data.verticalOffset, 3.0f - hero.y, 1e-4f) << "positive when the asker is above";
    MissionManager::StartMission();
    // A dead hero has to give the same answer as a missing one, whether or not his object is still
    // in the world.
    test::KillCharacter(Hero());
    const TargetData gone = TargetManager::GetTargetData(asker);
    EXPECT_FALSE(gone.target);
    EXPECT_TRUE(std::isinf(gone.distance) && std::isinf(gone.distanceLeveled) &&
                std::isinf(gone.verticalOffset));
}

TEST_F(MissionTargets, SecondaryObjectivesAreJudgedAgainstTheAnnouncedTime) {
    MissionData loaded;  // as read from the save: the configured time, not doubled
    loaded.mission = 1;
    loaded.targetTime = 60000;
    loaded.targetScore = 500;
    loaded.totalTime = 100000;
    loaded.totalScore = 500;
    // The configured 60000 ms is doubled for the comparison, just as set-up doubles it for the
    // running mission; compared with the undoubled value, 100000 would fail.
    EXPECT_TRUE(MissionManager::TimeObjectiveMet(loaded)) << "100 s beats the announced 120 s";
    // Reaching the target score exactly is enough.
    EXPECT_TRUE(MissionManager::ScoreObjectiveMet(loaded));
    // One millisecond over the limit and one point under it, to pin down both boundaries.
    loaded.totalTime = 120001;
    loaded.totalScore = 499;
    EXPECT_FALSE(MissionManager::TimeObjectiveMet(loaded));
    EXPECT_FALSE(MissionManager::ScoreObjectiveMet(loaded));
    // Mission 3 has no #targetTime, so the default of 999999 is used, and it is doubled like a
    // configured time.
    EXPECT_EQ(MissionManager::TimeToBeat(3), 2 * 999999) << "a record without a time";
}

}  // namespace

namespace {

using MissionHero = test::MissionArena;

TEST_F(MissionHero, CashForKillsPaysTheEnemysScoreAndBulletTimeKeepsTheStreakQuiet) {
    GameData::cash = 50;
    MissionManager::SetupMission(1);
    MissionManager::StartMission();
    // Gadgets and the bullet-time flag are reached through the hero's own class, not through
    // Character.
    auto* hero = dynamic_cast<Tolvek*>(Hero());
    ASSERT_NE(hero, nullptr);
    MissionManager::ProcessTarget("EnemySuit", 100);
    EXPECT_EQ(GameData::cash, 50) << "no gadget, no cash";
    hero->AddGadget("CashForKills");
    MissionManager::ProcessTarget("EnemySuit", 100);
    MissionManager::ProcessTarget("RedBarrel", 100);
    // The enemy's 100 is paid once on top of 50, although the mission's score counts it twice; the
    // barrel pays nothing.
    EXPECT_EQ(GameData::cash, 150) << "enemies only, no multiplier";
    hero->isInBulletTime = true;
    std::vector<int> shown;
    const auto id = KillStreak::onKill.AddListener([&](int aCount) { shown.push_back(aCount); });
    MissionManager::ProcessTarget("EnemySuit", 100);
    EXPECT_TRUE(shown.empty());
    // All three enemy kills count, the one before the gadget and the one in bullet time included,
    // but the last is not shown.
    EXPECT_EQ(KillStreak::killStreakAmount, 3);
    KillStreak::onKill.RemoveListener(id);
    hero->isInBulletTime = false;
}

}  // namespace
