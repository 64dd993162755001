/*
 * Checks how MissionManager keeps the results of missions across attempts and across saves.
 * Attempts go through StoreMissionProgress, which merges them into one entry per mission and
 * counts medals, and the entries are then read back from the shared progress list. The later tests
 * turn that list into text and back, covering the exact format, a round trip and damaged input.
 * They count on each test starting with an empty list and fresh medal counters.
 */
#include "platform/core/Log.h"
#include "support/GameFixture.h"

namespace {

using MissionProgressTest = test::GameFixture;

// Fills the total fields, because those are what storing compares and keeps. The result is shared
// since the progress list may hold on to this very object.
std::shared_ptr<MissionData> Attempt(int aMission, bool aCompleted, int aTime, int aScore,
                                     bool aPackage = false) {
    auto attempt = std::make_shared<MissionData>();
    attempt->mission = aMission;
    attempt->completed = aCompleted;
    attempt->totalTime = aTime;
    attempt->totalScore = aScore;
    attempt->hiddenPackage = aPackage;
    return attempt;
}

// The index lookup takes a whole record but needs just the number, so a probe is enough. For a
// mission that is not stored the expectation reports the negative index, and at() throws on the
// huge converted value instead of reading outside the list.
const MissionData& Entry(int aMission) {
    MissionData probe;
    probe.mission = aMission;
    const int index = MissionManager::GetMissionIndex(probe);
    EXPECT_GE(index, 0);
    return *MissionManager::missionProgress.at(static_cast<std::size_t>(index));
}

TEST_F(MissionProgressTest, AFailureThenACompletionKeepsTheCompletion) {
    // The last argument reports the hero's death. A failed attempt sets no best values: 40000 ms
    // and 300 points go in, and the entry holds zeros.
    MissionManager::StoreMissionProgress(Attempt(1, false, 40000, 300), true);
    EXPECT_EQ(Entry(1).totalTime, 0);
    EXPECT_EQ(Entry(1).totalScore, 0);
    EXPECT_EQ(Counter(MedalsManager::MANDOWN), 1);
    EXPECT_EQ(Counter(MedalsManager::FIRSTBLOOD), 0);

    // Fills the entry the failure left behind instead of adding another, so the list still has one
    // element at the end.
    MissionManager::StoreMissionProgress(Attempt(1, true, 95000, 1200));
    EXPECT_TRUE(Entry(1).completed);
    EXPECT_EQ(Entry(1).totalTime, 95000);
    EXPECT_EQ(Entry(1).totalScore, 1200);
    EXPECT_EQ(Counter(MedalsManager::FIRSTBLOOD), 1);
    EXPECT_EQ(Counter(MedalsManager::MISSIONMASTER), 1);
    EXPECT_EQ(MissionManager::missionProgress.size(), 1u);
}

TEST_F(MissionProgressTest, TheStoredEntryKeepsTheBestOfEveryAttempt) {
    const auto first = Attempt(3, true, 95000, 1200);
    MissionManager::StoreMissionProgress(first);
    EXPECT_EQ(MissionManager::missionProgress.front(), first);  // the running record itself

    // Time and score are judged separately: 95000 beats 100000 because the lower time wins, 1500
    // beats 1200 because the higher score does.
    MissionManager::StoreMissionProgress(Attempt(3, true, 100000, 1500));
    EXPECT_EQ(Entry(3).totalTime, 95000);
    EXPECT_EQ(Entry(3).totalScore, 1500);

    // Both numbers would be better than the stored ones, but an attempt that was not completed
    // contributes nothing except the package it found.
    MissionManager::StoreMissionProgress(Attempt(3, false, 1000, 99999, true));  // aborted, package found
    EXPECT_EQ(Entry(3).totalTime, 95000);
    EXPECT_EQ(Entry(3).totalScore, 1500);
    EXPECT_TRUE(Entry(3).hiddenPackage);
    EXPECT_TRUE(Entry(3).completed);
    EXPECT_EQ(Counter(MedalsManager::MISSIONMASTER), 1);  // counted at the first completion only
}

TEST_F(MissionProgressTest, ManDownCountsOnlyDeathsInMissionsNeverCompleted) {
    MissionManager::StoreMissionProgress(Attempt(1, true, 50000, 100), true);  // completed: no report
    auto replay = Attempt(1, true, 0, 0);  // a replay of a completed mission counts as completed
    // A time of 0 means that no time was set. Taken as a plain minimum it would beat 50000 and
    // wipe out the best time.
    MissionManager::StoreMissionProgress(replay, true);
    EXPECT_EQ(Counter(MedalsManager::MANDOWN), 0);
    MissionManager::StoreMissionProgress(Attempt(2, false, 0, 0), true);
    EXPECT_EQ(Counter(MedalsManager::MANDOWN), 1);
    EXPECT_EQ(Entry(1).totalTime, 50000);  // an attempt without a time never clears the best time
}

TEST_F(MissionProgressTest, WorksWithoutAMedalsManager) {
    // Storing must skip the medals when there is no manager, and still record the attempt.
    Scripts::medalsManager.reset();
    MissionManager::StoreMissionProgress(Attempt(1, true, 50000, 100), true);
    EXPECT_TRUE(Entry(1).completed);
}

}  // namespace

namespace {

// Dots stand between members and between entries alike. Mission 3 is the failed attempt from the
// test below, whose 5000 ms and 70 points are written as zeros.
constexpr const char* kWorkedExample =
    "{\"Mission1\":{\"completed\":true.\"totalTime\":95000.\"totalScore\":1200.\"hiddenPackage\":false}."
    "\"Mission3\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":false}}";

TEST_F(MissionProgressTest, TheProgressTextIsCompactJsonWithDotsForCommas) {
    EXPECT_EQ(MissionManager::MissionProgressText(), "{}");
    MissionManager::StoreMissionProgress(Attempt(1, true, 95000, 1200));
    MissionManager::StoreMissionProgress(Attempt(3, false, 5000, 70), true);
    // Updates both GameData's text and the stored save, where the progress has a line of its own.
    MissionManager::SaveMissionProgress();
    EXPECT_EQ(GameData::missionProgress, kWorkedExample);
    EXPECT_NE(platform::KeyValueStore::GetString("Save").find(std::string("\r\nMissionProgress ") +
                                                              kWorkedExample + "\r\n"),
              std::string::npos);
}

TEST_F(MissionProgressTest, LoadingReadsEntriesInTextOrderWithTheirConfiguredValues) {
    // The text holds just the results. Target and target time come from each mission's configured
    // record, looked up by the number in the key.
    MissionManager::LoadMissionProgress(
        "{\"Mission1\":{\"completed\":true.\"totalTime\":95000.\"totalScore\":1200.\"hiddenPackage\":false}."
        "\"Mission10\":{\"completed\":false.\"totalTime\":0.\"totalScore\":0.\"hiddenPackage\":true}}");
    ASSERT_EQ(MissionManager::missionProgress.size(), 2u);
    const MissionData& first = *MissionManager::missionProgress[0];
    const MissionData& tenth = *MissionManager::missionProgress[1];
    EXPECT_EQ(first.mission, 1);
    EXPECT_TRUE(first.completed);
    EXPECT_EQ(first.totalTime, 95000);
    EXPECT_EQ(first.targetTime, 60000);  // configured, not doubled
    EXPECT_EQ(first.target, "Enemy");
    EXPECT_EQ(first.targetsLeft, 0);
    EXPECT_EQ(tenth.mission, 10);
    EXPECT_TRUE(tenth.hiddenPackage);
    EXPECT_EQ(tenth.target, "Building");
}

TEST_F(MissionProgressTest, WhatIsSavedLoadsBackEqual) {
    // Stored as 3 before 1, so an equal text also proves that the order survives the round trip.
    MissionManager::StoreMissionProgress(Attempt(3, true, 61000, 900, true));
    MissionManager::StoreMissionProgress(Attempt(1, false, 0, 0));
    const std::string text = MissionManager::MissionProgressText();
    MissionManager::missionProgress.clear();
    MissionManager::LoadMissionProgress(text);
    EXPECT_EQ(MissionManager::MissionProgressText(), text);
    MissionManager::missionProgress.clear();
    MissionManager::LoadMissionProgress("{}");
    MissionManager::LoadMissionProgress("Dynamic");
    EXPECT_TRUE(MissionManager::missionProgress.empty());
}

TEST_F(MissionProgressTest, AnUnreadableTextLoadsNothingAndIsKept) {
    // A text cut short, a list, a bare word and a quoted string. The list and the string are
    // readable once the dots become commas, but they are not objects and are refused as well.
    for (const char* text : {"{\"Mission1\":{\"completed\":tru", "[1.2]", "Mission1", "\"text\""}) {
        // Made anew for each text, so an error logged for an earlier one cannot satisfy the check.
        platform::LogCapture log;
        MissionManager::LoadMissionProgress(text);
        EXPECT_TRUE(MissionManager::missionProgress.empty()) << text;
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Error, "[MissionManager] The mission progress cannot be read"))
            << text;
        // The text is kept unchanged, so progress that cannot be read is not lost when the next
        // save is written.
        EXPECT_EQ(platform::KeyValueStore::GetString("MissionProgressBackup"), text);
    }
}

TEST_F(MissionProgressTest, DamagedEntriesAreSkippedOrRepairedAndNothingElseIsLost) {
    platform::LogCapture log;
    MissionManager::LoadMissionProgress(
        "{\"Bonus\":{}."                                                                  // not a mission
        "\"Mission2\":7."                                                                 // not an object
        "\"Mission3\":{\"completed\":\"true\".\"totalTime\":-5.\"totalScore\":\"900\"}."  // strings, negative
        "\"Mission1\":{\"completed\":false.\"totalTime\":99999999999.\"totalScore\":[]}."  // overflow, wrong
                                                                                           // kind
        "\"Mission3\":{\"completed\":false.\"totalTime\":70000.\"totalScore\":100.\"hiddenPackage\":true}."
        "\"Mission77\":{\"completed\":true.\"totalTime\":1000.\"totalScore\":5.\"hiddenPackage\":false}}");
    // Six entries become three: "Bonus" and the bare 7 are dropped, and the two for mission 3 are
    // merged.
    ASSERT_EQ(MissionManager::missionProgress.size(), 3u);
    const MissionData& third = Entry(3);
    // The first copy gives completed and 900 from its strings, and its negative time counts as
    // none. The second gives 70000 and the package, while its 100 points lose to 900.
    EXPECT_TRUE(third.completed);
    EXPECT_EQ(third.totalTime, 70000);
    EXPECT_EQ(third.totalScore, 900);
    EXPECT_TRUE(third.hiddenPackage);
    // A number too large for 32 bits is held at the maximum instead of wrapping, and a list where
    // a number belongs reads as 0.
    EXPECT_EQ(Entry(1).totalTime, 2147483647);
    EXPECT_EQ(Entry(1).totalScore, 0);
    EXPECT_TRUE(Entry(77).completed);  // a mission this build lacks is kept, not lost
    EXPECT_EQ(Entry(77).target, "Default");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"Bonus\" is not the progress of a mission"));
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, "Mission77 names no record of the \"Missions\" set"));
    EXPECT_NE(MissionManager::MissionProgressText().find("\"Mission77\":{\"completed\":true"),
              std::string::npos);
}

}  // namespace
