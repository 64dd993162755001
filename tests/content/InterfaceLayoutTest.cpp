// The interface layout as the Game and Loading scenes hold it: every element the code finds by name,
// with the components it reads, and screens that fit 16:9 and 4:3 windows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelContent.h"
#include "data/Data.h"
#include "localization/VLocalization.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchControlView.h"
#include "tweens/VTweenBlink.h"
#include "tweens/ValueTweens.h"

namespace {

using content::Child;
using content::Descendants;
using content::Path;
using content::Root;
using content::Search;
using platform::SceneObject;

// What an element must carry besides its RectTransform. The tables below pair names with these
// values, Has tests them and KindName words them for failure messages. Filled is stricter than
// Image, so a filled image passes as either, while Group asks for the RectTransform alone. A new
// value needs a case in both switches, or it would fail in Has and print as an empty name.
enum class Kind { Button, Text, Image, Filled, Group };

const char* KindName(Kind aKind) {
    switch (aKind) {
        case Kind::Button: return "Button";
        case Kind::Text: return "Text";
        case Kind::Image: return "Image";
        case Kind::Filled: return "filled Image";
        // A Group is reported as a RectTransform because that is the one component it is tested
        // for.
        case Kind::Group: return "RectTransform";
    }
    // Reached just for a value without a case above. The empty string keeps the function returning
    // something in that event.
    return "";
}

// Tests the RectTransform before looking at the kind, so an object with the right Button or Text
// but no RectTransform still fails. The component types beyond the one asked for do not matter: a
// button that also has an Image passes as both.
bool Has(const SceneObject& aObject, Kind aKind) {
    if (!aObject.GetComponent<platform::RectTransform>()) return false;
    switch (aKind) {
        case Kind::Button: return aObject.GetComponent<platform::Button>() != nullptr;
        case Kind::Text: return aObject.GetComponent<platform::Text>() != nullptr;
        case Kind::Image: return aObject.GetComponent<platform::Image>() != nullptr;
        // The pointer is tested before its type is read, so an element without an Image gives
        // false instead of a null access. An Image of another type than Filled gives false as
        // well.
        case Kind::Filled: {
            const auto* image = aObject.GetComponent<platform::Image>();
            return image && image->type == platform::Image::Type::Filled;
        }
        // The RectTransform was already required at the top, so nothing is left to test here.
        case Kind::Group: return true;
    }
    return false;
}

// The text of a label, or "(none)" when there is no such label.
std::string TextOf(const SceneObject* aObject) {
    // A null object is accepted, so a lookup by path can be passed straight in. A wrong path then
    // shows up as a failed comparison against "(none)", not as a crash, and stays distinct from a
    // label that exists but is empty.
    const auto* text = aObject ? aObject->GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : "(none)";
}

using Names = std::vector<std::pair<std::string, Kind>>;

// What each panel holds, found by name below the panel as the code finds it.
const std::map<std::string, Names>& PanelContents() {
    // Built once, on the first call, and handed out by reference. The same name may stand under
    // several panels, as EarnButton and HelpButton do, because a lookup starts at one panel. The
    // names are searched for below the panel at whatever depth, so an entry doesn't say where an
    // element sits: Fill is listed beside LoadingBar although it lies inside it.
    static const std::map<std::string, Names> contents = {
        {"PreloaderPanel",
         {{"LoadingBar", Kind::Image},
          {"Fill", Kind::Filled},
          {"Text", Kind::Text},
          {"FadeIn", Kind::Image},
          {"FadeOut", Kind::Image},
          {"BrandingButton", Kind::Button}}},
        {"SplashPanel", {{"SplashButton", Kind::Button}}},
        {"MenuPanel",
         {{"TitleWord", Kind::Text},
          {"TitleNumber", Kind::Text},
          {"TitleSubtitle", Kind::Text},
          {"SmallPrint", Kind::Text},
          {"PlayButton", Kind::Button},
          {"ShopButton", Kind::Button},
          {"AchievementsButton", Kind::Button},
          {"CreditsButton", Kind::Button},
          {"EarnButton", Kind::Button},
          {"MoreGamesButton", Kind::Button},
          {"QuitApplicationButton", Kind::Button},
          {"MenuSkipButton", Kind::Button},
          {"PrivacyButton", Kind::Button},
          {"BrandingButton", Kind::Button},
          {"HouseAd", Kind::Button},
          {"Cash", Kind::Image},
          {"CashText", Kind::Text}}},
        {"MissionSelectPanel",
         {{"MissionList", Kind::Group},
          {"MissionButtonTemplate", Kind::Button},
          {"MissionLockedButtonTemplate", Kind::Image},
          {"NextPageButton", Kind::Button},
          {"PreviousPageButton", Kind::Button},
          {"MissionSelectBackButton", Kind::Button}}},
        {"ShopPanel",
         {{"ShopItems", Kind::Group},
          {"ShopItemTemplate", Kind::Button},
          {"BuyButton", Kind::Button},
          {"BuyText", Kind::Text},
          {"InformationHeader", Kind::Text},
          {"InformationDescription", Kind::Text},
          {"CashValue", Kind::Text},
          {"ShopBackButton", Kind::Button}}},
        {"AchievementsPanel",
         {{"AchievementsOverview", Kind::Group},
          {"AchievementTemplate", Kind::Image},
          {"AchievementsBackButton", Kind::Button}}},
        {"CreditsPanel", {{"Version", Kind::Text}, {"CreditsBackButton", Kind::Button}}},
        {"SettingsPanel",
         {{"AudioSettings", Kind::Group},
          {"Graphics", Kind::Group},
          {"Controls", Kind::Group},
          {"SettingsWindow", Kind::Image},
          {"SettingsBackButton", Kind::Button},
          {"Music", Kind::Group},
          {"MusicVolume", Kind::Group},
          {"Sound", Kind::Group},
          {"SoundVolume", Kind::Group},
          {"Fullscreen", Kind::Group},
          {"FullscreenResolution", Kind::Group},
          {"EffectsQuality", Kind::Group},
          {"InvertMouse", Kind::Group},
          {"MouseSensitivity", Kind::Group}}},
        {"HelpPanel", {{"HelpBackButton", Kind::Button}}},
        {"EndGamePanel",
         {{"Background", Kind::Image},
          {"Header", Kind::Text},
          {"Content", Kind::Text},
          {"Comment", Kind::Text},
          {"EndGameBackButton", Kind::Button}}},
        {"GamePanel",
         {{"Controls", Kind::Group},
          {"Weapon", Kind::Button},
          {"WeaponIcon", Kind::Image},
          {"WeaponAmmo", Kind::Text},
          {"InfinityIcon", Kind::Image},
          {"Explosive", Kind::Button},
          {"ExplosiveIcon", Kind::Image},
          {"ExplosiveAmmo", Kind::Text},
          {"Crosshair", Kind::Image},
          {"Gadgets", Kind::Group},
          {"TimeFreeze", Kind::Image},
          {"Pigeon", Kind::Image},
          {"Magnet", Kind::Image},
          {"CashForKills", Kind::Image},
          {"RapidFire", Kind::Image},
          {"GetReady", Kind::Text},
          {"Go", Kind::Text},
          {"Mission", Kind::Image},
          {"Progress", Kind::Image},
          {"Score", Kind::Image},
          {"ScoreValue", Kind::Text},
          {"KillStreak", Kind::Group},
          {"KillStreakText", Kind::Text},
          {"Target", Kind::Image},
          {"TargetIcon", Kind::Image},
          {"TargetValue", Kind::Text},
          {"Player", Kind::Image},
          {"PlayerIcon", Kind::Image},
          {"Health", Kind::Image},
          {"BulletTime", Kind::Image},
          {"Hit", Kind::Image},
          {"Cash", Kind::Image},
          {"CashValue", Kind::Text},
          {"Message", Kind::Text},
          {"PickUps", Kind::Group},
          {"PickUpPopUp", Kind::Image},
          {"Vehicle", Kind::Group},
          {"VehicleEnter", Kind::Button},
          {"VehicleExit", Kind::Button},
          {"Time", Kind::Image},
          {"Value", Kind::Text},
          {"Minimap", Kind::Image},
          {"MobileButtons", Kind::Group},
          {"JoystickLeft", Kind::Image},
          {"JoystickRight", Kind::Image},
          {"JumpButton", Kind::Button},
          {"CrouchButton", Kind::Button},
          {"PrimaryFireButton", Kind::Button},
          {"SecondaryFireButton", Kind::Button},
          {"RopeFireButton", Kind::Button},
          {"DriftButton", Kind::Button},
          {"PauseButton", Kind::Button},
          {"TolvekTimeButton", Kind::Button},
          {"CycleWeaponButton", Kind::Button},
          {"LookArea", Kind::Image}}},
        {"PausePanel",
         {{"PauseResumeButton", Kind::Button},
          {"RetryPauseButton", Kind::Button},
          {"PauseQuitButton", Kind::Button},
          {"HelpButton", Kind::Button}}},
        {"OptionsPanel",
         {{"OptionsButtons", Kind::Group},
          {"SettingsButton", Kind::Button},
          {"AudioToggleButton", Kind::Button},
          {"FullscreenToggleButton", Kind::Button},
          {"EffectsQualityToggleButton", Kind::Button},
          {"LeaderboardsButton", Kind::Button},
          {"HelpButton", Kind::Button}}},
        {"ConfirmationPanel",
         {{"ConfirmationYesButton", Kind::Button}, {"ConfirmationNoButton", Kind::Button}}},
        {"GameOverPanel",
         {{"Background", Kind::Image},
          {"Filter", Kind::Image},
          {"Header", Kind::Text},
          {"Comment", Kind::Text},
          {"QuitButton", Kind::Button},
          {"RetryButton", Kind::Button}}},
        {"ResultsPanel",
         {{"Filter", Kind::Image},
          {"Header", Kind::Text},
          {"Comment", Kind::Text},
          {"CashValue", Kind::Text},
          {"Value", Kind::Text},
          {"ScoreValue", Kind::Text},
          {"Progress", Kind::Image},
          {"NewHighscore", Kind::Text},
          {"QuitButton", Kind::Button},
          {"ContinueButton", Kind::Button},
          {"SubmitButton", Kind::Button},
          {"EarnButton", Kind::Button},
          {"RateButton", Kind::Button},
          {"EndGameButton", Kind::Button},
          {"DoubleReward", Kind::Button},
          {"RewardText", Kind::Text}}},
        {"FadePanel",
         {{"FadeInMenu", Kind::Image},
          {"FadeOutMenu", Kind::Image},
          {"FadeInBack", Kind::Image},
          {"FadeInGame", Kind::Image},
          {"FadeOutGame", Kind::Image},
          {"FadeWhiteFlash", Kind::Image},
          {"FadeWhiteShort", Kind::Image}}},
        {"AchievementPanel", {{"Achievement", Kind::Image}}},
        {"OverlayPanel", {{"BarsIn", Kind::Group}, {"BarsOut", Kind::Group}}},
        {"TutorialPanel", {{"GotItButton", Kind::Button}, {"Title", Kind::Text}, {"Steps", Kind::Group}}},
        {"DailyRewardsPanel",
         {{"ClaimButton", Kind::Button},
          {"CloseButton", Kind::Button},
          {"Days", Kind::Group},
          {"DailyRewardTemplate", Kind::Image}}},
        {"RewardedVideoPanel",
         {{"TitleText", Kind::Text},
          {"ItemImage", Kind::Group},
          {"WatchVideoButton", Kind::Button},
          {"NotWatchVideoButton", Kind::Button}}},
        {"RateDialog",
         {{"RateButton", Kind::Button}, {"LaterButton", Kind::Button}, {"NeverButton", Kind::Button}}},
        {"RewardedVideoEarnPanel", {{"EarnButton", Kind::Button}}},
        {"House Interstitial Ad",
         {{"HouseAd", Kind::Button}, {"HouseAdText", Kind::Text}, {"CloseButton", Kind::Button}}},
    };
    return contents;
}

// Children the code finds directly below an element (tiles, pop-ups, rows of objectives).
const std::vector<std::pair<std::string, Names>>& ElementChildren() {
    // Shared by the open and the locked mission template, so both must hold the same nine children
    // even though just the open one is a button.
    static const Names tile = {
        {"Number", Kind::Text},  {"Header", Kind::Text}, {"Description", Kind::Text},
        {"Target", Kind::Image}, {"New", Kind::Image},   {"Check", Kind::Image},
        {"Trophy", Kind::Image}, {"Timer", Kind::Image}, {"HiddenPackage", Kind::Image}};
    // One row of the objectives: its text, its icon and the circle.
    static const Names objective = {{"Text", Kind::Text}, {"Icon", Kind::Image}, {"Circle", Kind::Image}};
    // The rows themselves are bare groups here. What they hold is checked through separate entries
    // whose paths go one level deeper.
    static const Names objectives = {
        {"TargetTime", Kind::Group}, {"TargetScore", Kind::Group}, {"HiddenPackage", Kind::Group}};
    static const Names bars = {{"Top", Kind::Image}, {"Bottom", Kind::Image}};
    // The first part is a path from the interface root and the second the names expected directly
    // under its end. A vector keeps the entries in written order, so a parent such as
    // GamePanel/Progress is checked before its rows. In the results just the HiddenPackage row is
    // checked for its own children.
    static const std::vector<std::pair<std::string, Names>> children = {
        {"MissionSelectPanel/MissionButtonTemplate", tile},
        {"MissionSelectPanel/MissionLockedButtonTemplate", tile},
        {"ShopPanel/ShopItemTemplate",
         {{"Check", Kind::Image}, {"New", Kind::Image}, {"Selector", Kind::Image}}},
        {"AchievementsPanel/AchievementTemplate",
         {{"Header", Kind::Text},
          {"Description", Kind::Text},
          {"Progress", Kind::Text},
          {"Icon", Kind::Image}}},
        {"AchievementPanel/Achievement",
         {{"Header", Kind::Text},
          {"Description", Kind::Text},
          {"Progress", Kind::Text},
          {"Icon", Kind::Image}}},
        {"GamePanel/PickUps/PickUpPopUp",
         {{"Icon", Kind::Image}, {"Header", Kind::Text}, {"Description", Kind::Text}}},
        {"GamePanel/Mission", {{"Header", Kind::Text}, {"Description", Kind::Text}}},
        {"GamePanel/Health", {{"BarFill", Kind::Filled}}},
        {"GamePanel/BulletTime", {{"BarFill", Kind::Filled}}},
        {"GamePanel/Progress", objectives},
        {"GamePanel/Progress/TargetTime", objective},
        {"GamePanel/Progress/TargetScore", objective},
        {"GamePanel/Progress/HiddenPackage", objective},
        {"ResultsPanel/Progress", objectives},
        {"ResultsPanel/Progress/HiddenPackage", objective},
        {"ResultsPanel/DoubleReward", {{"Background", Kind::Image}}},
        {"OptionsPanel/OptionsButtons/AudioToggleButton", {{"Icon", Kind::Image}}},
        {"OverlayPanel/BarsIn", bars},
        {"OverlayPanel/BarsOut", bars},
    };
    return children;
}

// Every settings choice (a button with a "Label" text), by group.
std::vector<std::string> SettingsButtons() {
    // The choices whose names follow no number. The numbered ones are appended below, which gives
    // 11 + 33 + 6 = 50 names in all.
    std::vector<std::string> names = {"MusicOnButton",
                                      "MusicOffButton",
                                      "SoundOnButton",
                                      "SoundOffButton",
                                      "FullscreenOnButton",
                                      "FullscreenOffButton",
                                      "EffectsQualityLowButton",
                                      "EffectsQualityMediumButton",
                                      "EffectsQualityHighButton",
                                      "InvertMouseOnButton",
                                      "InvertMouseOffButton"};
    // Both ends count, so the three groups get eleven steps each, from MusicVolume0Button to
    // MouseSensitivity10Button, 33 names together.
    for (int k = 0; k <= 10; ++k)
        for (const char* group : {"MusicVolume", "SoundVolume", "MouseSensitivity"})
            names.push_back(group + std::to_string(k) + "Button");
    // Six resolution choices, numbered 0 to 5.
    for (int k = 0; k <= 5; ++k) names.push_back("FullscreenResolution" + std::to_string(k) + "Button");
    return names;
}

// Loads the Game scene afresh for each test and strips the scripts that would move or resize the
// screens, so the tests can show and measure panels themselves. The tests change active flags,
// texts and the window size freely, since the next one starts again from SetUp and TearDown puts
// the screen back.
class InterfaceLayout : public content::LevelFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because the scene is loaded through it and the root is
        // looked up in its world.
        content::LevelFixture::SetUp();
        LoadScene("Game");
        interface = Root(world, "Interface");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the pointer without checking it again.
        ASSERT_TRUE(interface);
        // The layout as authored: the controller and the panels (which move between screens and
        // fill them) are left out once the controller has set the interface up.
        for (SceneObject* object : interface->Subtree())
            for (platform::Component* component : object->components())
                if (kControllers.contains(component->TypeName())) platform::DestroyImmediate(component);
    }
    // Component type names, not object names. MenuPanel is in the list as a script, while the
    // object called MenuPanel stays in the scene and is looked up by the tests. A script that is
    // renamed or added has to be entered here too, or it stays on its object during the checks.
    static inline const std::set<std::string> kControllers = {
        "InterfaceScript", "MenuPanel",    "MissionSelectPanel",
        "SettingsPanel",   "OptionsPanel", "OverlayPanel",
        "ShopPanel",       "Tutorial",     "AchievementsOverviewPanel"};
    // Undoes the window size that the fitting test sets through static calls, which would
    // otherwise carry over into later tests. The base fixture is torn down last, in the reverse
    // order of SetUp.
    void TearDown() override {
        platform::Screen::Reset();
        content::LevelFixture::TearDown();
    }
    // The root object called Interface in the Game scene, looked up again in SetUp. The test that
    // loads the Loading scene works from that scene's own root instead.
    SceneObject* interface = nullptr;
};

// Checks a list of names below one parent. With aDirect a name counts just as an immediate child,
// otherwise it may lie deeper. aWhere only labels the messages. The failures are not fatal, so one
// run reports all the missing and mistyped elements of a panel. Callers make sure that aParent was
// found before they call.
void ExpectNames(const SceneObject* aParent, const std::string& aWhere, const Names& aNames, bool aDirect) {
    for (const auto& [name, kind] : aNames) {
        const SceneObject* found = aDirect ? Child(aParent, name) : Search(aParent, name);
        // A missing element and one with the wrong component get different messages. The split
        // also keeps Has, which takes a reference, from being given a null pointer.
        if (!found) {
            ADD_FAILURE() << aWhere << " has no " << name;
        } else {
            EXPECT_TRUE(Has(*found, kind)) << aWhere << ": " << name << " is not a " << KindName(kind);
        }
    }
}

// Compares the height the text asks for with the height of its box, so text that wraps onto too
// many lines is what fails. The layout has to be up to date, which is why callers run
// ForceUpdateCanvases first.
void ExpectTextFits(const SceneObject& aObject, const std::string& aWhere) {
    const auto* text = aObject.GetComponent<platform::Text>();
    const auto* rect = aObject.GetComponent<platform::RectTransform>();
    // Objects without a text, without a rectangle or with an empty text pass silently, so callers
    // can hand in whatever they come across while walking a panel.
    if (!text || !rect || text->text().empty()) return;
    // One unit of tolerance absorbs rounding: in a box 40 high, a text of 41 passes and one of
    // 41.5 fails.
    EXPECT_LE(text->preferredHeight(), rect->rect().height + 1.0f)
        << aWhere << ": the text of " << aObject.name() << " does not fit (\"" << text->text() << "\")";
}

}  // namespace

TEST_F(InterfaceLayout, TheRootIsACanvasWithTheEventSystemAndEveryPanel) {
    EXPECT_TRUE(interface->GetComponent<platform::Canvas>());
    const SceneObject* events = Child(interface, "EventSystem");
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->GetComponent<platform::EventSystem>());
    for (const auto& [panel, names] : PanelContents()) {
        // Panels must be immediate children of the root, while their contents may lie deeper. A
        // missing panel is reported and skipped, so the rest are still checked.
        const SceneObject* object = Child(interface, panel);
        if (!object) {
            ADD_FAILURE() << "the interface has no panel " << panel;
            continue;
        }
        ExpectNames(object, panel, names, false);
    }
    // Screens start hidden (the controller shows them); the holders of fades, pop-ups and bars stay
    // shown, with each of their children hidden until it plays.
    for (const char* panel :
         {"MenuPanel", "GamePanel", "ResultsPanel", "SettingsPanel", "House Interstitial Ad"}) {
        const SceneObject* screen = Child(interface, panel);
        // The object's own flag is read, not the state of its parents. A panel that is missing
        // fails here as well.
        EXPECT_TRUE(screen && !screen->activeSelf()) << panel;
    }
    for (const char* name : {"FadePanel", "AchievementPanel", "OverlayPanel"}) {
        const SceneObject* holder = Child(interface, name);
        // Fatal, because the holder is dereferenced in the lines that follow.
        ASSERT_TRUE(holder) << name;
        EXPECT_TRUE(holder->activeSelf()) << name;
        for (const SceneObject* child : holder->children())
            EXPECT_FALSE(child->activeSelf()) << name << "/" << child->name();
    }
    // The sticks and the look area are controls of the touch layer.
    for (const char* stick : {"JoystickLeft", "JoystickRight"}) {
        const SceneObject* object = Search(interface, stick);
        EXPECT_TRUE(object && object->GetComponent<platform::TouchControlView>()) << stick;
    }
    const SceneObject* look = Search(interface, "LookArea");
    const auto* lookView = look ? look->GetComponent<platform::TouchControlView>() : nullptr;
    // Has to stop the test here, as the kind is read from the pointer next. The null covers both a
    // missing LookArea and one without the view.
    ASSERT_NE(lookView, nullptr);
    EXPECT_EQ(lookView->kind, platform::TouchControlView::Kind::LookArea);
    const SceneObject* popUp = Search(interface, "PickUpPopUp");
    EXPECT_TRUE(popUp && popUp->tag() == "PickUpDynamic");
    // This text is in place because the scene was loaded with its controller, which SetUp removes
    // only afterwards.
    EXPECT_EQ(TextOf(Path(interface, "CreditsPanel/Version")), "Version: " + Data::versionNumber)
        << "the controller writes the version into the credits";
}

// What the interface replays by enabling tweens (fades, the medal pop-up, the cinematic bars, the
// end-game comment) and what the HUD restarts, with the joysticks' knobs.
TEST_F(InterfaceLayout, TweensSitWhereTheCodeRestartsThemAndPlayThere) {
    // Returns an empty list for a null object, so a wrong path fails the count that is expected
    // instead of crashing.
    const auto tweens = [](const SceneObject* aObject) {
        return aObject ? aObject->GetComponents<VTweener>() : std::vector<VTweener*>();
    };
    const SceneObject* fades = Child(interface, "FadePanel");
    ASSERT_TRUE(fades);
    for (const SceneObject* fade : fades->children())
        EXPECT_EQ(tweens(fade).size(), 1u) << "the fade " << fade->name() << " needs its one tween";
    // Counts are exact where the number of tweens matters. For most of the HUD elements further
    // down it is enough that there is at least one.
    EXPECT_EQ(tweens(Path(interface, "AchievementPanel/Achievement")).size(), 2u);
    for (const char* bar : {"OverlayPanel/BarsIn/Top", "OverlayPanel/BarsIn/Bottom",
                            "OverlayPanel/BarsOut/Top", "OverlayPanel/BarsOut/Bottom"})
        EXPECT_EQ(tweens(Path(interface, bar)).size(), 1u) << bar;
    const SceneObject* comment = Path(interface, "EndGamePanel/Comment");
    EXPECT_TRUE(comment && comment->GetComponent<VTweenAlpha>());
    // Paths below GamePanel. An entry with a slash reaches a child, so the icon of the health bar
    // needs a tween of its own.
    for (const char* hud :
         {"Weapon", "Explosive", "Gadgets", "Score", "Target", "Cash", "Crosshair", "KillStreak",
          "Health/Icon", "BulletTime/Icon", "PickUps/PickUpPopUp", "PickUps/PickUpPopUp/Icon"})
        EXPECT_FALSE(tweens(Path(interface, (std::string("GamePanel/") + hud).c_str())).empty()) << hud;
    EXPECT_EQ(tweens(Path(interface, "GamePanel/KillStreak")).size(), 2u) << "scale and opacity";
    EXPECT_EQ(tweens(Path(interface, "GamePanel/Crosshair")).size(), 2u) << "scale and opacity";

    // A fade in: shown, its tween restarted by enabling it, it clears within its duration.
    SceneObject* fadeIn = Child(fades, "FadeInMenu");
    // The fades start hidden, so the object has to be shown before its tween can play.
    fadeIn->SetActive(true);
    VTweener& tween = *tweens(fadeIn).front();
    // Switching off first makes the next line a real change from disabled to enabled, whatever
    // state the tween was in. Enabling one that is already on would change nothing and so restart
    // nothing.
    tween.SetEnabled(false);
    tween.SetEnabled(true);
    // Read before a frame has run: the fade must begin fully opaque at once.
    EXPECT_FLOAT_EQ(fadeIn->GetComponent<platform::Image>()->alpha(), 1.0f);
    // The cast drops the fraction, and the two extra frames make up for it. A duration of 0.33 s
    // gives 19.8, cut to 19, plus 2 is 21 frames or 0.35 s, just past the end.
    const int frames = static_cast<int>(tween.duration * 60.0f) + 2;
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(fadeIn->GetComponent<platform::Image>()->alpha(), 0.0f);
    EXPECT_FALSE(tween.enabled()) << "done, ready to be enabled again";

    // The bars grow in when every tween below them is enabled.
    SceneObject* barsIn = Path(interface, "OverlayPanel/BarsIn");
    barsIn->SetActive(true);
    // Goes through all the tweens under BarsIn, so the top and bottom bars restart together, by
    // the same off and on step as the fade.
    for (VTweener* bar : barsIn->GetComponentsInChildren<VTweener>(true)) {
        bar->SetEnabled(false);
        bar->SetEnabled(true);
    }
    // Sixty frames are one second of play, by which time the bar must have reached its full
    // height.
    for (int i = 0; i < 60; ++i) loop.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Path(barsIn, "Top")->GetComponent<platform::RectTransform>()->height(), 90.0f);

    for (const char* stick : {"JoystickLeft", "JoystickRight"}) {
        const SceneObject* object = Search(interface, stick);
        const auto* view = object ? object->GetComponent<platform::TouchControlView>() : nullptr;
        ASSERT_TRUE(view) << stick;
        // Compares the pointers themselves: a stick whose knob refers to the other stick's knob
        // would fail, even though both have one.
        EXPECT_EQ(view->knob.Get(), Child(object, "Knob")->GetComponent<platform::RectTransform>()) << stick;
    }
}

TEST_F(InterfaceLayout, LabelsFollowTheLanguage) {
    // A screen's labels read their texts when it is first shown, and again on every change.
    const SceneObject* play = Path(interface, "MenuPanel/Buttons/PlayButton/Label");
    ASSERT_TRUE(play);
    // Set while the menu is still hidden, so the German text proves that a label reads its
    // language when first shown. The later switch to English happens with the menu on screen and
    // proves the update of a label already visible.
    VLocalization::SetLanguage("German");
    Child(interface, "MenuPanel")->SetActive(true);
    EXPECT_EQ(TextOf(play), "Spielen");
    EXPECT_EQ(TextOf(Path(interface, "MenuPanel/Buttons/ShopButton/Label")), "Laden");
    VLocalization::SetLanguage("English (US)");
    EXPECT_EQ(TextOf(play), "Play");
}

TEST_F(InterfaceLayout, TilesPopUpsAndObjectivesHoldTheChildrenTheCodeReads) {
    for (const auto& [path, names] : ElementChildren()) {
        const SceneObject* element = Path(interface, path);
        if (!element) {
            ADD_FAILURE() << "the interface has no " << path;
            continue;
        }
        // The last argument asks for immediate children, so a name that only exists deeper inside
        // the tile counts as missing.
        ExpectNames(element, path, names, true);
    }
    // A locked tile takes no clicks of its own. Lists the panels fill start empty, their templates hidden.
    EXPECT_FALSE(
        Path(interface, "MissionSelectPanel/MissionLockedButtonTemplate")->GetComponent<platform::Button>());
    for (const char* list : {"MissionSelectPanel/MissionList", "ShopPanel/ShopItems",
                             "AchievementsPanel/AchievementsOverview", "DailyRewardsPanel/Window/Days"}) {
        const SceneObject* container = Path(interface, list);
        // A list that is missing fails too. Leftover sample tiles in the layout would stand beside
        // the copies the panel adds.
        EXPECT_TRUE(container && container->children().empty()) << list;
    }
    for (const char* tile :
         {"MissionSelectPanel/MissionButtonTemplate", "ShopPanel/ShopItemTemplate",
          "AchievementsPanel/AchievementTemplate", "DailyRewardsPanel/Window/DailyRewardTemplate"}) {
        const SceneObject* object = Path(interface, tile);
        // The template must exist but be hidden, so that only its copies are seen.
        EXPECT_TRUE(object && !object->activeSelf()) << tile;
    }
}

// The texts the panels write into copies of their tiles fit the tiles.
TEST_F(InterfaceLayout, TileTextsOfEveryMedalAndMissionFit) {
    // Both languages: a key's German text is checked under the key "German/" + key.
    std::map<std::string, std::string> texts;
    // Reads both language files into one map. The prefix keeps them apart: Mission1HeaderText is
    // the English entry and German/Mission1HeaderText the German one.
    for (const char* language : {"English (US)", "German"}) {
        const std::string prefix = std::string(language) == "German" ? "German/" : "";
        std::ifstream in(platform::Resources::FindAssetsDirectory() / "Localization" /
                         (std::string(language) + ".txt"));
        for (std::string line; std::getline(in, line);) {
            // Splits at the first separator, so a later " = " stays part of the text: "A = B = C"
            // gives the key A and the text "B = C".
            const std::size_t equals = line.find(" = ");
            // Lines without a separator, such as blank ones, hold no entry.
            if (equals == std::string::npos) continue;
            std::string text = line.substr(equals + 3);
            // The file spells a line break as a backslash followed by an n. Those two characters
            // become one real line break, which matters here because it adds to the height being
            // measured.
            for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
                text.replace(at, 2, "\n");
            // A key that occurs twice in a file keeps its first text, since emplace does not
            // overwrite.
            texts.emplace(prefix + line.substr(0, equals), text);
        }
    }
    // A stream on a file that cannot be opened just yields no lines. Without this the cause would
    // show up only as a long row of missing keys. If a single file is absent, the key check in the
    // helper below reports it.
    ASSERT_FALSE(texts.empty());
    // Writes one text into a label of the template itself and measures it there. The fatal checks
    // inside leave only this helper, not the test, so after a missing key the remaining texts are
    // still tried.
    const auto fill = [&](const char* aTemplate, const std::string& aLabel, const std::string& aKey) {
        SceneObject* tile = Path(interface, aTemplate);
        ASSERT_TRUE(tile);
        // Climbs from the tile to the root and shows every object on the way, because a shown tile
        // under a hidden panel is still inactive. The walk ends at the object without a parent.
        for (SceneObject* panel = tile; panel;
             panel = panel->transform().parent() ? &panel->transform().parent()->sceneObject() : nullptr)
            panel->SetActive(true);
        SceneObject* label = Child(tile, aLabel);
        ASSERT_TRUE(label && label->GetComponent<platform::Text>()) << aTemplate << "/" << aLabel;
        // Must come before the lookup by index, which would insert an empty text for an unknown
        // key. ExpectTextFits lets empty texts pass, so a missing translation would go unnoticed.
        ASSERT_TRUE(texts.count(aKey)) << aKey;
        label->GetComponent<platform::Text>()->SetText(texts[aKey]);
        // Lays the tile out again with the new text before its height is compared.
        platform::Canvas::ForceUpdateCanvases();
        ExpectTextFits(*label, std::string(aTemplate) + " with " + aKey);
    };
    // Ten achievements with two English texts each, so 20 checks.
    for (int k = 1; k <= 10; ++k) {
        fill("AchievementsPanel/AchievementTemplate", "Header",
             "Achievement" + std::to_string(k) + "HeaderText");
        fill("AchievementsPanel/AchievementTemplate", "Description",
             "Achievement" + std::to_string(k) + "DescriptionText");
    }
    // Thirty missions with three checks each: the English header, and the description in English
    // and in German.
    for (int k = 1; k <= 30; ++k) {
        fill("MissionSelectPanel/MissionButtonTemplate", "Header",
             "Mission" + std::to_string(k) + "HeaderText");
        for (const std::string prefix : {"", "German/"})
            fill("MissionSelectPanel/MissionButtonTemplate", "Description",
                 prefix + "Mission" + std::to_string(k) + "DescriptionText");
    }
    fill("MissionSelectPanel/MissionLockedButtonTemplate", "Description", "MissionLockedDescriptionText");
}

TEST_F(InterfaceLayout, EverySettingsChoiceIsAButtonWithALabel) {
    const SceneObject* settings = Child(interface, "SettingsPanel");
    // Runs through all 50 names. A missing button or label ends the test at once, as both are
    // dereferenced right after.
    for (const std::string& name : SettingsButtons()) {
        const SceneObject* button = Search(settings, name);
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(button->GetComponent<platform::Button>()) << name;
        const SceneObject* label = Child(button, "Label");
        ASSERT_TRUE(label && label->GetComponent<platform::Text>()) << name;
    }
    // Steps read their number.
    EXPECT_EQ(TextOf(Path(Search(settings, "MouseSensitivity7Button"), "Label")), "7");
}

TEST_F(InterfaceLayout, TheLoadingSceneHasItsPreloaderOnACanvas) {
    // The Loading scene has a root of its own, so the checks from here on start at Loader and
    // leave the fixture's interface pointer alone.
    LoadScene("Loading");
    const SceneObject* loader = Root(world, "Loader");
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->GetComponent<platform::Canvas>());
    const SceneObject* panel = Child(loader, "PreloaderPanel");
    ASSERT_TRUE(panel);
    // Uses the same list as the preloader panel of the Game scene, so an element added there is
    // expected in both scenes.
    ExpectNames(panel, "Loading/PreloaderPanel", PanelContents().at("PreloaderPanel"), false);
    // The name search above accepts any depth. This pins Fill and Text to their place directly
    // under LoadingBar.
    EXPECT_TRUE(Path(panel, "LoadingBar/Fill") && Path(panel, "LoadingBar/Text"));
}

// Each screen shown alone (as the controller shows it, with the options strip where it belongs),
// laid out at a 16:9 and a 4:3 window: every shown element lies on the screen, no two shown
// buttons of a screen overlap, and every text fits its box.
TEST_F(InterfaceLayout, EveryScreenFitsWideAndSquareWindows) {
    std::vector<SceneObject*> panels;
    // Takes all the children of the root but the event system, which is no screen. Panels added to
    // the layout later are therefore measured without being listed here.
    for (SceneObject* child : interface->children())
        if (child->name() != "EventSystem") panels.push_back(child);
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 720}, {1024, 768}}) {
        platform::Screen::SetResolution(width, height, false);
        for (SceneObject* panel : panels) {
            // Hides all the panels, the current one included, and then shows that one, so nothing
            // left over from the previous round is shown with it.
            for (SceneObject* other : panels) other->SetActive(false);
            panel->SetActive(true);
            // The window size and the active flags have just changed, so the rectangles are
            // computed anew before they are read.
            platform::Canvas::ForceUpdateCanvases();
            const std::string where =
                panel->name() + " at " + std::to_string(width) + "x" + std::to_string(height);
            std::vector<std::pair<const SceneObject*, platform::Rect>> buttons;
            for (const SceneObject* object : Descendants(panel)) {
                // Looks at the parents too, so an element under a hidden group is left out
                // although its own flag is on.
                if (!object->activeInHierarchy()) continue;
                const auto* rect = object->GetComponent<platform::RectTransform>();
                ASSERT_TRUE(rect) << where << ": " << object->name() << " has no RectTransform";
                const platform::Rect box = rect->screenRect();
                // At 1280 x 720 a box may reach from -6 to 1286 across and from -6 to 726 down.
                const float slack = 6.0f;  // outlines and selection frames may stand out a little
                EXPECT_TRUE(box.x >= -slack && box.y >= -slack && box.xMax() <= width + slack &&
                            box.yMax() <= height + slack)
                    << where << ": " << object->name() << " lies off the screen (" << box.x << ", " << box.y
                    << ", " << box.width << " x " << box.height << ")";
                if (object->GetComponent<platform::Button>()) {
                    // Compares the button with those found before it, so a pair is looked at once.
                    for (const auto& [before, beforeBox] : buttons) {
                        const platform::Rect overlap = platform::Rect::Intersection(beforeBox, box);
                        // A button placed inside an earlier one is meant to lie on top of it and
                        // does not count as an overlap.
                        const bool nested = object->transform().IsChildOf(before->transform());
                        // A button as wide as the window, 1279 or more at 1280, acts as a backdrop
                        // for the others, so pairs with one are exempt whichever of the two came
                        // first.
                        const bool covering = beforeBox.width >= width - 1 || box.width >= width - 1;
                        // The shared area must be over one unit both across and down to count.
                        // Buttons 100 wide at x 0 and x 99 share one unit and pass; at x 98 they
                        // share two and fail if they also meet vertically.
                        EXPECT_FALSE(!nested && !covering && overlap.width > 1 && overlap.height > 1)
                            << where << ": the buttons " << before->name() << " and " << object->name()
                            << " overlap";
                    }
                    // Added after the comparison, so a button is not compared with itself.
                    buttons.emplace_back(object, box);
                }
                ExpectTextFits(*object, where);
            }
            // The tile templates the panel copies, shown one at a time.
            for (SceneObject* tile : Descendants(panel)) {
                // Templates that are already shown were measured in the loop above. The hidden
                // ones were skipped there and get their turn here, for their texts alone.
                if (tile->name().find("Template") == std::string::npos || tile->activeSelf()) continue;
                tile->SetActive(true);
                platform::Canvas::ForceUpdateCanvases();
                for (const SceneObject* object : Descendants(tile))
                    if (object->activeInHierarchy()) ExpectTextFits(*object, where + ", " + tile->name());
                // Hidden again before the next one, so templates are laid out singly and the
                // second window size finds them as the first did.
                tile->SetActive(false);
            }
        }
    }
}
