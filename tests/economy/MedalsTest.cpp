/*
 * Feeds events to the medal manager and checks the three things an event can change: the medal's
 * counter, its obtained state and the list of announced medals. Each test goes through
 * UpdateMedal, reads the counter with the fixture's Counter and the announcements from
 * interface.shown. The targets are reached, overshot or just missed on purpose, because the award
 * depends on that boundary.
 */
#include "platform/core/Log.h"
#include "support/GameFixture.h"

namespace {

using MedalsTest = test::GameFixture;

TEST_F(MedalsTest, ACounterStopsAtItsTargetAndTheMedalIsAnnouncedOnce) {
    MedalsManager& medals = *Scripts::medalsManager;
    // One short of the target, so the event of 3 would reach 4 + 3 = 7 without the cap.
    GameData::medalProgression->At("Medal3").i() = 4;  // target 5
    medals.UpdateMedal(MedalsManager::REDBARRELRAGE, 3);
    EXPECT_EQ(Counter(MedalsManager::REDBARRELRAGE), 5);
    EXPECT_TRUE(medals.IsMedalObtained(MedalsManager::REDBARRELRAGE));
    EXPECT_EQ(medals.GetMedalProgression(MedalsManager::REDBARRELRAGE), "5/5");
    medals.UpdateMedal(MedalsManager::REDBARRELRAGE, 1);
    EXPECT_EQ(Counter(MedalsManager::REDBARRELRAGE), 5);
    EXPECT_EQ(interface.shown, std::vector<int>{MedalsManager::REDBARRELRAGE});
}

TEST_F(MedalsTest, MoneyManFollowsTheHighestCashEverHeld) {
    MedalsManager& medals = *Scripts::medalsManager;  // target 10000
    medals.UpdateMedal(MedalsManager::MONEYMAN, 9999);
    // This medal takes the amount as a level, not an increment: a sum of 9999 + 300 would pass
    // 10000 and award it.
    medals.UpdateMedal(MedalsManager::MONEYMAN, 300);
    EXPECT_EQ(Counter(MedalsManager::MONEYMAN), 9999);
    EXPECT_TRUE(interface.shown.empty());
    medals.UpdateMedal(MedalsManager::MONEYMAN, 25000);
    EXPECT_EQ(Counter(MedalsManager::MONEYMAN), 10000);
    EXPECT_EQ(interface.shown, std::vector<int>{MedalsManager::MONEYMAN});
    EXPECT_FLOAT_EQ(medals.GetMedalProgressionFloat(MedalsManager::MONEYMAN), 1.0f);
}

TEST_F(MedalsTest, StringEventsMustBeHandledBySubclassAndChangeNothing) {
    EXPECT_THROW(Scripts::medalsManager->UpdateMedal(MedalsManager::POSTMAN, std::string("x")), DataError);
    EXPECT_EQ(Counter(MedalsManager::POSTMAN), 0);
}

TEST_F(MedalsTest, AMedalObtainedWithoutAnInterfaceIsStillObtained) {
    // With no listener left nobody can show the medal, so the manager logs an error but must keep
    // the award.
    Scripts::medalsManager->onMedalObtained.RemoveAllListeners();
    platform::LogCapture log;
    Scripts::medalsManager->UpdateMedal(MedalsManager::FIRSTBLOOD, 1);
    EXPECT_TRUE(Scripts::medalsManager->IsMedalObtained(MedalsManager::FIRSTBLOOD));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[MedalsBaseManager] InterfaceScript not existent while awarding medal"));
}

TEST_F(MedalsTest, TheCheatLeavesEveryCounterOneShortAndTheNextEventWins) {
    MedalsManager& medals = *Scripts::medalsManager;
    medals.CheatNearlyGetAllMedals();
    // Target 5 gives 4 and target 10000 gives 9999, so nothing is announced yet.
    EXPECT_EQ(Counter(MedalsManager::TANKBUSTER), 4);
    EXPECT_EQ(Counter(MedalsManager::MONEYMAN), 9999);
    EXPECT_TRUE(interface.shown.empty());
    medals.UpdateMedal(MedalsManager::TANKBUSTER, 1);
    EXPECT_EQ(interface.shown, std::vector<int>{MedalsManager::TANKBUSTER});
}

}  // namespace
