/*
 * Steps a local ad show by hand and checks what the analytics recorder leaves on disk and in
 * memory. The countdown moves only by the amounts passed to Update, so no test waits, and the
 * callback gathers each outcome in a vector in the order it arrives. The analytics calls are
 * static and share one recorder per process: a file is opened, events are recorded, and the file
 * is closed before its text or the captured log is judged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "platform/services/Advertising.h"
#include "platform/services/Analytics.h"
#include "support/TempDir.h"

namespace {

using platform::LocalAdvertising;
using platform::ShowResult;

TEST(LocalAdvertising, TheSponsorScreenCountsDownThenFinishesOrIsClosedEarly) {
    LocalAdvertising ads(5.0f);
    std::vector<ShowResult> results;
    const auto record = [&](ShowResult aResult) { results.push_back(aResult); };
    EXPECT_FALSE(ads.IsReady("bannerOfSomeNetwork")) << "only the rewarded placement exists";
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));

    ads.Show("rewardedVideo", record);
    EXPECT_TRUE(ads.isShowing());
    EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "one show at a time";
    // The refusal arrives inside this call, before Update runs again, and the first show keeps its
    // countdown.
    ads.Show("rewardedVideo", record);
    ASSERT_EQ(results, std::vector<ShowResult>{ShowResult::Failed}) << "a second show is refused at once";
    ads.Update(4.9f);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_NEAR(ads.secondsLeft(), 0.1f, 1e-4f);
    // Counted as it is, this step would leave 3.1 seconds, and the 0.2 that follows would not
    // finish the show.
    ads.Update(-3.0f);  // time never runs back
    ads.Update(0.2f);
    EXPECT_EQ(results.back(), ShowResult::Finished);
    EXPECT_FALSE(ads.isShowing());

    ads.Show("rewardedVideo", record);
    ads.Update(1.0f);
    ads.Close();
    EXPECT_EQ(results.back(), ShowResult::Skipped);
    // More than the four seconds that were left: a countdown still alive after Close would add a
    // Finished here.
    ads.Update(10.0f);
    EXPECT_EQ(results.size(), 3u) << "a closed show reports once";
    ads.Close();
    EXPECT_EQ(results.size(), 3u);
}

TEST(LocalAdvertising, ItsOwnInterstitialShowsNothing) {
    LocalAdvertising ads;
    platform::LogCapture log;
    ads.ShowDefaultInterstitial();
    EXPECT_FALSE(ads.isShowing());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "no interstitial shown"));
    platform::Advertising::Reset();
    EXPECT_NE(platform::Advertising::Local(), nullptr) << "the game ships with the local provider";
}

TEST(Analytics, EventsLandInTheJsonLinesFileOfTheDataFolder) {
    test::TempDir folder;
    const auto file = folder.Path() / "analytics.jsonl";
    // Recent events belong to the process, so those of earlier tests would upset the count at the
    // end.
    platform::Analytics::ClearRecent();
    platform::Analytics::OpenFile(file);
    platform::Analytics::Record("AnalyticsAds", "HouseInterstitialImpression");
    platform::Analytics::Record("Analytics", "Complete Level: \"3\"\n");
    // The byte 0xff cannot occur in UTF-8; it comes back as a question mark and the line still
    // parses.
    platform::Analytics::Record("Analytics", std::string("bad \xff byte"));
    platform::Analytics::CloseFile();
    platform::Analytics::Record("Analytics", "not written");

    const std::string text = test::ReadFile(file);
    std::vector<platform::JsonValue> lines;
    // Each pass moves start just past a line break. An unescaped break inside an event would cut
    // its line in two.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "every event ends its line";
        lines.push_back(platform::ParseJson(text.substr(start, end - start)));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].At("source").AsString(), "AnalyticsAds");
    EXPECT_EQ(lines[0].At("event").AsString(), "HouseInterstitialImpression");
    EXPECT_EQ(lines[0].At("time").AsString().size(), 20u) << "UTC round-trip time";
    EXPECT_EQ(lines[1].At("event").AsString(), "Complete Level: \"3\"\n") << "quotes and line breaks escaped";
    EXPECT_EQ(lines[2].At("event").AsString(), "bad ? byte");
    EXPECT_EQ(platform::Analytics::recent().size(), 4u) << "kept in memory as well";
}

TEST(Analytics, AFileThatCannotBeWrittenIsReportedOnce) {
    test::TempDir folder;
    platform::Analytics::OpenFile(folder.Path() / "missing" / "analytics.jsonl");
    // Capturing starts after OpenFile, so the single warning counted comes from the calls below
    // it.
    platform::LogCapture log;
    platform::Analytics::Record("Analytics", "one");
    platform::Analytics::Record("Analytics", "two");
    platform::Analytics::CloseFile();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

}  // namespace
