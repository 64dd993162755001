// The shipped menus, played headless from the start-up: every screen change by its button, pause
// and resume, the quit question, the medal pop-ups, a cinematic shot, mission select's locks and
// settings that outlive a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "ambient/Options.h"
#include "app/InterfaceScript.h"
#include "app/LevelScript.h"
#include "app/TriggerInterface.h"
#include "audio/AudioManager.h"
#include "cameras/CameraData.h"
#include "cameras/CameraManager.h"
#include "content/MenusFixture.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/SettingsPanel.h"

namespace {

using content::MenusFixture;
using platform::SceneObject;

// Helpers for the way into play and the pause. Their assertions end just the helper, so a test
// goes on after a failed one unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
class Menus : public MenusFixture {
protected:
    // The path starts at the interface root. A missing object or one without a text gives an empty
    // string, just as an empty text does.
    std::string Text(const std::string& aPath) const {
        platform::Transform* found = Interface()->transform().Find(aPath);
        const auto* text = found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // Play through the play button (one mission unlocked: the rewarded offer, declined, and into
    // the city).
    void StartPlay() {
        // More than one unlocked mission would open mission select in place of the offer, and
        // DeclineOffer would fail.
        GameData::unlockedMissions = 1;
        Click("PlayButton");
        DeclineOffer();
        // 45 frames for the delay between the declined offer and the start of play.
        Seconds(1.5);
        ASSERT_TRUE(Shown("GamePanel"));
        ASSERT_EQ(Data::scene, "Level");
        ThroughTheOpening();
    }
    // The item-for-a-video offer on the way into play, declined (on a continue the panel stays
    // until the scene is loaded again).
    void DeclineOffer(bool aContinue = false) {
        ASSERT_TRUE(Shown("RewardedVideoPanel")) << "the item-for-a-video offer on the way in";
        Click("NotWatchVideoButton");
        // The flag is the state expected after the click: true means that the panel is still up.
        EXPECT_EQ(Shown("RewardedVideoPanel"), aContinue);
    }
    void Pause() {
        TapKey(platform::Key::Letter('p'));
        ASSERT_TRUE(Data::pause);
        ASSERT_TRUE(Shown("PausePanel"));
    }
};

// The screens and their buttons as one table: from where, the button, the screen it opens (after
// the menu's 1.5 s panel delay), then the back button and the screen it returns to.
TEST_F(Menus, EveryScreenOpensByItsButtonAndClosesByItsBackButton) {
    // The rows for the pause come last on purpose: the first of them starts play and pauses, the
    // others go on from that pause, and nothing in the loop leads back to the menu. Mission select
    // needs two unlocked missions, while the rest work with one.
    const struct Case {
        bool inPause;
        int unlocked;
        const char* button;
        const char* opens;
        const char* back;
        const char* returnsTo;
        const char* selectedAfterBack;
    } cases[] = {
        {false, 2, "PlayButton", "MissionSelectPanel", "MissionSelectBackButton", "MenuPanel", "PlayButton"},
        {false, 1, "ShopButton", "ShopPanel", "ShopBackButton", "MenuPanel", "PlayButton"},
        {false, 1, "AchievementsButton", "AchievementsPanel", "AchievementsBackButton", "MenuPanel",
         "PlayButton"},
        {false, 1, "CreditsButton", "CreditsPanel", "CreditsBackButton", "MenuPanel", "PlayButton"},
        {false, 1, "SettingsButton", "SettingsPanel", "SettingsBackButton", "MenuPanel", "PlayButton"},
        {false, 1, "HelpButton", "HelpPanel", "HelpBackButton", "MenuPanel", "PlayButton"},
        {true, 1, "SettingsButton", "SettingsPanel", "SettingsBackButton", "PausePanel", "PauseResumeButton"},
        {true, 1, "HelpButton", "HelpPanel", "HelpBackButton", "PausePanel", "PauseResumeButton"},
        {true, 1, "PauseQuitButton", "ConfirmationPanel", "ConfirmationNoButton", "PausePanel",
         "PauseResumeButton"},
    };
    StartToMenu();
    Data::controllerUseDetected = true;  // a pad: every screen selects a button
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.inPause ? " in pause" : " in the menu"));
        // True for the first pause row alone; after it the game stays paused.
        if (c.inPause && !Data::pause) {
            StartPlay();
            Pause();
        }
        GameData::unlockedMissions = c.unlocked;
        // The menu's buttons are called directly, so no frame passes before the checks that the
        // menu is gone and the panel not yet there. The pause's buttons are pressed with the
        // pointer.
        if (c.inPause) ASSERT_NO_FATAL_FAILURE(Click(c.button));
        else Controller().OnButton(c.button);
        if (!c.inPause) {
            EXPECT_FALSE(Shown("MenuPanel"));
            EXPECT_FALSE(Shown(c.opens)) << "the panel opens after its delay";
            // 48 frames, just past the 1.5 s delay.
            Seconds(1.6);
        } else {
            Seconds(1.6);  // in pause the time scale is 0: the panel opens in the next frame
        }
        EXPECT_TRUE(Shown(c.opens));
        EXPECT_FALSE(Shown(c.returnsTo));
        // Set again because a click with the pointer counts as use of the mouse, after which no
        // button is selected on return.
        Data::controllerUseDetected = true;
        Controller().OnButton(c.back);
        Frames(2);
        EXPECT_TRUE(Shown(c.returnsTo));
        EXPECT_FALSE(Shown(c.opens));
        EXPECT_EQ(Selected(), c.selectedAfterBack);
        EXPECT_EQ(Shown("OptionsPanel"), true) << "the options strip comes back with the menu and the pause";
    }
    EXPECT_TRUE(Data::pause) << "the sub-screens of the pause keep the game paused";

    // Yes to the quit question leaves to the menu through a reload of the game scene.
    Controller().OnButton("PauseQuitButton");
    Frames(1);
    ASSERT_TRUE(Shown("ConfirmationPanel"));
    // A Ref turns false once its object is destroyed, so it shows later whether the old controller
    // went away with its scene. A plain pointer could not tell.
    const platform::Ref<InterfaceScript> before = &Controller();
    Click("ConfirmationYesButton");
    Seconds(1.5);
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_FALSE(Data::pause);
    EXPECT_EQ(Data::scene, "Menu");
    Seconds(1.0);
    EXPECT_TRUE(Shown("MenuPanel"));
    // The pause had set the scale to 0; leaving through the quit question has to undo that as
    // well.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(Menus, PlayWithOneMissionGoesStraightIntoTheCityAndBackToTheMenuOnQuit) {
    // Starts before the start-up, since the line about the splash is logged on the way to the
    // menu.
    platform::LogCapture log;
    StartToMenu();
    Click("PlayButton");
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_FALSE(Shown("MissionSelectPanel")) << "one mission: no choice to make";
    DeclineOffer();
    Seconds(1.5);
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_EQ(Data::scene, "Level");
    ASSERT_TRUE(Scripts::levelScript);
    EXPECT_TRUE(Scripts::levelScript->acceptUserInput) << "play takes the pause keys";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[InterfaceScript] StartGame called. Mission: 1"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[InterfaceScript] StartSplash called."))
        << "the shipped globals show the splash first";
}

TEST_F(Menus, PauseAndResumeGiveBackTheTimeScaleTheCameraAndThePlayersMusicVolume) {
    StartToMenu();
    StartPlay();
    // The volume of 0.4 here and the time scale of 0.3 below differ from the usual 1 on purpose: a
    // resume that simply set both to 1 would pass with the usual values.
    Data::musicVolume = 0.4f;
    AudioManager& audio = *Scripts::audioManager;
    platform::AudioSource* music = audio.PlayMusic("MainTheme", 1.0f, -1);
    ASSERT_NE(music, nullptr);
    platform::Time::SetTimeScale(0.3f);
    // A copy, as the active camera data changes with the pause.
    const std::string set = CameraManager::activeCameraData()->settings;
    Controller().OnButton("PauseButton");  // the touch layer's pause button
    EXPECT_TRUE(Data::pause);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(music->volume, 0.1f) << "ducked under the pause screen";
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Pause");
    EXPECT_FALSE(Data::controllerUseDetected) << "the mouse is in use: no button is kept selected";
    Click("PauseResumeButton");
    EXPECT_FALSE(Data::pause);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.3f);
    EXPECT_FLOAT_EQ(music->volume, 0.4f) << "the player's volume, not full volume";
    EXPECT_EQ(CameraManager::activeCameraData()->settings, set);
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_FALSE(Shown("PausePanel"));

    // Escape in the settings over the pause goes back to the pause, and only there.
    Pause();
    // Two levels deep: the first Escape closes the settings, the second ends the pause. If one
    // press did both, the check between them would fail.
    Click("SettingsButton");
    Frames(2);
    ASSERT_TRUE(Shown("SettingsPanel"));
    TapKey(platform::Key::Escape);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_TRUE(Data::pause) << "one back a press: the pause stays";
    TapKey(platform::Key::Escape);
    EXPECT_FALSE(Data::pause);

    // No pause while pausing is not allowed, by key, button or losing the focus.
    Data::pausingAllowed = false;
    TapKey(platform::Key::Letter('p'));
    Controller().OnButton("PauseButton");
    // Marked as running so that the loss of focus comes in the middle of a mission, and pausing is
    // still refused.
    MissionManager::missionInProgress = true;
    world.BroadcastApplicationFocus(false);
    EXPECT_FALSE(Data::pause);
}

TEST_F(Menus, ACinematicShotSlowsTimeShowsTheBarsAndGivesTheCameraBack) {
    StartToMenu();
    StartPlay();
    const std::string set = CameraManager::activeCameraData()->settings;
    // The shot finds its camera by name: the trigger "TestShot" goes with an object called
    // "TestShotCamera_Dummy".
    SceneObject& marker = SceneObject::Create("TestShotCamera_Dummy", {10, 10, 10});
    Controller().Trigger("Katie");
    EXPECT_FALSE(Controller().cinematicInProgress) << "the named characters' triggers show nothing";
    Controller().Trigger("TestShot");
    EXPECT_TRUE(Controller().cinematicInProgress);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Cinematic");
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.1f);
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_TRUE(Shown("OverlayPanel/BarsIn"));
    EXPECT_FALSE(Data::pausingAllowed);
    TapKey(platform::Key::Letter('p'));
    EXPECT_FALSE(Data::pause) << "no pause during the shot";
    // 96 frames of 1/30 s at a scale of 0.1 are 0.32 s of game time, just over the length of the
    // shot.
    Seconds(3.2);  // 0.3 s of game time at a tenth of the speed
    EXPECT_FALSE(Controller().cinematicInProgress);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, set);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("OverlayPanel/BarsOut"));
    EXPECT_TRUE(Data::pausingAllowed);
    // The HUD is not back at once: the bars slide out first, now at normal speed.
    Seconds(1.2);
    EXPECT_TRUE(Shown("GamePanel"));
    platform::Destroy(marker);
}

TEST_F(Menus, TwoMedalsAtOnceShowOneAfterTheOther) {
    StartToMenu();
    MedalsBaseManager& medals = *Scripts::medalsManager;
    // Brings the medals so close that one more step, as in the two updates below, completes each.
    medals.CheatNearlyGetAllMedals();
    medals.UpdateMedal(MedalsManager::FIRSTBLOOD, 1);
    medals.UpdateMedal(MedalsManager::MISSIONMASTER, 1);
    ASSERT_TRUE(Shown("AchievementPanel/Achievement"));
    // Kept to tell the two pop-ups apart by their headers, without tying the test to the texts
    // themselves.
    const std::string first = Text("AchievementPanel/Achievement/Header");
    // The medal on show has already left the queue, so two medals count as one waiting.
    EXPECT_EQ(Controller().queuedAchievements(), 1u) << "the second waits";
    Seconds(2.0);
    EXPECT_EQ(Text("AchievementPanel/Achievement/Header"), first) << "the first stays for its whole show";
    // 4.2 s after the first medal appeared: its show is over and the second has taken its place.
    // Another 4 s see that one off too.
    Seconds(2.2);
    EXPECT_EQ(Controller().queuedAchievements(), 0u);
    EXPECT_TRUE(Shown("AchievementPanel/Achievement"));
    EXPECT_NE(Text("AchievementPanel/Achievement/Header"), first) << "then the second";
    Seconds(4.0);
    EXPECT_FALSE(Shown("AchievementPanel/Achievement"));

    // The interface switched off during a pop-up (the developer's I key) does not stall the queue.
    medals.UpdateMedal(MedalsManager::REDBARRELRAGE, 1);
    ASSERT_TRUE(Shown("AchievementPanel/Achievement"));
    SceneObject* root = Interface();
    // Switching the root off cuts the pop-up short. If the controller still took it for running
    // afterwards, the next medal would wait in the queue for an end that does not come.
    root->SetActive(false);
    Frames(2);
    root->SetActive(true);
    Frames(2);
    medals.UpdateMedal(MedalsManager::TANKBUSTER, 1);
    EXPECT_TRUE(Shown("AchievementPanel/Achievement"));
    EXPECT_EQ(Controller().queuedAchievements(), 0u) << "shown at once, not queued behind the cut one";
}

TEST_F(Menus, MissionSelectShowsLocksAndRefusesALockedMission) {
    StartToMenu();
    // Four is the border case: tile 4 is the newest that can be played and tile 5 the first locked
    // one.
    GameData::unlockedMissions = 4;
    Click("PlayButton");
    Seconds(1.6 + 1.2);  // the delay, then ten tiles a tenth of a second apart
    ASSERT_TRUE(Shown("MissionSelectPanel"));
    platform::Transform* listTransform = Interface()->transform().Find("MissionSelectPanel/MissionList");
    ASSERT_NE(listTransform, nullptr);
    SceneObject* list = &listTransform->sceneObject();
    ASSERT_EQ(list->childCount(), 10);
    // Tiles are named after their mission number. The object is used unchecked, so ask just for
    // missions on the page being shown.
    const auto tile = [&](int aMission) {
        return &list->transform().Find(std::to_string(aMission))->sceneObject();
    };
    EXPECT_TRUE(tile(4)->transform().Find("New")->sceneObject().activeSelf())
        << "the newest unlocked mission";
    EXPECT_TRUE(tile(4)->GetComponent<platform::Button>());
    EXPECT_FALSE(tile(5)->GetComponent<platform::Button>()) << "a locked tile cannot be pressed";
    EXPECT_TRUE(Shown("MissionSelectPanel/NextPageButton"));
    EXPECT_FALSE(Shown("MissionSelectPanel/PreviousPageButton"));

    platform::LogCapture log;
    // Tile 7 has no button to click, so the name is passed to the controller directly. This tests
    // the panel's own refusal and not merely the missing button.
    Controller().OnButton("7");  // a name that reaches the panel anyway
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "[MissionSelectPanel] Mission 7 is locked."));
    EXPECT_EQ(GameData::mission, 1);
    EXPECT_TRUE(Shown("MissionSelectPanel"));

    Click("NextPageButton");
    Seconds(1.2);
    // A page holds ten tiles, so the second one begins with mission 11.
    EXPECT_TRUE(list->transform().Find("11"));
    EXPECT_TRUE(Shown("MissionSelectPanel/PreviousPageButton"));
    // Mission 3 has its tile on the first page, so the test turns back before it clicks; the 1.2 s
    // let the tiles appear one by one again.
    Click("PreviousPageButton");
    Seconds(1.2);
    Click("3");
    EXPECT_EQ(GameData::mission, 3);
    DeclineOffer();
    Seconds(1.5);
    EXPECT_EQ(Data::scene, "Level") << "the chosen mission is played";
    EXPECT_TRUE(Shown("GamePanel"));
}

TEST_F(Menus, SettingsApplyAtOnceAndOutliveARestart) {
    StartToMenu();
    Click("SettingsButton");
    Seconds(1.6);
    ASSERT_TRUE(Shown("SettingsPanel"));
    Click("MusicVolume7Button");
    EXPECT_FLOAT_EQ(Data::musicVolume, 0.7f);
    EXPECT_FALSE(FindButton("MusicVolume7Button"))
        << "the chosen step is shown chosen and cannot be pressed again";
    // Step 0 is the lowest, yet it gives 0.05 and not 0.
    Click("MouseSensitivity0Button");
    EXPECT_FLOAT_EQ(GameData::mouseSensitivity, 0.05f);
    // Muting everything follows from the two switches: it comes on once sound and music are both
    // off and goes again as soon as one of them is back on.
    Click("SoundOffButton");
    Click("MusicOffButton");
    EXPECT_TRUE(Data::muteAllSound) << "both off is everything off";
    Click("MusicOnButton");
    EXPECT_FALSE(Data::muteAllSound);
    Click("EffectsQualityLowButton");
    EXPECT_EQ(Data::quality, "Fastest");
    // The resolutions offered are the display's; the window takes the one chosen.
    const std::vector<platform::Resolution> modes = SettingsPanel::ResolutionChoices();
    // Index 1 is chosen first and index 0 refused later, so two sizes are needed.
    ASSERT_GE(modes.size(), 2u);
    Click("FullscreenResolution1Button");
    EXPECT_EQ(platform::Screen::width(), modes[1].width);
    EXPECT_EQ(platform::Screen::height(), modes[1].height);
    Click("FullscreenOnButton");
    EXPECT_TRUE(platform::Screen::fullScreen());
    // A size the display refuses leaves the one in use, with a line in the log.
    platform::Screen::SetApplier(
        [modes](platform::Resolution, bool) {
            return platform::Resolution{modes[1].width, modes[1].height};
        },
        modes);
    {
        // The inner scope limits the capture to this one click.
        platform::LogCapture log;
        Click("FullscreenResolution0Button");
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "[SettingsPanel] The display refused"));
    }
    EXPECT_EQ(platform::Screen::width(), modes[1].width);
    // Puts the screen back to a window, so that the full screen seen at the end can come from the
    // save alone.
    platform::Screen::Reset();
    EXPECT_FALSE(platform::Screen::fullScreen());

    // A restart: the documents are read again and the save is loaded over them.
    Data::Initialize(platform::Resources::LoadText("Data/Globals")->text,
                     platform::Resources::LoadText("Data/SharedData")->text);
    // Proves that reading the documents again did replace the volume; otherwise the check after
    // the load would pass even if nothing had been loaded.
    EXPECT_NE(Data::musicVolume, 0.7f);
    UserData::Load();
    EXPECT_FLOAT_EQ(Data::musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(GameData::mouseSensitivity, 0.05f);
    // The sound was switched off and left so, while the music was switched on again; both states
    // have to come back from the save.
    EXPECT_FALSE(Data::sfx);
    EXPECT_TRUE(Data::music);
    EXPECT_EQ(Data::quality, "Fastest");
    // Loading restores the values; this step brings the window into line with them.
    Options::ApplyScreen();
    EXPECT_TRUE(platform::Screen::fullScreen());
    EXPECT_EQ(platform::Screen::width(), modes[1].width);
}

TEST_F(Menus, TheAudioSwitchTwiceRestoresTheSoundAndTheSettingsScreenFollowsIt) {
    StartToMenu();
    // The switch is expected to return to this state, so it has to hold at the start.
    ASSERT_TRUE(Data::sfx && Data::music && !Data::muteAllSound);
    Click("SettingsButton");
    Seconds(1.6);
    Controller().OnButton("AudioToggleButton");
    EXPECT_TRUE(Data::muteAllSound);
    // The chosen option cannot be pressed, so not finding the "off" button means that the screen
    // shows "off" as chosen. The check after the second switch reads the "on" button in the same
    // way.
    EXPECT_FALSE(FindButton("MusicOffButton")) << "the open settings show the sound switched off";
    Controller().OnButton("AudioToggleButton");
    EXPECT_TRUE(Data::sfx && Data::music && !Data::muteAllSound);
    EXPECT_FALSE(FindButton("MusicOnButton"));
    // Quality steps Fantastic, Fastest, Simple and round again.
    Data::quality = "Fastest";
    Controller().OnButton("EffectsQualityToggleButton");
    EXPECT_EQ(Data::quality, "Simple");
    // A name outside the three steps has no successor, so the switch must not push it into the
    // round.
    Data::quality = "Cinematic";
    Controller().OnButton("EffectsQualityToggleButton");
    EXPECT_EQ(Data::quality, "Cinematic") << "a quality of another name stays as it is";
}

TEST_F(Menus, EscapeGoesBackOneScreenAndQuitsFromTheMainMenu) {
    StartToMenu();
    Click("CreditsButton");
    Seconds(1.6);
    ASSERT_TRUE(Shown("CreditsPanel"));
    EXPECT_EQ(Text("CreditsPanel/Version"), "Version: " + Data::versionNumber);
    // This press is used up by closing the credits; the quit needs another one on the menu itself.
    TapKey(platform::Key::Escape);
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_FALSE(platform::Application::isQuitRequested());
    // Escape and B both mean back on the other screens, but on the main menu they differ: Escape
    // alone asks to quit.
    TapPad(static_cast<int>(platform::GamepadButton::B));
    EXPECT_FALSE(platform::Application::isQuitRequested()) << "the pad's back button leaves the game running";
    TapKey(platform::Key::Escape);
    EXPECT_TRUE(platform::Application::isQuitRequested()) << "Escape on the main menu quits";
}

}  // namespace

namespace {

TEST_F(Menus, ACinematicVolumeFiresOnceForTheHeroAndNeverForAnEnemy) {
    StartToMenu();
    StartPlay();
    SceneObject& volume = SceneObject::Create("AlleyCinematic");
    volume.AddComponent<TriggerInterface>();
    // Named after the volume with "Camera_Dummy" added, which is how the shot finds its camera.
    SceneObject::Create("AlleyCinematicCamera_Dummy", {5, 5, 5});
    // Gives the new component a frame before it receives events.
    Frames(1);
    SceneObject& enemy = SceneObject::Create("Enemy");
    enemy.SetLayer(platform::Layer::Enemies);
    SceneObject& hero = SceneObject::Create("Tolvek");
    hero.SetLayer(platform::Layer::Tolvek);
    // The event is sent by hand because this fixture's frame loop has no physics to raise it. The
    // enemy goes first, while the volume is still armed; after the hero it is switched off and the
    // check would prove nothing.
    volume.SendTriggerEnter(enemy.AddComponent<platform::BoxCollider>());
    EXPECT_FALSE(Controller().cinematicInProgress);
    EXPECT_TRUE(volume.activeSelf());
    volume.SendTriggerEnter(hero.AddComponent<platform::BoxCollider>());
    EXPECT_TRUE(Controller().cinematicInProgress);
    EXPECT_FALSE(volume.activeSelf()) << "each volume fires once";
}

TEST_F(Menus, CheatsUnlockOnlyByTheConfiguredTextOnTheMainMenu) {
    StartToMenu();
    // Typed with a hand on the mouse: Return then ends the entry and presses no menu button.
    const auto type = [&](const std::string& aText) {
        world.inputQueue().MoveMouse({2, 1});
        Frames(1);
        world.inputQueue().Type(aText);
        TapKey(platform::Key::Return);
    };
    ASSERT_EQ(GameData::cheatText, "None") << "the shipped globals configure no cheat text";
    // "None" is the value for no cheat text, so typing that very word must not count as a match.
    type("None");
    EXPECT_FALSE(Data::cheats) << "no cheat text configured: nothing unlocks";
    GameData::cheatText = "opensesame";
    // One letter short: a beginning of the text is not enough.
    type("opensesam");
    EXPECT_FALSE(Data::cheats);
    // Begins before the matching entry, so that the check for the text itself covers the moment of
    // unlocking.
    platform::LogCapture log;
    type("opensesame");
    EXPECT_TRUE(Data::cheats);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[CheatManager] Cheats ENABLED!"));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Info, "opensesame")) << "the text is never logged";

    // In the menu: missions and cash; god mode waits for play.
    TapKey(platform::Key::Letter('u'));
    EXPECT_EQ(GameData::unlockedMissions, 30);
    const int cash = GameData::cash;
    TapKey(platform::Key::Letter('c'));
    EXPECT_EQ(GameData::cash, cash + 100000);
    TapKey(platform::Key::Letter('g'));
    EXPECT_FALSE(GameData::godMode);
    // Also sets the unlocked missions from 30 back to 1, without which the play button would open
    // mission select.
    StartPlay();
    TapKey(platform::Key::Letter('c'));
    EXPECT_EQ(GameData::cash, cash + 100000) << "no cash key in play";
    TapKey(platform::Key::Letter('g'));
    EXPECT_TRUE(GameData::godMode);
    // Both flags are global, so they are switched off before the next test.
    GameData::godMode = false;
    Data::cheats = false;
}

}  // namespace

namespace {

TEST_F(Menus, TheFirstGameShowsTheTutorialStepByStepOnce) {
    // The fixture has stored the tutorial as seen. The key has to go before the start, so that
    // this counts as a game without one.
    platform::KeyValueStore::DeleteKey("Tutorial");  // a first game
    StartToMenu();
    StartPlay();
    ASSERT_TRUE(Shown("TutorialPanel"));
    // Play holds still while the player reads: the squads do not shoot, the clock does not run.
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    const std::int32_t clock = MissionManager::missionData->time;
    // 90 frames pass while the time scale is 0, so the mission's clock must read exactly the same
    // afterwards.
    Seconds(3.0);
    EXPECT_EQ(MissionManager::missionData->time, clock);
    const std::string steps[] = {"TutorialPanel/Steps/Step1/Arrow", "TutorialPanel/Steps/Step2/Arrow",
                                 "TutorialPanel/Steps/Step3/Arrow"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step + 1);
        // Looks at all three arrows in each round: the current step's arrow is shown and the other
        // two are hidden.
        for (int other = 0; other < 3; ++other) EXPECT_EQ(Shown(steps[other]), other == step);
        EXPECT_FALSE(Text("TutorialPanel/Window/Title").empty());
        if (step == 2) {
            EXPECT_EQ(Text("TutorialPanel/Window/GotItButton/Label"), "Continue");
        }
        // The same button leads through all steps; the third click closes the panel.
        Click("GotItButton");
    }
    EXPECT_FALSE(Shown("TutorialPanel"));
    // The fallback is 1, so a 0 can come only from a stored value and not from a missing key.
    EXPECT_EQ(platform::KeyValueStore::GetInt("Tutorial", 1), 0) << "not shown again";
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "play runs on";
    Seconds(1.0);
    EXPECT_GT(MissionManager::missionData->time, clock);
    Pause();  // the pause keys work again once it is closed
}

TEST_F(Menus, RetryFromThePauseReloadsStraightIntoPlay) {
    StartToMenu();
    StartPlay();
    Pause();
    // Turns false when the reload destroys the old controller, which tells a real reload from a
    // mere change of panels.
    const platform::Ref<InterfaceScript> before = &Controller();
    Click("RetryPauseButton");
    DeclineOffer();
    Seconds(1.5);
    EXPECT_FALSE(before) << "the game scene was loaded again";
    EXPECT_FALSE(Data::pause);
    EXPECT_EQ(Data::scene, "Level");
    // A few more frames, in case the reloaded scene still brought up its menu.
    Frames(3);
    EXPECT_TRUE(Shown("GamePanel")) << "no menu: play starts at once";
    EXPECT_FALSE(Shown("MenuPanel"));
    ThroughTheOpening();
    // The attempt left was discarded: a new one runs from its start.
    ASSERT_TRUE(MissionManager::missionData);
    EXPECT_TRUE(MissionManager::missionInProgress);
    // Counted since the HUD's "GO" of the reloaded scene (its three seconds shown).
    EXPECT_LT(MissionManager::missionData->time, 4500) << "counted since the reload";
    // A score carried over from the attempt before would show here.
    EXPECT_EQ(MissionManager::missionData->score, 0);
}

TEST_F(Menus, LinksOpenOnlyWhenAllowedAndWithTheirScheme) {
    StartToMenu();
    std::vector<std::string> opened;
    // Collects the addresses, so that no browser opens during the test; returning true reports the
    // link as opened.
    platform::Application::SetLinkOpener([&](const std::string& aUrl) {
        opened.push_back(aUrl);
        return true;
    });
    platform::LogCapture log;
    Data::clickLinks = false;
    Controller().OnButton("BrandingButton");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "[InterfaceScript] OpenURL called. Globals ClickLinks was false!"));
    Data::clickLinks = true;
    Controller().OnButton("BrandingButton");
    // The opener holds a reference to the local list, so it is taken out before the list goes out
    // of scope.
    platform::Application::SetLinkOpener({});
    // Two presses but one entry: the press made while links were not allowed did not reach the
    // opener.
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this tests how the
    // address begins.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
}

}  // namespace

namespace {

TEST_F(Menus, TheLanguageAndTheTutorialAreSettingsToo) {
    StartToMenu();
    Click("SettingsButton");
    Seconds(1.6);
    // The fixture stored 0 for the tutorial, and a chosen option cannot be pressed.
    EXPECT_FALSE(FindButton("TutorialOffButton")) << "the tutorial was seen: off is chosen";
    Click("TutorialOnButton");
    // Here the fallback is 0, so the 1 must have been written by the click.
    EXPECT_EQ(platform::KeyValueStore::GetInt("Tutorial", 0), 1);
    Click("LanguageGermanButton");
    EXPECT_EQ(VLocalization::language(), "German");
    EXPECT_EQ(Text("SettingsPanel/SettingsBackButton/Label"), "Zurück")
        << "the open screen reads German at once";
    // Kept through a restart: the save names the language.
    Data::Initialize(platform::Resources::LoadText("Data/Globals")->text,
                     platform::Resources::LoadText("Data/SharedData")->text);
    UserData::Load();
    // Comes after the load, since the language it sets is the one named in the save.
    Languages::Init();
    EXPECT_EQ(VLocalization::language(), "German");
    Click("LanguageEnglishButton");
    EXPECT_EQ(VLocalization::language(), "English (US)");
}

}  // namespace

namespace {

TEST_F(Menus, TheShopShowsItsGridAndTheChosenItemsPrice) {
    StartToMenu();
    // Set before the shop is opened, so the grid finds the item already bought when it is built.
    GameData::boughtShopItems = {"ShopItem3"};
    GameData::cash = 100000;
    Click("ShopButton");
    Seconds(2.0);
    ASSERT_TRUE(Shown("ShopPanel"));
    platform::Transform* grid = Interface()->transform().Find("ShopPanel/ShopItems");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->sceneObject().childCount(), 15);
    EXPECT_TRUE(Shown("ShopPanel/ShopItems/ShopItem3/Check")) << "bought";
    EXPECT_EQ(Text("ShopPanel/Cash/CashValue"), "$100,000");
    Click("ShopItem2");
    EXPECT_TRUE(Shown("ShopPanel/ShopItems/ShopItem2/Selector"));
    // The label may hold more than the price, so the test looks for the amount within it.
    EXPECT_NE(Text("ShopPanel/Information/BuyButton/BuyText").find("$80,000"), std::string::npos)
        << Text("ShopPanel/Information/BuyButton/BuyText");
    // An owned item shows a note in place of the buy button.
    Click("ShopItem3");
    EXPECT_TRUE(Shown("ShopPanel/Information/Owned"));
    EXPECT_FALSE(Shown("ShopPanel/Information/BuyButton"));
    Click("ShopItem1");
    Click("BuyButton");
    // 100,000 less 60,000. The new item is added behind the one already owned, so the order of the
    // list matters below.
    EXPECT_EQ(GameData::cash, 40000) << "the jetpack costs $60,000";
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem3", "ShopItem1"}));
}

}  // namespace

namespace {

// The end-of-mission screens as the missions will call them: each after 2 s, each leaving by a
// reload of the game scene (to the menu, or straight into play again).
TEST_F(Menus, GameOverAndResultsLeadBackToTheMenuOrIntoPlayAgain) {
    const struct {
        bool failed;
        const char* button;
        const char* sceneAfter;
        const char* shownAfter;
    } cases[] = {
        {true, "QuitButton", "Menu", "MenuPanel"},
        {true, "RetryButton", "Level", "GamePanel"},
        {false, "ContinueButton", "Level", "GamePanel"},
        {false, "QuitButton", "Menu", "MenuPanel"},
    };
    StartToMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.failed ? "game over, " : "results, ") + c.button);
        // Rows that end in play hand it to the next one. The first ends in the menu, so the second
        // starts play again; the third and fourth go on from the play that retry and continue have
        // started.
        if (!Shown("GamePanel")) StartPlay();
        const char* screen = c.failed ? "GameOverPanel" : "ResultsPanel";
        if (c.failed) Controller().GameOver();
        else Controller().Results();
        EXPECT_FALSE(Shown("GamePanel"));
        // 45 frames in, the screen must still be hidden; the 0.6 s after that reach 2.1 s, just
        // past its delay.
        Seconds(1.5);
        EXPECT_FALSE(Shown(screen)) << "after 2 s";
        Seconds(0.6);
        ASSERT_TRUE(Shown(screen));
        ASSERT_NO_FATAL_FAILURE(WaitForButton(c.button)) << "the screen's sequence ends with its buttons";
        Click(c.button);
        // Retry and continue lead into play and so pass the offer, which quitting does not. On a
        // continue the offer's panel stays up until the reload, hence the flag.
        if (std::string(c.button) != "QuitButton") DeclineOffer(std::string(c.button) == "ContinueButton");
        Seconds(1.5);
        EXPECT_EQ(Data::scene, c.sceneAfter);
        Seconds(1.0);
        EXPECT_TRUE(Shown(c.shownAfter));
        // Left open, the window would lie over the play button that the next row may need.
        if (Shown("DailyRewardsPanel")) Click("CloseButton");  // the day's prize waits on every menu
    }
}

}  // namespace

namespace {

TEST_F(Menus, TheSplashComesFirstAndTheDailyRewardWaitsForTheMenu) {
    // StartToMenu would run past the splash, so the start-up is driven by hand and stops as soon
    // as the splash appears.
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("StartUp"));
    for (int i = 0; i < 400 && !Shown("SplashPanel"); ++i) Frames(1);
    ASSERT_TRUE(Shown("SplashPanel"));
    Seconds(1.5);
    EXPECT_TRUE(Shown("SplashPanel"));
    EXPECT_FALSE(Shown("DailyRewardsPanel")) << "nothing opens over the splash";
    EXPECT_FALSE(Shown("MenuPanel"));
    // 2.7 s after the splash was first seen it has to be gone. Together with the check at 1.5 s
    // this allows some play in its length, but fixes the order: splash, then the menu with the
    // reward over it.
    Seconds(1.2);
    EXPECT_FALSE(Shown("SplashPanel"));
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_TRUE(Shown("DailyRewardsPanel")) << "the day's prize, once the menu is there";
}

}  // namespace
