/*
 * Sends messages through the static Log calls and reads them back from a LogCapture or a log file.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

TEST(Log, CaptureSeesLevelsAndTextAndStopsWhenGone) {
    auto capture = std::make_unique<LogCapture>();
    Log::Info("[Test] hello");
    Log::Warning("[Test] careful");
    Log::Error("[Test] broken");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "careful"));
    EXPECT_FALSE(capture->Contains(LogLevel::Error, "careful"));
    EXPECT_EQ(capture->Count(LogLevel::Error), 1);
    EXPECT_EQ(capture->Entries().size(), 3u);

    // Opened after the first three messages, so it holds one entry, "after", recorded although the
    // first capture is already gone.
    LogCapture other;
    capture.reset();
    Log::Info("[Test] after");
    EXPECT_EQ(other.Entries().size(), 1u);
}

TEST(Log, FileReceivesEveryLevelWithItsName) {
    test::TempDir dir;
    const auto path = dir.Path() / "tolvek.log";
    ASSERT_TRUE(Log::OpenFile(path));
    // The stricter level must not hold back the file's info and warning lines. It is static state,
    // so left at Error it would carry over into later tests.
    Log::SetTerminalLevel(LogLevel::Error);
    Log::Info("[Test] to the file");
    Log::Warning("[Test] also to the file");
    Log::CloseFile();
    Log::SetTerminalLevel(LogLevel::Info);
    const std::string text = test::ReadFile(path);
    EXPECT_NE(text.find("info [Test] to the file\n"), std::string::npos);
    EXPECT_NE(text.find("warning [Test] also to the file\n"), std::string::npos);
}
