// Keys only and game controller only, as a player without a mouse: every screen of the menu and
// its windows (the daily reward, the quit question) reaches every one of its buttons, and Return
// (or the pad's A) presses the one selected.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "content/MenusFixture.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCodes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace {

using platform::GamepadButton;
using platform::Selectable;

enum class Device { Keys, Pad };

// The parameter is the device that Move, Submit and Back tap, so one test body runs once with keys
// and once with the pad.
class MenuWalks : public content::MenusFixture, public ::testing::WithParamInterface<Device> {
protected:
    // The numbering of the directions is shared with WalkTo, whose neighbour array has the same
    // order. Both must change together, or a path found in the graph is replayed in wrong
    // directions.
    void Move(int aDirection) {
        // 0 up, 1 down, 2 left, 3 right
        if (GetParam() == Device::Keys) {
            const int keys[] = {platform::Key::Up, platform::Key::Down, platform::Key::Left,
                                platform::Key::Right};
            TapKey(keys[aDirection]);
        } else {
            const GamepadButton pads[] = {GamepadButton::DPadUp, GamepadButton::DPadDown,
                                          GamepadButton::DPadLeft, GamepadButton::DPadRight};
            TapPad(static_cast<int>(pads[aDirection]));
        }
        Frames(12);  // past the repeat delay: the next tap is a move of its own
    }
    void Submit() {
        if (GetParam() == Device::Keys) TapKey(platform::Key::Return);
        else TapPad(static_cast<int>(GamepadButton::A));
    }
    void Back() {
        if (GetParam() == Device::Keys) TapKey(platform::Key::Escape);
        else TapPad(static_cast<int>(GamepadButton::B));
    }
    // Walks the selection to the button of that name with the directions only, along the
    // shortest way the navigation offers.
    void WalkTo(const std::string& aName) {
        // A breadth-first search over the navigation neighbours, starting at the current
        // selection. It first plans the path without touching the input, then replays it as real
        // taps.
        platform::EventSystem* events = platform::EventSystem::current();
        ASSERT_NE(events, nullptr);
        platform::SceneObject* start = events->currentSelectedSceneObject();
        ASSERT_NE(start, nullptr) << "nothing is selected on the way to " << aName;
        std::map<const Selectable*, std::pair<const Selectable*, int>> cameFrom;
        const Selectable* first = start->GetComponent<Selectable>();
        std::deque<const Selectable*> open{first};
        // The start has no predecessor; the null ends the walk back from the goal.
        cameFrom[first] = {nullptr, -1};
        const Selectable* goal = nullptr;
        while (!open.empty() && !goal) {
            const Selectable* at = open.front();
            open.pop_front();
            // The goal is recognised when it is taken from the queue, and since nearer buttons
            // leave the queue first, the path to it has the fewest taps.
            if (at->sceneObject().name() == aName) goal = at;
            const Selectable* next[] = {at->FindSelectableOnUp(), at->FindSelectableOnDown(),
                                        at->FindSelectableOnLeft(), at->FindSelectableOnRight()};
            for (int d = 0; d < 4; ++d)
                if (next[d] && !cameFrom.contains(next[d])) {
                    cameFrom[next[d]] = {at, d};
                    open.push_back(next[d]);
                }
        }
        ASSERT_NE(goal, nullptr) << aName << " cannot be reached from " << start->name();
        std::vector<int> path;
        // Steps are collected from the goal back to the start, so they come out reversed: down,
        // down, right is stored as 3, 1, 1 and replayed from the end as 1, 1, 3.
        for (const Selectable* at = goal; cameFrom[at].first; at = cameFrom[at].first)
            path.push_back(cameFrom[at].second);
        for (auto step = path.rbegin(); step != path.rend(); ++step) Move(*step);
        // The search trusts the navigation graph; this checks that the event system really moved
        // the selection the same way.
        ASSERT_EQ(Selected(), aName);
    }
    void ExpectEveryButtonReachable(const std::string& aScreen) {
        // Compares the buttons the screen offers with those the navigation graph leads to from the
        // current selection, so something on the screen has to be selected before the call.
        const std::set<std::string> reachable = Reachable();
        for (const std::string& button : ButtonsOf(aScreen))
            EXPECT_TRUE(reachable.contains(button)) << aScreen << ": " << button << " cannot be reached";
    }
};

TEST_P(MenuWalks, EveryScreenAndWindowIsReachedWithoutThePointer) {
    ASSERT_NO_FATAL_FAILURE(StartToMenuWithTheDailyReward());
    ASSERT_TRUE(Shown("DailyRewardsPanel")) << "the first day's prize waits";
    EXPECT_EQ(Selected(), "") << "nothing selected before a key is used";

    // The first key selects the window's claim button; the menu behind it takes no keys.
    Move(1);
    EXPECT_EQ(Selected(), "ClaimButton");
    ExpectEveryButtonReachable("DailyRewardsPanel");
    // The reverse of the check before it: whatever can be reached must belong to the window. Its
    // buttons sit at one of three levels, so each name is looked up at all three.
    for (const std::string& name : Reachable())
        EXPECT_TRUE(Interface()->transform().Find("DailyRewardsPanel")->Find(name) ||
                    Interface()->transform().Find("DailyRewardsPanel/Window")->Find(name) ||
                    Interface()->transform().Find("DailyRewardsPanel/Window/RewardPopUp")->Find(name))
            << name << " is behind the window";
    // Copied before the press, because claiming changes the global value.
    const int cash = GameData::cash;
    Submit();
    EXPECT_GT(GameData::cash, cash) << "the prize is claimed";
    Frames(2);
    EXPECT_EQ(Selected(), "OkButton") << "the prize's pop-up takes the selection";
    Submit();
    Frames(2);
    EXPECT_TRUE(Shown("DailyRewardsPanel")) << "the window stays for the player to close";
    EXPECT_EQ(Selected(), "DoneButton");
    Back();
    EXPECT_FALSE(Shown("DailyRewardsPanel")) << "back closes the window";
    Frames(2);
    EXPECT_EQ(Selected(), "PlayButton");
    ExpectEveryButtonReachable("MenuPanel");
    ExpectEveryButtonReachable("OptionsPanel");

    // Each sub-screen: opened by walking to its button, every button reached, closed by back.
    GameData::unlockedMissions = 2;
    // With two missions unlocked the play button opens mission select; with one it would lead on
    // towards play, as it does further down.
    const std::pair<const char*, const char*> screens[] = {
        {"ShopButton", "ShopPanel"},       {"AchievementsButton", "AchievementsPanel"},
        {"CreditsButton", "CreditsPanel"}, {"SettingsButton", "SettingsPanel"},
        {"HelpButton", "HelpPanel"},       {"PlayButton", "MissionSelectPanel"}};
    for (const auto& [button, screen] : screens) {
        SCOPED_TRACE(screen);
        ASSERT_NO_FATAL_FAILURE(WalkTo(button));
        Submit();
        // 84 frames: the 1.5 s delay of the panel, then time for mission select to lay out its
        // tiles.
        Seconds(2.8);  // the panel delay and the tiles
        ASSERT_TRUE(Shown(screen));
        EXPECT_FALSE(Selected().empty());
        ExpectEveryButtonReachable(screen);
        Back();
        Frames(2);
        EXPECT_TRUE(Shown("MenuPanel"));
        // Also the starting point of the next round's walk.
        EXPECT_EQ(Selected(), "PlayButton");
    }

    // Into play through the rewarded offer (declined by back), the pause screen and its quit
    // question.
    GameData::unlockedMissions = 1;
    // The play button is still selected from the last round, and with one mission unlocked it now
    // brings up the rewarded offer.
    Submit();
    Frames(2);
    ASSERT_TRUE(Shown("RewardedVideoPanel"));
    EXPECT_EQ(Selected(), "WatchVideoButton");
    ExpectEveryButtonReachable("RewardedVideoPanel");
    Back();
    EXPECT_FALSE(Shown("RewardedVideoPanel")) << "back declines the offer";
    Seconds(1.5);
    ASSERT_TRUE(Shown("GamePanel"));
    ThroughTheOpening();
    // Back() would not do here: on the pad it taps B, while the pause is opened with Start.
    if (GetParam() == Device::Keys) TapKey(platform::Key::Escape);
    else TapPad(static_cast<int>(GamepadButton::Start));
    ASSERT_TRUE(Shown("PausePanel"));
    Frames(2);
    EXPECT_EQ(Selected(), "PauseResumeButton");
    ExpectEveryButtonReachable("PausePanel");
    ExpectEveryButtonReachable("OptionsPanel");
    ASSERT_NO_FATAL_FAILURE(WalkTo("PauseQuitButton"));
    Submit();
    ASSERT_TRUE(Shown("ConfirmationPanel"));
    // The harmless answer is the one selected, so a second press of Return or A does not quit.
    EXPECT_EQ(Selected(), "ConfirmationNoButton");
    ExpectEveryButtonReachable("ConfirmationPanel");
    EXPECT_FALSE(Reachable().contains("PauseResumeButton")) << "the question keeps the keys to itself";
    Back();
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Selected(), "PauseResumeButton");
    Submit();
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Data::pause);
}

// Instantiating the suite covers its tests defined further down as well. The last argument names
// the variants Keys and Pad in place of index numbers.
INSTANTIATE_TEST_SUITE_P(Devices, MenuWalks, ::testing::Values(Device::Keys, Device::Pad),
                         [](const auto& aInfo) { return aInfo.param == Device::Keys ? "Keys" : "Pad"; });

}  // namespace

namespace {

// In play the same keys steer the hero, so a selected HUD button would be pressed by a jump.
TEST_P(MenuWalks, PlayKeepsNoButtonSelected) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    GameData::unlockedMissions = 1;
    Move(1);
    // The first key selects the play button and does not move past it, so the submit that follows
    // presses play.
    ASSERT_EQ(Selected(), "PlayButton");
    Submit();
    Frames(2);
    ASSERT_TRUE(Shown("RewardedVideoPanel"));
    Back();  // the offer declined
    Seconds(1.5);
    ASSERT_TRUE(Shown("GamePanel"));
    Move(0);  // walking
    EXPECT_EQ(Selected(), "") << "no HUD button is selected in play";
    // Return and A are the submit buttons too; with nothing selected the HUD has to stay as it
    // was.
    Submit();  // jumping
    EXPECT_TRUE(Shown("GamePanel"));
}

}  // namespace
