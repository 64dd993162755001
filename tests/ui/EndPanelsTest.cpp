// The end screens on small hand-built panels: the results screen's high score, its secondary
// objectives, its buttons after the last mission and its rate button; the end of the game's comment
// cycle; and the cinematic bars.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "support/GameDataFixture.h"
#include "ui/EndGamePanel.h"
#include "ui/OverlayPanel.h"
#include "ui/ResultsPanel.h"

namespace {

using platform::KeyValueStore;
using platform::SceneObject;

// The parts of the results screen the sequence reveals; those marked with a label get a text.
const struct {
    const char* path;
    bool label;
} kResultsParts[] = {
    {"Filter", false},
    {"Header", true},
    {"Comment", true},
    {"Summary/Score/ScoreValue", true},
    {"Summary/Time/Value", true},
    {"Summary/Cash/CashValue", true},
    {"Summary/NewHighscore", true},
    {"Progress/TargetScore/Text", true},
    {"Progress/TargetScore/Icon", false},
    {"Progress/TargetScore/Circle", false},
    {"Progress/TargetTime/Text", true},
    {"Progress/TargetTime/Icon", false},
    {"Progress/TargetTime/Circle", false},
    {"Progress/HiddenPackage/Text", true},
    {"Progress/HiddenPackage/Icon", false},
    {"Progress/HiddenPackage/Circle", false},
    {"QuitButton", false},
    {"ContinueButton", false},
    {"EndGameButton", false},
    {"EarnButton", false},
    {"SubmitButton", false},
    {"RatePanel/RateButton", false},
    {"RewardText", true},
};

struct EndPanels : ::testing::Test {
    void SetUp() override {
        KeyValueStore::OpenInMemory();
        Data::Initialize(test::kGlobalsText, test::kSharedText);
        Data::CopyFromGlobalsToData();
        GameData::CopyFromGlobalsToGameData();
        mission = std::make_shared<MissionData>();
        mission->mission = 1;
        mission->targetScore = 500;
        MissionManager::missionData = mission;
        // The sounds as the audio manager's debug log names them (the clips are not there).
        Scripts::audioManager = std::make_shared<AudioManager>();
        GameData::soundDebug = true;
        logListener = platform::Log::AddListener([this](const platform::LogEntry& anEntry) {
            constexpr std::string_view kPlayed = "[AudioManager] PlaySFX: ";
            if (anEntry.message.starts_with(kPlayed))
                sounds.push_back(anEntry.message.substr(kPlayed.size()));
        });
    }
    void TearDown() override {
        platform::Log::RemoveListener(logListener);
        Scripts::audioManager.reset();
        MissionManager::missionData.reset();
        KeyValueStore::Close();
        GameData::Reset();
        Data::Reset();
    }
    void Seconds(double aSeconds) {
        for (int i = 0; i < static_cast<int>(aSeconds * 30.0 + 0.5); ++i) loop.RunFrame(1.0 / 30.0);
    }
    // Creates every object of aPath below aRoot that is not there yet; returns the last.
    static SceneObject& Make(SceneObject& aRoot, const std::string& aPath) {
        SceneObject* parent = &aRoot;
        std::size_t from = 0;
        while (from <= aPath.size()) {
            const std::size_t to = std::min(aPath.find('/', from), aPath.size());
            const std::string name = aPath.substr(from, to - from);
            platform::Transform* found = parent->transform().Find(name);
            if (found) {
                parent = &found->sceneObject();
            } else {
                SceneObject& child = SceneObject::Create(name);
                child.SetParent(parent, false);
                parent = &child;
            }
            from = to + 1;
        }
        return *parent;
    }
    // The results screen, hidden until shown, with every part shown as the layout has them.
    SceneObject& BuildResults() {
        SceneObject& panel = SceneObject::Create("ResultsPanel");
        panel.SetActive(false);
        for (const auto& part : kResultsParts) {
            SceneObject& object = Make(panel, part.path);
            if (part.label) object.AddComponent<platform::Text>();
        }
        panel.AddComponent<ResultsPanel>();
        return panel;
    }
    static bool Shown(SceneObject& aPanel, const std::string& aPath) {
        platform::Transform* found = aPanel.transform().Find(aPath);
        return found && found->sceneObject().activeInHierarchy();
    }
    static std::string Label(SceneObject& aPanel, const std::string& aPath) {
        platform::Transform* found = aPanel.transform().Find(aPath);
        const auto* text = found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }

    static float Red(SceneObject& aPanel, const std::string& aPath) {
        platform::Transform* found = aPanel.transform().Find(aPath);
        const auto* text = found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
        return text ? text->color().r : -1.0f;
    }

    long Played(std::string_view aSound) const { return std::count(sounds.begin(), sounds.end(), aSound); }

    std::shared_ptr<MissionData> mission;
    std::vector<std::string> sounds;
    int logListener = -1;
    platform::World world;
    platform::FrameLoop loop{world, {}};
};

// The score shows 2.5 s in; a new high score one second after it, and the time after that.
TEST_F(EndPanels, TheHighScoreTakesTheBestScoreAndNeverFalls) {
    const struct {
        int highscore, bestScore, score;
        int highscoreAfter;
        bool newHighscore;
    } cases[] = {
        {5000, 6000, 6000, 6000, true},
        {5000, 4000, 4000, 5000, false},
        {1000, 6000, 3000, 6000, true},  // an earlier best: the high score is never this attempt's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("high score " + std::to_string(c.highscore) + ", best " + std::to_string(c.bestScore));
        GameData::highscore = c.highscore;
        mission->totalScore = c.bestScore;
        mission->score = c.score;
        SceneObject& panel = BuildResults();
        panel.SetActive(true);
        EXPECT_TRUE(Shown(panel, "Header"));
        EXPECT_FALSE(Shown(panel, "Summary/Score/ScoreValue"));
        Seconds(2.6);
        EXPECT_TRUE(Shown(panel, "Summary/Score/ScoreValue"));
        EXPECT_LT(std::stoi(Label(panel, "Summary/Score/ScoreValue")), c.score) << "counting up";
        EXPECT_EQ(GameData::highscore, c.highscoreAfter);
        EXPECT_FALSE(Shown(panel, "Summary/NewHighscore"));
        EXPECT_EQ(Shown(panel, "Summary/Time/Value"), !c.newHighscore)
            << "the time follows the score at once";
        Seconds(1.0);
        EXPECT_EQ(Shown(panel, "Summary/NewHighscore"), c.newHighscore);
        EXPECT_EQ(Label(panel, "Summary/Score/ScoreValue"), std::to_string(c.score));
        EXPECT_TRUE(Shown(panel, "Summary/Time/Value"));
        platform::Destroy(panel);
        Seconds(0.1);
    }
}

// Each objective shows its success text in white with its icon, or its failure text in grey with
// the circle; twice the record's target time (60 s) is the time to beat. At the end the buttons of
// a mission that is not the last, and the save with the high score.
TEST_F(EndPanels, TheObjectivesShowWhatWasMetAndTheButtonsComeLast) {
    const struct {
        const char* name;
        int totalScore, totalTime;
        bool hiddenPackage;
        bool scoreMet, timeMet;
        int trophies;  // the score's and the package's sound even when missed, the time's only when met
    } cases[] = {
        {"all met", 500, 120000, true, true, true, 3},
        {"none met", 499, 120001, false, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mission->totalScore = c.totalScore;
        mission->score = c.totalScore;
        mission->totalTime = c.totalTime;
        mission->time = c.totalTime;
        mission->hiddenPackage = c.hiddenPackage;
        GameData::highscore = 0;
        sounds.clear();
        SceneObject& panel = BuildResults();
        panel.SetActive(true);
        Seconds(12.0);
        EXPECT_EQ(Played("Interface/Trophy"), c.trophies);
        EXPECT_EQ(Played("Interface/Results"), 1);
        EXPECT_EQ(Played("Interface/Buy"), 1) << "the cash";
        const struct {
            const char* row;
            const char* key;
            bool met;
        } rows[] = {{"TargetScore", "BeatScore", c.scoreMet},
                    {"TargetTime", "BeatTime", c.timeMet},
                    {"HiddenPackage", "FindPackage", c.hiddenPackage}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.row);
            const std::string path = std::string("Progress/") + row.row;
            EXPECT_EQ(Label(panel, path + "/Text"),
                      VLocalization::Get(std::string(row.key) + (row.met ? "SuccesText" : "FailureText")));
            EXPECT_EQ(Shown(panel, path + "/Icon"), row.met);
            EXPECT_EQ(Shown(panel, path + "/Circle"), !row.met);
            EXPECT_EQ(Red(panel, path + "/Text"), row.met ? 1.0f : 0.5f) << "white or grey";
        }
        EXPECT_EQ(Label(panel, "Summary/Time/Value"), "2:00");
        const ResultsPanel* results = panel.GetComponent<ResultsPanel>();
        ASSERT_TRUE(results && results->sequenceEnded());
        EXPECT_TRUE(Shown(panel, "ContinueButton"));
        EXPECT_TRUE(Shown(panel, "QuitButton"));
        EXPECT_FALSE(Shown(panel, "EndGameButton"));
        EXPECT_TRUE(Shown(panel, "EarnButton"));
        EXPECT_FALSE(Shown(panel, "SubmitButton"));
        EXPECT_NE(KeyValueStore::GetString("Save").find("Highscore " + std::to_string(c.totalScore)),
                  std::string::npos)
            << "the save is written at the end";
        platform::Destroy(panel);
        Seconds(0.1);
    }
}

// The last mission offers the end of the game instead of the next one; the rate button comes back
// with the buttons when the rating prompt asked for it, until the player has rated.
TEST_F(EndPanels, TheLastMissionOffersTheEndOfTheGameAndTheRateButtonWaitsForNoRating) {
    const struct {
        int mission;
        bool rateAsked;
        int rated;
        bool endGame, rate;
    } cases[] = {
        {30, true, 0, true, true},
        {29, true, 1, false, false},
        {29, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + ", rated " + std::to_string(c.rated));
        mission->mission = c.mission;
        KeyValueStore::SetInt("Rated", c.rated);
        SceneObject& panel = BuildResults();
        panel.transform().Find("RatePanel")->sceneObject().SetActive(c.rateAsked);
        panel.SetActive(true);
        EXPECT_FALSE(Shown(panel, "RatePanel"));
        Seconds(12.0);
        EXPECT_EQ(Shown(panel, "EndGameButton"), c.endGame);
        EXPECT_EQ(Shown(panel, "ContinueButton"), !c.endGame);
        EXPECT_EQ(Shown(panel, "QuitButton"), !c.endGame);
        EXPECT_EQ(Shown(panel, "RatePanel/RateButton"), c.rate);
        platform::Destroy(panel);
        Seconds(0.1);
    }
}

// The comments change every 12 s, 1 to 5 and round again, from 9 s in; the back button at 15 s.
TEST_F(EndPanels, TheEndOfTheGameCyclesItsCommentsWhileItIsShown) {
    SceneObject& panel = SceneObject::Create("EndGamePanel");
    panel.SetActive(false);
    for (const char* part : {"Background", "Header", "Content", "EndGameBackButton"}) Make(panel, part);
    Make(panel, "Comment").AddComponent<platform::Text>();
    EndGamePanel& end = panel.AddComponent<EndGamePanel>();
    panel.SetActive(true);
    EXPECT_TRUE(Shown(panel, "Background"));
    EXPECT_FALSE(Shown(panel, "Header"));
    Seconds(3.1);
    EXPECT_TRUE(Shown(panel, "Header"));
    EXPECT_FALSE(Shown(panel, "Content"));
    Seconds(3.0);
    EXPECT_TRUE(Shown(panel, "Content"));
    EXPECT_FALSE(Shown(panel, "Comment"));
    Seconds(3.0);
    EXPECT_EQ(end.commentNumber(), 1);
    EXPECT_EQ(Label(panel, "Comment"), VLocalization::Get("EndGameComment1Text"));
    EXPECT_FALSE(Shown(panel, "EndGameBackButton"));
    Seconds(6.0);
    EXPECT_TRUE(Shown(panel, "EndGameBackButton"));
    for (const int expected : {2, 3, 4, 5, 1}) {
        Seconds(12.0);
        EXPECT_EQ(end.commentNumber(), expected);
    }
    EXPECT_EQ(Label(panel, "Comment"), VLocalization::Get("EndGameComment1Text"));
    panel.SetActive(false);
    Seconds(12.0);
    EXPECT_EQ(end.commentNumber(), 1) << "hidden, the cycle stops";
}

TEST_F(EndPanels, TheCinematicBarsGoOutWithoutComingInAndAnUnknownTypeChangesNothing) {
    SceneObject& overlay = SceneObject::Create("OverlayPanel");
    for (const char* part : {"BarsIn/Top", "BarsIn/Bottom", "BarsOut/Top", "BarsOut/Bottom"})
        Make(overlay, part);
    for (const char* group : {"BarsIn", "BarsOut"})
        overlay.transform().Find(group)->sceneObject().SetActive(false);
    OverlayPanel& bars = overlay.AddComponent<OverlayPanel>();
    bars.ActivateOverlay("BarsOut");
    EXPECT_TRUE(Shown(overlay, "BarsOut/Top"));
    EXPECT_FALSE(Shown(overlay, "BarsIn"));
    bars.ActivateOverlay("Curtains");
    EXPECT_TRUE(Shown(overlay, "BarsOut"));
    bars.ActivateOverlay("BarsIn");
    EXPECT_TRUE(Shown(overlay, "BarsIn/Bottom"));
    EXPECT_FALSE(Shown(overlay, "BarsOut"));
}

}  // namespace
