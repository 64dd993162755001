// Recorded runs of the shipped game, headless through the command line: mission 1 played by a
// scripted recording (the hero walks, turns and fires) is recorded again and the recording replays
// to the same report and transform hash; so does a run of the autoplay player, replayed without it;
// one seed gives one run; damaged recordings and options that contradict a recording are refused
// before the game starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunState.h"
#include "app/StartUpCode.h"
#include "cli/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/InputTape.h"
#include "platform/input/KeyCodes.h"
#include "platform/net/Json.h"
#include "platform/resources/SceneManager.h"
#include "support/TempDir.h"

namespace {

using platform::InputEvent;
using Kind = InputEvent::Kind;

constexpr int kFrames = 720;

// Mission 1 from its start: walk forward while turning right, fire in bursts, strafe, stop.
platform::InputTape ScriptedTape() {
    platform::InputTape tape;
    tape.seed = 7;
    tape.mission = 1;
    tape.length = kFrames;
    const auto at = [&tape](std::int64_t aFrame, std::vector<InputEvent> aEvents) {
        tape.frames.push_back({aFrame, std::move(aEvents)});
    };
    at(150, {{Kind::KeyDown, "", platform::Key::Letter('w'), 0.0f, {}}});
    for (std::int64_t frame = 160; frame < 400; frame += 10)
        at(frame, {{Kind::MouseMotion, "", 0, 0.0f, {6.0f, 0.0f}}});
    at(420, {{Kind::KeyDown, "", platform::Key::LeftControl, 0.0f, {}}});
    at(480, {{Kind::KeyUp, "", platform::Key::LeftControl, 0.0f, {}},
             {Kind::KeyDown, "", platform::Key::Letter('d'), 0.0f, {}}});
    at(540, {{Kind::KeyDown, "", platform::Key::LeftControl, 0.0f, {}}});
    at(600, {{Kind::KeyUp, "", platform::Key::LeftControl, 0.0f, {}},
             {Kind::KeyUp, "", platform::Key::Letter('d'), 0.0f, {}},
             {Kind::KeyUp, "", platform::Key::Letter('w'), 0.0f, {}}});
    return tape;
}

class Replay : public ::testing::Test {
protected:
    void TearDown() override { Restart(); }

    static void Restart() {
        platform::Application::ResetQuit();
        platform::SceneManager::Reset();
        RunState::Reset();
        StartUpCode::ResetRun();
    }

    // One run of the program in a fresh data folder each time (the save shapes a run too).
    int Run(std::vector<std::string> aOptions) {
        Restart();
        folders.emplace_back(std::make_unique<test::TempDir>());
        aOptions.insert(aOptions.begin(),
                        {"tolvek", "--headless", "--data-dir", folders.back()->Path().string()});
        out.str("");
        err.str("");
        return cli::Run(aOptions, out, err);
    }
    // The run's summary: what it printed from "Tolvek <version>" on, less the save's place.
    std::string Summary() const {
        std::istringstream lines(out.str());
        std::string summary;
        bool inside = false;
        for (std::string line; std::getline(lines, line);) {
            inside = inside || line.starts_with("Tolvek ");
            if (inside && !line.starts_with("  save: ")) summary += line + "\n";
        }
        return summary;
    }
    // The report less its timing figures (the simulation time of the frames), as compact JSON.
    static std::string Outcome(const std::filesystem::path& aReport) {
        const platform::JsonValue report = platform::ParseJson(test::ReadFile(aReport));
        platform::JsonValue outcome = platform::JsonValue::MakeObject();
        for (const platform::JsonMember& member : report.AsObject())
            if (member.name != "simulationMs") outcome.Add(member.name, member.value);
        return platform::ToCompactJson(outcome);
    }
    std::string Hash() const {
        const std::string text = out.str();
        const std::size_t at = text.find("transform hash ");
        return at == std::string::npos ? std::string() : text.substr(at + 15, 16);
    }

    test::TempDir files;
    std::vector<std::unique_ptr<test::TempDir>> folders;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Replay, AScriptedRunRecordedReplaysToTheSameSummaryAndHash) {
    const std::filesystem::path scripted = files.Write("scripted.input", ScriptedTape().Text());
    const std::filesystem::path recorded = files.Path() / "recorded.input";
    const std::filesystem::path first = files.Path() / "first.json";
    const std::filesystem::path again = files.Path() / "again.json";
    ASSERT_EQ(Run({"--replay", scripted.string(), "--record", recorded.string(), "--report", first.string()}),
              0)
        << err.str();
    const std::string summary = Summary();
    const std::string hash = Hash();
    ASSERT_EQ(hash.size(), 16u) << out.str();
    EXPECT_NE(summary.find("frames 720,"), std::string::npos) << summary;

    const platform::InputTape tape = platform::InputTape::Load(recorded);
    EXPECT_EQ(tape.seed, 7u);
    EXPECT_EQ(tape.mission, 1);
    EXPECT_EQ(tape.length, kFrames);
    std::size_t withEvents = 0;
    for (const platform::TapeFrame& frame : tape.frames) withEvents += frame.events.empty() ? 0 : 1;
    EXPECT_EQ(withEvents, ScriptedTape().frames.size()) << "the replayed input, recorded again";

    ASSERT_EQ(Run({"--replay", recorded.string(), "--report", again.string()}), 0) << err.str();
    EXPECT_EQ(Hash(), hash);
    EXPECT_EQ(Summary(), summary);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Outcome(again), Outcome(first));
    EXPECT_NE(Outcome(first).find("\"transformHash\":\"" + hash + "\""), std::string::npos) << Outcome(first);

    // A replay that goes another way says at which frame it parted from the recording, and fails.
    std::string text = test::ReadFile(recorded);
    const std::size_t line = text.find("{\"frame\":360,");
    ASSERT_NE(line, std::string::npos) << "every 60th frame is fingerprinted";
    const std::size_t digits = text.find("\"hash\":\"", line) + 8;
    text[digits] = text[digits] == '0' ? '1' : '0';
    const std::filesystem::path tampered = files.Write("tampered.input", text);
    EXPECT_EQ(Run({"--replay", tampered.string()}), 1);
    EXPECT_NE(err.str().find("parted from the recording " + tampered.string() + " at frame 360"),
              std::string::npos)
        << err.str();

    // Without the input the hero stands: another world at the end.
    ASSERT_EQ(Run({"--mission", "1", "--seed", "7", "--frames", "720", "--report", first.string()}), 0)
        << err.str();
    const std::string standing = Hash();
    EXPECT_NE(standing, hash) << "the recording moved the hero";
    // And one seed gives one run.
    ASSERT_EQ(Run({"--mission", "1", "--seed", "7", "--frames", "720", "--report", again.string()}), 0)
        << err.str();
    EXPECT_EQ(Hash(), standing);
    EXPECT_EQ(Outcome(again), Outcome(first));
}

TEST_F(Replay, AnAutoplayRunRecordedReplaysWithoutThePlayer) {
    const std::filesystem::path recorded = files.Path() / "autoplay.input";
    const std::filesystem::path first = files.Path() / "first.json";
    const std::filesystem::path again = files.Path() / "again.json";
    ASSERT_EQ(Run({"--mission", "1", "--seed", "5", "--frames", "2400", "--autoplay", "--record",
                   recorded.string(), "--report", first.string()}),
              0)
        << err.str();
    const std::string hash = Hash();
    const platform::JsonValue report = platform::ParseJson(test::ReadFile(first));
    EXPECT_GT(report.At("kills").Size(), 0u) << "the player fought: " << test::ReadFile(first);

    ASSERT_EQ(Run({"--replay", recorded.string(), "--report", again.string()}), 0) << err.str();
    EXPECT_EQ(Hash(), hash) << "the player's input was all the run needed";
    EXPECT_EQ(Outcome(again), Outcome(first));
}

TEST_F(Replay, AHeadlessRecordingReplaysInTheWindowToTheSameHash) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the test command runs under Xvfb)";
    const std::filesystem::path scripted = files.Write("scripted.input", ScriptedTape().Text());
    const std::filesystem::path recorded = files.Path() / "recorded.input";
    ASSERT_EQ(Run({"--replay", scripted.string(), "--frames", "480", "--record", recorded.string()}), 0)
        << err.str();
    const std::string hash = Hash();
    // A person can watch the run: every frame 1/60 s and the scenes loaded at once in the window
    // too, and the statistics overlay is not part of the run.
    Restart();
    folders.emplace_back(std::make_unique<test::TempDir>());
    out.str("");
    err.str("");
    ASSERT_EQ(
        cli::Run({"tolvek", "--data-dir", folders.back()->Path().string(), "--replay", recorded.string()},
                 out, err),
        0)
        << err.str();
    EXPECT_EQ(Hash(), hash) << err.str();
}

TEST_F(Replay, ADamagedRecordingOrAContradictingOptionIsRefusedBeforeTheGameStarts) {
    const std::string header = "{\"format\":\"tolvek-input\",\"version\":1,\"seed\":7,\"mission\":1}\n";
    const std::filesystem::path damaged =
        files.Write("damaged.input", header + "{\"frame\":4,\"events\":[]}\n{\"frame\":3,\"events\":[]}\n");
    EXPECT_EQ(Run({"--replay", damaged.string()}), 2);
    EXPECT_NE(err.str().find(damaged.string() + ":3: frame 3 does not come after frame 4"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "") << "the game did not start";

    EXPECT_EQ(Run({"--replay", (files.Path() / "missing.input").string()}), 2);
    EXPECT_NE(err.str().find("missing.input: cannot be read"), std::string::npos) << err.str();

    const std::filesystem::path good = files.Write("good.input", header);
    EXPECT_EQ(Run({"--replay", good.string(), "--seed", "8"}), 2);
    EXPECT_NE(err.str().find("was made with seed 7"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--replay", good.string(), "--mission", "2"}), 2);
    EXPECT_NE(err.str().find("went into mission 1"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--replay", good.string(), "--record", good.string()}), 2);
    EXPECT_NE(err.str().find("name the same file"), std::string::npos) << err.str();
    const std::string nowhere = (files.Path() / "no-such-folder" / "run.input").string();
    EXPECT_EQ(Run({"--mission", "1", "--record", nowhere}), 2);
    EXPECT_NE(err.str().find("--record: " + nowhere + " cannot be written"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "refused before the run, not after it";
}

}  // namespace
