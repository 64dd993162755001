// The interface controller's buttons, links, fades, music fade-out, medal pop-ups and cinematic
// shots.
#include <algorithm>

#include "ads/AdvertisingSample.h"
#include "ambient/AmbientManager.h"
#include "ambient/Options.h"
#include "app/InterfaceScript.h"
#include "app/LevelScript.h"
#include "audio/AudioManager.h"
#include "cameras/CameraData.h"
#include "cameras/CameraManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Atlas.h"
#include "services/AtlasManager.h"
#include "tweens/VTweener.h"
#include "ui/GamePanel.h"
#include "ui/MenuPanel.h"
#include "ui/MissionSelectPanel.h"
#include "ui/OverlayPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/ShopPanel.h"

using platform::Log;
using platform::SceneObject;

namespace {

// Silent when there is no audio manager, so callers need no check of their own.
void PlaySound(std::string_view aName) {
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX(aName);
}

void Release(std::string_view aInput) { platform::Input::ReleaseVirtualButton(std::string(aInput)); }
void Press(std::string_view aInput) { platform::Input::PressVirtualButton(std::string(aInput)); }

// The play buttons that hold a virtual input while the pointer is down on them.
std::string_view HeldInput(std::string_view aButton) {
    // Several buttons can share one input, as Weapon and PrimaryFireButton both hold Fire1. An
    // empty result means the button holds nothing; the pointer handlers, the rollover and OnButton
    // all test for that, so a new play button needs only a line here.
    if (aButton == "Weapon" || aButton == "PrimaryFireButton") return "Fire1";
    if (aButton == "Explosive" || aButton == "SecondaryFireButton") return "Fire2";
    if (aButton == "JumpButton" || aButton == "DriftButton") return "Jump";
    if (aButton == "CrouchButton") return "Crouch";
    if (aButton == "TolvekTimeButton") return "TolvekTime";
    return {};
}

// The longest tween below aObject, start delay included (0 when none).
float TweenLength(SceneObject& aObject) {
    // Delay and duration are added for each tween and the largest sum wins: 0.2 + 0.5 and 1.0 +
    // 0.1 give 1.1. Fades and medal pop-ups use this to know when they may be hidden.
    float length = 0.0f;
    for (VTweener* tween : aObject.GetComponentsInChildren<VTweener>(true))
        length = std::max(length, tween->startDelay + tween->duration);
    return length;
}

// Restarts every tween on aObject (not below it) by turning it off and on.
void RestartTweens(SceneObject& aObject) {
    for (VTweener* tween : aObject.GetComponents<VTweener>()) {
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
}

// Null both when the path leads nowhere and when the object there has no Text, so callers test the
// result before use.
platform::Text* TextAt(SceneObject& aObject, std::string_view aPath) {
    platform::Transform* found = aObject.transform().Find(aPath);
    return found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
}

}  // namespace

// Only the name is passed on, so two objects with the same name do the same thing.
void InterfaceScript::OnButton(SceneObject& aButton) { OnButton(aButton.name()); }

void InterfaceScript::MenuSubScreen(const ObjectRef& aPanel, std::string_view aAmbient,
                                    std::string_view aMarker, bool aWithEffects) {
    // The panel opens in any case; flash, ambient style, camera and sound follow only with
    // effects. Settings and help opened from the pause ask for none, which leaves the level's own
    // look and camera alone.
    GoToMenuPanel(aPanel.Get());
    if (!aWithEffects) return;
    Fade("FadeWhiteFlash");
    AmbientManager::SetAmbientStyle(std::string(aAmbient));
    SetCameraAt("MenuNoShake", aMarker);
    PlaySound("Interface/GadgetBulletTime");
}

void InterfaceScript::OnButton(std::string_view aName) {
    const std::string name(aName);
    Log::Info("[InterfaceScript] OnButton received: " + name);
    if (name == "PlayButton") {
        Show(menuPanel, false);
        ShowOptions(false);
        // With exactly one mission unlocked there is nothing to choose, so the selection is passed
        // over and the offer opens directly. Any other count shows the selection screen.
        GameData::skipMissionSelect = GameData::unlockedMissions == 1;
        if (GameData::skipMissionSelect) {
            OpenRewardedOffer("");
        } else {
            GoToMenuPanel(missionSelectPanel.Get());
            Fade("FadeWhiteFlash");
            AmbientManager::SetAmbientStyle("Level1");
            SetCameraAt("MenuNoShake", "MissionSelectCamera_Dummy");
        }
        for (const char* sound : {"Interface/Select", "Interface/StartGame", "Weapons/FiftyCaliberFire",
                                  "Effects/JetPackIgnition"})
            PlaySound(sound);
    } else if (name == "MissionSelectBackButton") {
        Show(missionSelectPanel, false);
        BackToMenu();
    } else if (name == "QuitApplicationButton") {
        PlaySound("Interface/Select");
        QuitApplication();
    } else if (name == "MenuSkipButton") {
        if (menuPanel)
            if (auto* menu = menuPanel->GetComponent<MenuPanel>()) menu->SkipMenuPanelSequence();
        PlaySound("Interface/Select");
    } else if (name == "BrandingButton" || name == "MoreGamesButton" || name == "SplashButton") {
        // These are text keys, not links: none contains a dot, so OpenURL looks each one up in the
        // localization.
        OpenURL(name == "BrandingButton"    ? "BrandingURL"
                : name == "MoreGamesButton" ? "BrandingMoreGamesURL"
                                            : "BrandingSplashURL");
        PlaySound("Interface/Select");
    } else if (name == "PauseButton") {
        // Only where pausing is allowed (not during a cinematic shot).
        if (LevelScript* level = Scripts::levelScript.Get(); level && Data::pausingAllowed && !Data::pause)
            level->PauseGame();
    } else if (name == "PauseResumeButton") {
        // Acts only while paused, so a second press that arrives after play has resumed does
        // nothing.
        if (LevelScript* level = Scripts::levelScript.Get(); level && Data::pause) level->UnPauseGame();
    } else if (name == "PauseQuitButton") {
        Show(pausePanel, false);
        ShowOptions(false);
        Show(confirmationPanel, true);
        SelectByName("ConfirmationNoButton");
        PlaySound("Interface/Back");
        if (AdvertisingSample* advertising = Scripts::advertising.Get())
            advertising->forceShowInterstitial = true;
    } else if (name == "ConfirmationYesButton") {
        Show(confirmationPanel, false);
        MissionManager::AbortMission();  // the progress made before stays stored
        EndGame();
        PlaySound("Interface/Quit");
    } else if (name == "ConfirmationNoButton") {
        Show(confirmationPanel, false);
        Show(pausePanel, true);
        SelectByName("PauseResumeButton");
        ShowOptions(true);
        PlaySound("Interface/Back");
    } else if (name == "RetryPauseButton" || name == "RetryButton") {
        // With no temporary item stored, the player is first shown the offer and the retry does
        // not start here. With one already stored, the panels that may hold this button are hidden
        // and the retry starts at once.
        if (platform::KeyValueStore::GetString("TemporaryItem").empty()) {
            OpenRewardedOffer("Retry");
        } else {
            Show(pausePanel, false);
            Show(gameOverPanel, false);
            Show(resultsPanel, false);
            RetryGame();
            PlaySound("Interface/Retry");
        }
    } else if (name == "ContinueButton") {
        OpenRewardedOffer("Continue");
        PlaySound("Interface/Select");
        PlaySound("Interface/StartGame");
    } else if (name == "QuitButton") {
        EndGame();
        PlaySound("Interface/Quit");
        MissionManager::TemporaryItemRemove();  // a lent item goes back when play is left
    } else if (name == "EndGameButton") {
        // Set before EndGame so that it is already in place when the game is left;
        // EndGameBackButton clears it again.
        GameData::skipToEndGame = true;
        EndGame();
        PlaySound("Interface/Select");
    } else if (name == "EndGameBackButton") {
        GameData::skipToEndGame = false;
        Show(endGamePanel, false);
        BackToMenu();
    } else if (name == "ShopButton" || name == "AchievementsButton" || name == "CreditsButton") {
        ShowOptions(false);
        Show(menuPanel, false);
        // Effects are always on for these three screens, each with its own ambient style and
        // camera marker.
        if (name == "ShopButton") MenuSubScreen(shopPanel, "Level1", "ShopCamera_Dummy", true);
        else if (name == "AchievementsButton")
            MenuSubScreen(achievementsOverviewPanel, "Level6", "AchievementsCamera_Dummy", true);
        else MenuSubScreen(creditsPanel, "Level3", "CreditsCamera_Dummy", true);
        PlaySound("Interface/Select");
    } else if (name == "ShopBackButton" || name == "AchievementsBackButton" || name == "CreditsBackButton") {
        Show(name == "ShopBackButton"           ? shopPanel
             : name == "AchievementsBackButton" ? achievementsOverviewPanel
                                                : creditsPanel,
             false);
        BackToMenu();
    } else if (name == "SettingsButton" || name == "HelpButton") {
        ShowOptions(false);
        Show(menuPanel, false);
        Show(pausePanel, false);
        const bool settings = name == "SettingsButton";
        // The same two screens open from the menu and from the pause. Only in the menu does the
        // last argument turn on the flash and camera move.
        MenuSubScreen(settings ? settingsPanel : helpPanel, "Level1",
                      settings ? "SettingsCamera_Dummy" : "HelpCamera_Dummy", Data::scene == "Menu");
        PlaySound("Interface/Select");
    } else if (name == "SettingsBackButton" || name == "HelpBackButton") {
        Show(name == "SettingsBackButton" ? settingsPanel : helpPanel, false);
        // The way back depends on where the screen was opened: the menu, or the pause panel with
        // its resume button selected again.
        if (Data::scene == "Menu") {
            BackToMenu();
        } else {
            Show(pausePanel, true);
            SelectByName("PauseResumeButton");
            ShowOptions(true);
            PlaySound("Interface/Back");
        }
    } else if (name == "AudioToggleButton") {
        AudioManager* audio = Scripts::audioManager.get();
        // Unmuting turns both sound effects and music on, whatever they were before the mute: with
        // music off and effects on, muting and unmuting leaves both on. The mute is lifted before
        // PlaySound so the click can be heard, and muting itself plays none. Listeners are told
        // and the choice is saved in both directions.
        if (Data::muteAllSound) {
            Data::muteAllSound = false;
            Data::sfx = Data::music = true;
            if (audio) {
                audio->MuteSFX(false);
                audio->MuteMusic(false);
            }
            PlaySound("Interface/Select");
        } else {
            Data::muteAllSound = true;
            Data::sfx = Data::music = false;
            if (audio) {
                audio->MuteSFX(true);
                audio->MuteMusic(true);
            }
        }
        if (audio) audio->onAllSoundToggled.Invoke();
        UserData::Save();
    } else if (name == "FullscreenToggleButton") {
        Options::ToggleFullScreen();
        UserData::Save();
        PlaySound("Interface/Select");
    } else if (name == "EffectsQualityToggleButton") {
        // Steps Fantastic, Fastest, Simple and back to Fantastic. The else chain matters: separate
        // tests would run through several steps in one press. A value outside the three is left as
        // it is.
        if (Data::quality == "Fantastic") Data::quality = "Fastest";
        else if (Data::quality == "Fastest") Data::quality = "Simple";
        else if (Data::quality == "Simple") Data::quality = "Fantastic";
        Options::SetVisuals();
        UserData::Save();
        PlaySound("Interface/Select");
    } else if (name == "LeaderboardsButton") {
        PlaySound("Interface/Select");
        // Full screen is left first and remembered afterwards, so the save holds the new state.
        // Nothing is saved when the game is already windowed.
        if (platform::Screen::fullScreen()) {
            platform::Screen::SetFullScreen(false);
            Options::RememberScreen();
            UserData::Save();
        }
    } else if (name == "SubmitButton") {
        // Sound is muted before the video is asked for. Only the audio manager is told: the
        // player's settings in Data stay unchanged, and nothing is saved.
        if (AudioManager* audio = Scripts::audioManager.get()) {
            audio->MuteSFX(true);
            audio->MuteMusic(true);
        }
        if (AdvertisingSample* advertising = Scripts::advertising.Get()) advertising->ShowVideo();
        if (platform::Transform* submit = sceneObject().transform().Find("ResultsPanel/SubmitButton"))
            submit->sceneObject().SetActive(false);
    } else if (!HeldInput(name).empty()) {
        // A click on a play button is the end of a hold: the input was pressed in
        // ButtonOnPointerDown and is let go here.
        Release(HeldInput(name));
    } else if (name == "VehicleEnter" || name == "VehicleExit") {
        Press("Use");
    } else if (name == "CycleWeaponButton") {
        Press("NextPrimaryWeapon");
    } else if (name == "RopeFireButton") {
        if (GamePanel* hud = gamePanel ? gamePanel->GetComponent<GamePanel>() : nullptr) hud->ShootTheRope();
    } else {
        // Names not handled above go to the settings, mission selection and shop panels. The three
        // tests are independent, so each of them that is visible receives the name; a hidden panel
        // gets nothing.
        Log::Info("[InterfaceScript] OnButton did not recognize it.");
        if (settingsPanel && settingsPanel->activeInHierarchy())
            if (auto* panel = settingsPanel->GetComponent<SettingsPanel>()) panel->OnButton(name);
        if (missionSelectPanel && missionSelectPanel->activeInHierarchy())
            if (auto* panel = missionSelectPanel->GetComponent<MissionSelectPanel>()) panel->OnButton(name);
        if (shopPanel && shopPanel->activeInHierarchy())
            if (auto* panel = shopPanel->GetComponent<ShopPanel>()) panel->OnButton(name);
    }
}

// Starts the hold for play buttons; other buttons have no held input and wait for OnButton.
void InterfaceScript::ButtonOnPointerDown(SceneObject& aButton) {
    if (const std::string_view input = HeldInput(aButton.name()); !input.empty()) Press(input);
}

// Sliding off the button ends the hold too; otherwise the input would stay pressed when no click
// follows.
void InterfaceScript::ButtonOnPointerExit(SceneObject& aButton) {
    if (const std::string_view input = HeldInput(aButton.name()); !input.empty()) Release(input);
}

void InterfaceScript::OnRollover(SceneObject& aButton) {
    if (!HeldInput(aButton.name()).empty()) return;  // the play buttons are for touch play
    PlaySound("Interface/RollOver");
}

void InterfaceScript::OpenURL(std::string_view aUrl) {
    // Checked before anything else, so with links turned off the text is neither looked up nor
    // opened.
    if (!Data::clickLinks) {
        Log::Info("[InterfaceScript] OpenURL called. Globals ClickLinks was false!");
        return;
    }
    std::string url(aUrl);
    // A dot tells a link from a text key: BrandingURL has none and is replaced by its localized
    // text, while a text with a dot is used as given.
    if (url.find('.') == std::string::npos) url = VLocalization::Get(url);
    // Links are kept without their scheme (the data format reads "//" as a comment).
    if (url.find("://") == std::string::npos) url = "https://" + url;
    // Logged as the browser line it stands for, the link quoted; nothing is evaluated.
    std::string quoted = "\"";
    // Quotes and backslashes get a backslash in front so the logged string stays in one piece, and
    // control characters below 0x20 are dropped so it stays on one line. The cast matters where
    // char is signed: bytes from 0x80 up would count as negative and be dropped as well. Only the
    // log uses this copy; the link opened is unchanged.
    for (const char character : url) {
        if (character == '"' || character == '\\') quoted += '\\';
        if (static_cast<unsigned char>(character) >= 0x20) quoted += character;
    }
    Log::Info("[InterfaceScript] OpenURL called,  evaluate: window.open(" + quoted + "\", \"_blank\")");
    platform::Application::OpenURL(url, Data::clickLinks);
}

// ---------------------------------------------------------------------------------------------
// Fades and the music fade-out

void InterfaceScript::Fade(std::string_view aName) {
    Log::Info("[InterfaceScript] Fade received: " + std::string(aName));
    SceneObject* panel = fadePanel.Get();
    if (!panel) return;
    StopSequence(pFadeSequence);  // the fade before ends here; its end would hide this one
    // All fades are hidden before the wanted one is looked up, so an unknown name leaves none
    // showing.
    for (SceneObject* child : panel->children()) child->SetActive(false);
    platform::Transform* found = panel->transform().Find(aName);
    if (!found) {
        Log::Info("Fade FadeObject not found!");
        return;
    }
    SceneObject& fade = found->sceneObject();
    fade.SetActive(true);
    RestartTweens(fade);
    // The wait covers the longest tween on the fade or below it, although only those on the fade
    // itself were restarted. With no tweens it is 0.
    pFadeSequence = StartSequence(FadeSequence(TweenLength(fade)));
}

platform::Sequence InterfaceScript::FadeSequence(float aSeconds) {
    co_await platform::WaitRealSeconds(aSeconds);
    FadeDone();
}

// Hides every fade rather than one by name, so it need not know which was showing.
void InterfaceScript::FadeDone() {
    if (SceneObject* panel = fadePanel.Get())
        for (SceneObject* child : panel->children()) child->SetActive(false);
}

void InterfaceScript::MusicFadeOut() {
    // Two fade-outs running together would both set the volume, so the earlier one is stopped
    // first.
    StopSequence(pMusicFade);
    pMusicFade = StartSequence(MusicFadeOutSequence());
}

platform::Sequence InterfaceScript::MusicFadeOutSequence() {
    Log::Info("[InterfaceScript] MusicFadeOutSequence started!");
    float volume = 1.0f;
    // The entry's type is checked before it is read. A missing entry, or one stored as anything
    // but a float, leaves the start volume at 1.
    if (const DicEntry* misc = Data::Shared->Find("Misc"); misc && misc->type() == EntryType::DICT)
        if (const DicEntry* entry = misc->d().Find("MusicVolume"); entry && entry->type() == EntryType::FLOAT)
            volume = entry->f();
    // Each step multiplies the volume already lowered, so it falls much faster than a straight
    // line: from 1 it goes to 0.99, 0.970, 0.941 and is near 0.57 after ten steps. The 99 waits of
    // 0.025 s add up to about 2.5 s.
    for (int i = 99; i >= 1; --i) {
        volume *= static_cast<float>(i) * 0.01f;
        if (Scripts::audioManager) Scripts::audioManager->SetAllMusicVolume(volume);
        co_await platform::WaitRealSeconds(0.025f);
    }
    Log::Info("[InterfaceScript] MusicFadeOutSequenceout ended!");
}

// ---------------------------------------------------------------------------------------------
// Medal pop-ups: one at a time, each for as long as its tweens last, the others queued.

void InterfaceScript::DisplayAchievement(int aNumber) {
    // Every number passes through the queue, which keeps the order of requests. If 3 and then 5
    // arrive together, 3 is shown at once and 5 stays queued until AchievementSequence takes it.
    pAchievementQueue.push_back(aNumber);
    if (!pShowingAchievement) {
        const int next = pAchievementQueue.front();
        pAchievementQueue.pop_front();
        ShowAchievement(next);
    }
}

void InterfaceScript::ShowAchievement(int aNumber) {
    platform::Transform* found =
        achievementPanel ? achievementPanel->transform().Find("Achievement") : nullptr;
    // Returns before pShowingAchievement is set. The number has already left the queue and is
    // dropped, but the next request is free to try again.
    if (!found) {
        Log::Warning("[InterfaceScript] The achievement panel has no pop-up");
        return;
    }
    SceneObject& popUp = found->sceneObject();
    // The number makes both the text keys and the sprite name: 7 gives Achievement7HeaderText,
    // Achievement7DescriptionText and the sprite Achievement7.
    const std::string medal = "Achievement" + std::to_string(aNumber);
    if (platform::Text* header = TextAt(popUp, "Header"))
        header->SetText(VLocalization::Get(medal + "HeaderText"));
    if (platform::Text* text = TextAt(popUp, "Description"))
        text->SetText(VLocalization::Get(medal + "DescriptionText"));
    if (platform::Text* progress = TextAt(popUp, "Progress"))
        progress->SetText(VLocalization::Get("AchievementUnlockedText"));
    if (platform::Transform* icon = popUp.transform().Find("Icon"))
        if (auto* image = icon->sceneObject().GetComponent<platform::Image>())
            image->SetSprite(AtlasManager::tolvek2AchievementsAtlas
                                 ? AtlasManager::tolvek2AchievementsAtlas->Get(medal)
                                 : nullptr);
    popUp.SetActive(true);
    RestartTweens(popUp);
    PlaySound("Interface/Achievement");
    pShowingAchievement = true;
    // At least half a second, so a pop-up with short tweens or none can still be seen: a longest
    // tween of 0.3 s waits 0.5, one of 2 s waits 2.
    pAchievementSequence = StartSequence(AchievementSequence(std::max(TweenLength(popUp), 0.5f)));
}

platform::Sequence InterfaceScript::AchievementSequence(float aSeconds) {
    co_await platform::WaitRealSeconds(aSeconds);
    // The order counts because all medals share one pop-up object. It is hidden before the next is
    // shown; the other way round the new medal would vanish at once. The flag is lowered first
    // since ShowAchievement raises it again, and stays down when the queue is empty.
    pShowingAchievement = false;
    if (platform::Transform* popUp =
            achievementPanel ? achievementPanel->transform().Find("Achievement") : nullptr)
        popUp->sceneObject().SetActive(false);
    if (!pAchievementQueue.empty()) {
        const int next = pAchievementQueue.front();
        pAchievementQueue.pop_front();
        ShowAchievement(next);
    }
}

// ---------------------------------------------------------------------------------------------
// Cinematic shots

void InterfaceScript::Trigger(std::string_view aName) {
    // These two names start no shot; every other name is taken as the name of a camera marker.
    if (aName == "Katie" || aName == "BigBoss") return;
    Log::Info("[InterfaceScript] Trigger not recognized, trying to activate cinematic: " +
              std::string(aName));
    ActivateCinematicShot(std::string(aName));
}

void InterfaceScript::ActivateCinematicShot(std::string aName) {
    Log::Info("[InterfaceScript] ActivateCinematicShot received: " + aName);
    if (cinematicInProgress) return;  // one shot at a time; the first one's camera is kept
    cinematicInProgress = true;
    // Callers may give the short or the full marker name: Bridge becomes BridgeCamera_Dummy, and a
    // name that already contains the ending is kept.
    if (aName.find("Camera_Dummy") == std::string::npos) aName += "Camera_Dummy";
    Show(gamePanel, false);
    if (overlayPanel)
        if (auto* overlay = overlayPanel->GetComponent<OverlayPanel>()) overlay->ActivateOverlay("BarsIn");
    // Read before SetCameraAt replaces the settings, since DeactivatCinematicShot returns to them.
    // With no active camera the string is empty and nothing is restored later.
    const CameraData* camera = CameraManager::activeCameraData();
    cinematicCameraSetting = camera ? camera->settings : std::string();
    SetCameraAt("Cinematic", aName);
    PlaySound("Interface/GadgetBulletTime");
    if (Scripts::audioManager) Scripts::audioManager->SetAllMusicVolume(0.1f);
    if (LevelScript* level = Scripts::levelScript.Get()) level->acceptUserInput = false;
    Data::pausingAllowed = false;
    // The physics step shrinks with the time scale: 0.02 x 0.1 = 0.002, so slow motion keeps about
    // as many steps per real second as normal play. Both values must be changed together, here and
    // when the shot ends.
    platform::Time::SetTimeScale(0.1f);
    platform::Time::SetFixedDeltaTime(0.002f);
    CallLater(0.3f, [this] { DeactivatCinematicShot(); });
}

void InterfaceScript::DeactivatCinematicShot() {
    if (overlayPanel)
        if (auto* overlay = overlayPanel->GetComponent<OverlayPanel>()) overlay->ActivateOverlay("BarsOut");
    // Needs both a remembered setting and an active camera. The current target is passed along
    // only if the setting holds an object pointer that is not null; otherwise the settings are
    // restored without one.
    if (!cinematicCameraSetting.empty() && CameraManager::activeCamera()) {
        if (const auto target = CameraManager::GetSetting("target");
            target && std::get_if<SceneObject*>(&*target) && *std::get_if<SceneObject*>(&*target))
            CameraManager::UpdateSettings(cinematicCameraSetting, *std::get<SceneObject*>(*target));
        else CameraManager::UpdateSettings(cinematicCameraSetting);
    }
    PlaySound("Interface/Unlocked");
    // Undoes the slow motion in full: scale and physics step return to 1 and 0.02, and the music
    // from 0.1 to the volume in Data.
    platform::Time::SetTimeScale(1.0f);
    platform::Time::SetFixedDeltaTime(0.02f);
    if (Scripts::audioManager) Scripts::audioManager->SetAllMusicVolume(Data::musicVolume);
    // Play given back only while the mission still runs (it may have ended during the shot).
    if (Data::scene == "Level" && MissionManager::missionInProgress) {
        Data::pausingAllowed = true;
        if (LevelScript* level = Scripts::levelScript.Get()) level->acceptUserInput = true;
    } else if (Data::scene == "Level" && !MissionManager::missionData) {
        Data::pausingAllowed = true;  // no mission set-up in this build: play is the free city
        if (LevelScript* level = Scripts::levelScript.Get()) level->acceptUserInput = true;
    }
    // The camera setting and the HUD wait one second more, and the conditions are read when the
    // call runs, so a mission that ends within that second is noticed.
    CallLater(1.0f, [this] {
        CameraManager::UpdateSetting("lerp", false);
        // The HUD comes back only to play: a mission that ended during the shot has its end screen
        // on the way. One whose opening the shot cut short has not started yet: the HUD coming back
        // finishes the opening, which starts it.
        const GamePanel* hud = GamePanel::Current();
        const bool opening = hud && !hud->openingDone();
        const bool playing = MissionManager::missionInProgress || !MissionManager::missionData || opening;
        // A game over or results panel that is switched on keeps the HUD hidden, even if play
        // otherwise counts as running. A panel that does not exist counts as switched off.
        if (playing && (!gameOverPanel || !gameOverPanel->activeSelf()))
            if (!resultsPanel || !resultsPanel->activeSelf()) Show(gamePanel, true);
    });
    cinematicInProgress = false;
}
