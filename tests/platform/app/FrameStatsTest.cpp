/*
 * Feeds frame times and draw counts to FrameStats and checks the record it closes after each
 * second, both in memory and as a line of JSON in a file. Time is passed in by hand, so the sums
 * are exact and no clock is involved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/app/FrameStats.h"
#include "support/TempDir.h"

using platform::FrameStats;

TEST(FrameStats, EverySecondOfFramesIsOneRecordAndOneJsonLine) {
    test::TempDir folder;
    FrameStats stats;
    EXPECT_EQ(FrameStats::Current(), &stats);
    std::string error;
    ASSERT_TRUE(stats.WriteTo(folder.Path() / "stats.jsonl", error)) << error;
    // A second of 40 frames of 25 ms, one of them 100 ms long (the second ends on it).
    for (int i = 0; i < 36; ++i) stats.Frame(0.025, 120, 30000);
    EXPECT_EQ(stats.lastSecond().second, 0) << "no second has ended yet";
    // 36 frames of 0.025 s make 0.9 s, so this one fills the second: 37 frames, 1000 / 37 = 27.03
    // ms on average.
    stats.Frame(0.1, 146, 30308);
    const FrameStats::Second& first = stats.lastSecond();
    EXPECT_EQ(first.second, 1);
    EXPECT_EQ(first.frames, 37);
    EXPECT_NEAR(first.framesPerSecond, 37.0, 1e-6);
    EXPECT_NEAR(first.frameMs, 1000.0 / 37.0, 1e-6);
    EXPECT_NEAR(first.worstMs, 100.0, 1e-9);
    EXPECT_EQ(first.drawCalls, 146);
    // 60 frames of 1/59 s are slightly more than a second, so rounding cannot leave it open.
    for (int i = 0; i < 60; ++i) stats.Frame(1.0 / 59.0, 100, 20000);
    EXPECT_EQ(stats.lastSecond().second, 2);

    // Read while stats is still alive, so a line must reach the file as soon as its second ends.
    std::ifstream file(folder.Path() / "stats.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "{\"second\":1,\"frames\":37,\"fps\":37.0,\"frameMs\":27.03,\"worstMs\":100.00,\"drawCalls\":146,"
        "\"triangles\":30308}");
    EXPECT_EQ(lines[1].rfind("{\"second\":2,", 0), 0u);
}

TEST(FrameStats, AFileThatCannotBeWrittenIsNamed) {
    FrameStats stats;
    std::string error;
    EXPECT_FALSE(stats.WriteTo("/nonexistent-folder/stats.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-folder/stats.jsonl"), std::string::npos) << error;
    stats.Frame(2.0, 1, 1);  // still counts, writes nowhere
    // One frame of two seconds closes one record, not two.
    EXPECT_EQ(stats.lastSecond().second, 1);
}
