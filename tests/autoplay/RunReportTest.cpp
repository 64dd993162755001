/*
 * Checks that a filled run report survives being written as JSON and parsed back, that an empty
 * one still yields usable figures, that comparing outcomes ignores timing, and that a failed write
 * is reported. The tests build the shared sample afresh on each call, so one may change its copy
 * without touching another's, and the expected numbers come straight from that sample.
 */
#include "autoplay/RunReport.h"

#include <gtest/gtest.h>

#include "platform/net/Json.h"
#include "support/TempDir.h"

namespace {

RunReport Sample() {
    RunReport report;
    report.mission = 4;
    // The largest unsigned 64-bit value, which no signed 64-bit integer can hold, so the reading
    // test only asks that it is a number.
    report.seed = 18446744073709551615ull;
    report.result = RunReport::kCompleted;
    report.attempts = 2;
    report.time = 41.25;
    report.score = 2300;
    report.kills = {{"EnemySoldier", 12}, {"Say \"hi\"\n", 1}};
    report.cashBefore = 100;
    report.cashAfter = 4100;
    report.medals = {1, 4};
    report.frames = 3120;
    // Seconds, out of order: sorted they are 0.001, 0.002, 0.003, 0.004, 0.010, which gives the
    // median of 3 ms and the worst of 10 ms expected below.
    report.SetFrameTimes({0.004, 0.001, 0.002, 0.010, 0.003});
    report.extra["transformHash"] = "9f0c";
    return report;
}

TEST(RunReport, ReadsBackAsJsonWithEveryField) {
    const platform::JsonValue json = platform::ParseJson(Sample().ToJson());
    EXPECT_EQ(json.At("mission").AsInt(), 4);
    EXPECT_EQ(json.At("result").AsString(), "completed");
    EXPECT_EQ(json.At("attempts").AsInt(), 2);
    EXPECT_DOUBLE_EQ(json.At("time").AsFloat(), 41.25);
    EXPECT_EQ(json.At("score").AsInt(), 2300);
    EXPECT_EQ(json.At("kills").At("EnemySoldier").AsInt(), 12);
    EXPECT_EQ(json.At("kills").At("Say \"hi\"\n").AsInt(), 1) << "names are escaped";
    EXPECT_EQ(json.At("cashBefore").AsInt(), 100);
    EXPECT_EQ(json.At("cashAfter").AsInt(), 4100);
    ASSERT_EQ(json.At("medals").Size(), 2u);
    EXPECT_EQ(json.At("medals").At(1).AsInt(), 4);
    EXPECT_EQ(json.At("frames").AsInt(), 3120);
    EXPECT_DOUBLE_EQ(json.At("simulationMs").At("median").AsFloat(), 3.0);
    EXPECT_DOUBLE_EQ(json.At("simulationMs").At("worst").AsFloat(), 10.0);
    EXPECT_EQ(json.At("extra").At("transformHash").AsString(), "9f0c");
    EXPECT_TRUE(json.At("seed").IsNumber()) << "the largest seed is still a number";
}

TEST(RunReport, AnEmptyRunIsStillRunningWithNoFrameFigures) {
    RunReport report;
    report.SetFrameTimes({});
    const platform::JsonValue json = platform::ParseJson(report.ToJson());
    EXPECT_EQ(json.At("result").AsString(), "running");
    EXPECT_EQ(json.At("kills").Size(), 0u);
    EXPECT_EQ(json.At("simulationMs").At("worst").AsFloat(), 0.0);
    // An empty extra map is left out of the JSON altogether, while an empty kills map is still
    // written.
    EXPECT_EQ(json.Find("extra"), nullptr);
}

TEST(RunReport, TheSameOutcomeLeavesTheFrameTimesOut) {
    RunReport first = Sample();
    RunReport second = Sample();
    second.SetFrameTimes({0.5});
    EXPECT_TRUE(first.SameOutcome(second));
    second.kills["EnemySoldier"] = 11;
    EXPECT_FALSE(first.SameOutcome(second));
}

TEST(RunReport, WritesItsFileAndNamesOneThatCannotBeWritten) {
    test::TempDir folder;
    std::string error;
    ASSERT_TRUE(Sample().WriteTo(folder.Path() / "report.json", error)) << error;
    EXPECT_EQ(test::ReadFile(folder.Path() / "report.json"), Sample().ToJson());
    // WriteTo does not create the folder, so this fails and the error has to carry the path.
    EXPECT_FALSE(Sample().WriteTo(folder.Path() / "missing" / "report.json", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
