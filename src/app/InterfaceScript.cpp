#include "app/InterfaceScript.h"

#include <algorithm>
#include <initializer_list>

#include "ads/Ads.h"
#include "ads/FRatePanel.h"
#include "ads/RewardedVideosMain.h"
#include "ambient/AmbientManager.h"
#include "app/LevelScript.h"
#include "audio/AudioManager.h"
#include "cameras/CameraData.h"
#include "cameras/CameraManager.h"
#include "characters/Tolvek.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AtlasManager.h"
#include "tweens/VTweener.h"
#include "ui/GamePanel.h"

using platform::Log;
using platform::SceneObject;

namespace {

constexpr float kPanelDelay = 1.5f;
constexpr float kLeaveDelay = 0.9f;
constexpr float kSplashDelay = 2.5f;
constexpr float kEndScreenDelay = 2.0f;

// The screens that sit over others and take the keys while they are open: the buttons selected
// first (the first one shown wins) and the buttons that Escape and the game controller's back
// button press.
struct ModalScreen {
    std::string_view name;
    std::initializer_list<std::string_view> firstButtons;
    std::initializer_list<std::string_view> backButtons;
};
const ModalScreen kModalScreens[] = {
    {"ConfirmationPanel", {"Window/ConfirmationNoButton"}, {"Window/ConfirmationNoButton"}},
    {"DailyRewardsPanel",
     {"Window/RewardPopUp/OkButton", "Window/ClaimButton", "Window/DoneButton", "Window/CloseButton"},
     {"Window/RewardPopUp/OkButton", "Window/CloseButton"}},
    {"RewardedVideoPanel", {"Window/WatchVideoButton"}, {"Window/NotWatchVideoButton"}},
    {"RateDialog", {"Window/RateButton"}, {"Window/LaterButton"}},
    {"TutorialPanel", {"Window/GotItButton"}, {}},
    {"House Interstitial Ad", {"CloseButton"}, {"CloseButton"}},
    {"SponsorScreen", {"Window/CloseButton"}, {"Window/CloseButton"}},
};

// The first of aPaths below aScreen that is a shown, interactable button.
platform::Button* FirstShownButton(SceneObject& aScreen, std::initializer_list<std::string_view> aPaths) {
    for (const std::string_view path : aPaths) {
        platform::Transform* found = aScreen.transform().Find(path);
        auto* button = found ? found->sceneObject().GetComponent<platform::Button>() : nullptr;
        if (button && button->IsInteractable()) return button;
    }
    return nullptr;
}

// The sub-screens, each with its back button, in the order back is looked for.
struct SubScreen {
    std::string_view panel;
    std::string_view backButton;
};
constexpr SubScreen kSubScreens[] = {
    {"SettingsPanel", "SettingsBackButton"}, {"HelpPanel", "HelpBackButton"},
    {"CreditsPanel", "CreditsBackButton"},   {"AchievementsPanel", "AchievementsBackButton"},
    {"ShopPanel", "ShopBackButton"},         {"MissionSelectPanel", "MissionSelectBackButton"},
    {"EndGamePanel", "EndGameBackButton"},
};

const ModalScreen* FindModal(std::string_view aName) {
    for (const ModalScreen& modal : kModalScreens)
        if (modal.name == aName) return &modal;
    return nullptr;
}

void PlaySound(std::string_view aName) {
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX(aName);
}

void SetAllMusicVolume(float aVolume) {
    if (Scripts::audioManager) Scripts::audioManager->SetAllMusicVolume(aVolume);
}

bool HeroInVehicle() {
    const Tolvek* hero = Scripts::tolvek.Get();
    return hero && hero->vehicleData.isInVehicle;
}

bool HasButton(SceneObject& aObject) {
    for (platform::Button* button : aObject.GetComponentsInChildren<platform::Button>())
        if (button->IsInteractable()) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and the frame

void InterfaceScript::OnCreate() {
    if (!SceneObject::Find("StartUp")) {
        pActive = false;
        sceneObject().SetActive(false);  // the level script goes to the start-up scene
        return;
    }
    platform::Time::SetTimeScale(1.0f);
    Scripts::interfaceScript = this;
    AtlasManager::Initialize();
    FindPanels();
    if (creditsVersionText)
        creditsVersionText->SetText(VLocalization::Get("VersionText") + ": " + Data::versionNumber);
    CheckForControllers();
    for (SceneObject* child : sceneObject().children()) {
        if (child->name() != "House Interstitial Ad") child->SetActive(false);
        // Every screen can be set apart from the keys while a window is open over it.
        if (!child->GetComponent<platform::CanvasGroup>()) child->AddComponent<platform::CanvasGroup>();
        pScreens.emplace_back(child);
    }
    Show(overlayPanel, true);
    Show(fadePanel, true);
    Show(achievementPanel, true);
    if (platform::Transform* events = sceneObject().transform().Find("EventSystem"))
        events->sceneObject().SetActive(true);
}

void InterfaceScript::FindPanels() {
    const auto find = [this](std::string_view aPath) -> ObjectRef {
        platform::Transform* found = sceneObject().transform().Find(aPath);
        return found ? ObjectRef(&found->sceneObject()) : ObjectRef();
    };
    preloaderPanel = find("PreloaderPanel");
    splashPanel = find("SplashPanel");
    menuPanel = find("MenuPanel");
    missionSelectPanel = find("MissionSelectPanel");
    shopPanel = find("ShopPanel");
    achievementsOverviewPanel = find("AchievementsPanel");
    creditsPanel = find("CreditsPanel");
    settingsPanel = find("SettingsPanel");
    helpPanel = find("HelpPanel");
    endGamePanel = find("EndGamePanel");
    gamePanel = find("GamePanel");
    pausePanel = find("PausePanel");
    optionsPanel = find("OptionsPanel");
    confirmationPanel = find("ConfirmationPanel");
    gameOverPanel = find("GameOverPanel");
    resultsPanel = find("ResultsPanel");
    fadePanel = find("FadePanel");
    achievementPanel = find("AchievementPanel");
    overlayPanel = find("OverlayPanel");
    tutorialPanel = find("TutorialPanel");
    if (platform::Transform* version = sceneObject().transform().Find("CreditsPanel/Version"))
        creditsVersionText = version->sceneObject().GetComponent<platform::Text>();
}

void InterfaceScript::OnEnable() {
    if (!pMissionListening) {
        const platform::Ref<InterfaceScript> self = this;
        pCompletedListener = MissionManager::onMissionCompleted.AddListener([self](const MissionData&) {
            if (InterfaceScript* controller = self.Get()) controller->Results();
        });
        pFailedListener = MissionManager::onMissionFailed.AddListener([self](const MissionData&) {
            if (InterfaceScript* controller = self.Get()) controller->GameOver();
        });
        pMissionListening = true;
    }
    // A fade cut short by switching the interface off would replay its tween and stay on screen.
    if (pStarted && !pFadeSequence.IsRunning()) FadeDone();
    // A pop-up cut short by switching the interface off leaves the way free for the next one.
    if (pShowingAchievement && !pAchievementSequence.IsRunning()) {
        pShowingAchievement = false;
        if (!pAchievementQueue.empty()) {
            const int next = pAchievementQueue.front();
            pAchievementQueue.pop_front();
            CallLater(0.0f, [this, next] { ShowAchievement(next); });
        }
    }
    MedalsBaseManager* medals = Scripts::medalsManager.get();
    if (!medals || pListening) return;
    const platform::Ref<InterfaceScript> self = this;
    pMedalListener = medals->onMedalObtained.AddListener([self](int aMedal) {
        if (InterfaceScript* controller = self.Get()) controller->DisplayAchievement(aMedal);
    });
    pListening = true;
}

void InterfaceScript::OnDisable() {
    if (pMissionListening) {
        MissionManager::onMissionCompleted.RemoveListener(pCompletedListener);
        MissionManager::onMissionFailed.RemoveListener(pFailedListener);
        pMissionListening = false;
    }
    if (MedalsBaseManager* medals = Scripts::medalsManager.get(); medals && pListening)
        medals->onMedalObtained.RemoveListener(pMedalListener);
    pListening = false;
}

void InterfaceScript::OnDestroy() {
    if (Scripts::interfaceScript.Get() == this) Scripts::interfaceScript.Reset();
}

void InterfaceScript::Start() {
    if (!pActive) return;
    pStarted = true;
    Log::Info("[InterfaceScript] Scene is : " + Data::scene);
    if (Data::scene == "Menu") {
        if (Data::splash) StartSplash();
        else StartMenu();
    } else {
        StartGame();
    }
}

void InterfaceScript::Update() {
    // The daily reward's window belongs to the menu: it waits while the splash or the end of the
    // game shows, and a scene that starts straight into play (a retry, a continue, a mission from
    // the command line) keeps it shut; the next menu opens it again.
    const bool splashShows =
        (splashPanel && splashPanel->activeSelf()) || (endGamePanel && endGamePanel->activeSelf());
    if (splashShows || Data::scene != "Menu") {
        if (platform::Transform* daily = sceneObject().transform().Find("DailyRewardsPanel");
            daily && daily->sceneObject().activeSelf()) {
            daily->sceneObject().SetActive(false);
            pDailyRewardWaits = splashShows;
        }
    }
    if (platform::EventSystem* events = platform::EventSystem::current())
        selectedGUIObject = events->currentSelectedSceneObject();
    WireButtons();
    TrackNavigation();
    UpdateModalScreens();
    KeepSelection();
    HandleBack();
    UpdateModalScreens();  // the screens back may have changed
}

void InterfaceScript::LateUpdate() {
    // Screens opened by delayed calls this frame take the keys in the next frame's input already.
    UpdateModalScreens();
    platform::Input::ReleaseVirtualButton("Use");
    platform::Input::ReleaseVirtualButton("NextPrimaryWeapon");
}

// Every button reports to OnButton once: the controller's listener goes next to the listeners
// the other features added (the daily rewards, the tutorial), never in their place.
void InterfaceScript::WireButtons() {
    const platform::Ref<InterfaceScript> self = this;
    for (platform::Button* button : sceneObject().GetComponentsInChildren<platform::Button>()) {
        if (button->onClick.HasListener("InterfaceScript")) continue;
        const ObjectRef object = &button->sceneObject();
        button->onClick.AddListenerOnce("InterfaceScript", [self, object] {
            if (self && object) self->OnButton(*object.Get());
        });
        button->onPointerDown.AddListenerOnce("InterfaceScript", [self, object](const auto&) {
            if (self && object) self->ButtonOnPointerDown(*object.Get());
        });
        button->onPointerExit.AddListenerOnce("InterfaceScript", [self, object](const auto&) {
            if (self && object) self->ButtonOnPointerExit(*object.Get());
        });
        button->onPointerEnter.AddListenerOnce("InterfaceScript", [self, object](const auto&) {
            if (self && object) self->OnRollover(*object.Get());
        });
    }
}

// Keys and game controllers navigate (a button is kept selected); the pointer takes over again
// when the mouse moves or is pressed, or a finger touches.
void InterfaceScript::TrackNavigation() {
    platform::World* world = platform::World::CurrentOrNull();
    if (!world) return;
    const platform::InputState& input = world->input();
    const bool pointer = input.mouseMotion().SqrMagnitude() > 0.0f ||
                         input.pointerDelta().SqrMagnitude() > 0.0f || input.GetPointerButtonDown(0) ||
                         !input.touches().empty();
    const bool navigation = input.GetButtonDown("Submit") || input.GetButtonDown("Cancel") ||
                            input.GetAxisRaw("Horizontal") != 0.0f || input.GetAxisRaw("Vertical") != 0.0f ||
                            input.GetAxisRaw("D-Pad Horizontal") != 0.0f ||
                            input.GetAxisRaw("D-Pad Vertical") != 0.0f ||
                            input.GetKeyDown(platform::Key::Tab);
    if (navigation) {
        Data::controllerUseDetected = true;
    } else if (pointer && Data::controllerUseDetected) {
        Data::controllerUseDetected = false;
        if (platform::EventSystem* events = platform::EventSystem::current())
            events->SetSelectedSceneObject(nullptr);
    }
}

// While a window is open over other screens, only its buttons take the keys and the pointer.
void InterfaceScript::UpdateModalScreens() {
    // Judged with every screen interactable, so a window opened over another window (the sponsor
    // screen over the rewarded offer) can take the keys from it.
    for (const ObjectRef& screen : pScreens)
        if (screen)
            if (auto* group = screen->GetComponent<platform::CanvasGroup>()) group->interactable = true;
    SceneObject* modal = nullptr;
    for (const ObjectRef& screen : pScreens)
        if (screen && screen->activeInHierarchy() && FindModal(screen->name()) && HasButton(*screen))
            modal = screen.Get();
    for (const ObjectRef& screen : pScreens) {
        if (!screen) continue;
        if (auto* group = screen->GetComponent<platform::CanvasGroup>())
            group->interactable = !modal || screen.Get() == modal;
    }
}

void InterfaceScript::KeepSelection() {
    if (!Data::controllerUseDetected) return;
    platform::EventSystem* events = platform::EventSystem::current();
    if (!events) return;
    SceneObject* selected = events->currentSelectedSceneObject();
    // Play itself has no selection: the keys and the pad move the hero, and Space or the pad's A
    // must not press a button of the HUD.
    bool menus = false;
    for (const ObjectRef& screen : pScreens)
        if (screen && screen.Get() != gamePanel.Get() && screen->activeInHierarchy() && HasButton(*screen))
            menus = true;
    if (!menus) {
        if (selected) events->SetSelectedSceneObject(nullptr);
        return;
    }
    bool usable = selected && selected->activeInHierarchy();
    if (usable) {
        const platform::Button* button = selected->GetComponent<platform::Button>();
        usable = button && button->IsInteractable();
    }
    if (usable && selected->name() == "PlayButton" && menuPanel && !menuPanel->activeInHierarchy())
        usable = false;
    if (!usable) SelectAnyButtonSceneObject();
}

SceneObject* InterfaceScript::ScreenOf(SceneObject& aObject) const {
    SceneObject* screen = &aObject;
    while (screen->parent() && screen->parent() != &sceneObject()) screen = screen->parent();
    return screen->parent() == &sceneObject() ? screen : nullptr;
}

bool InterfaceScript::IsShown(std::string_view aPanel) {
    platform::Transform* panel = sceneObject().transform().Find(aPanel);
    return panel && panel->sceneObject().activeInHierarchy();
}

bool InterfaceScript::HandledBackThisFrame() const { return pBackFrame == platform::Time::frameCount(); }

bool InterfaceScript::OwnsBackInput() const {
    if (HandledBackThisFrame()) return true;
    for (const ObjectRef& screen : pScreens) {
        if (!screen || !screen->activeInHierarchy()) continue;
        if (FindModal(screen->name())) return true;
        for (const SubScreen& sub : kSubScreens)
            if (screen->name() == sub.panel) return true;
    }
    return false;
}

void InterfaceScript::HandleBack() {
    if (!platform::Input::GetButtonUp("Cancel") && !platform::Input::GetKeyUp(platform::Key::Escape)) return;
    if (HandledBackThisFrame()) return;
    const auto handled = [this] { pBackFrame = platform::Time::frameCount(); };
    // A window over the others first (the last one open is on top).
    for (auto screen = pScreens.rbegin(); screen != pScreens.rend(); ++screen) {
        if (!*screen || !(*screen)->activeInHierarchy()) continue;
        const ModalScreen* modal = FindModal((*screen)->name());
        if (!modal || !HasButton(**screen)) continue;
        handled();
        if (platform::Button* back = FirstShownButton(**screen, modal->backButtons)) back->Press();
        return;
    }
    for (const SubScreen& sub : kSubScreens) {
        if (!IsShown(sub.panel)) continue;
        handled();
        OnButton(sub.backButton);
        return;
    }
    if (pausePanel && pausePanel->activeInHierarchy()) {
        // The pause keys (Escape among them) resume by themselves; the controller's back button too.
        if (platform::Input::GetKeyUp(platform::Key::Escape)) return;
        handled();
        OnButton("PauseResumeButton");
        return;
    }
    if (platform::Input::GetKeyUp(platform::Key::Escape) && menuPanel && menuPanel->activeInHierarchy()) {
        handled();
        QuitApplication();
    }
}

// ---------------------------------------------------------------------------------------------
// Splash and menu

void InterfaceScript::StartSplash() {
    Log::Info("[InterfaceScript] StartSplash called.");
    Data::splash = false;
    Show(preloaderPanel, false);
    Show(splashPanel, true);
    CallLater(kSplashDelay, [this] { StartMenu(); });
    PlaySound("Interface/Submit");
}

void InterfaceScript::StartMenu() {
    Log::Info("[InterfaceScript] StartMenu called.");
    Data::scene = "Menu";
    AmbientManager::SetAmbientStyle("Level1");
    Show(preloaderPanel, false);
    Show(splashPanel, false);
    if (SceneObject* objects = SceneObject::Find("MenuObjects")) objects->SetActive(true);
    if (GameData::skipToEndGame) Show(endGamePanel, true);
    else Show(menuPanel, true);
    ShowWaitingDailyReward();
    SetCameraAt("Instant", "StartMenuCamera_Dummy");
    Fade("FadeInMenu");
    if (quitAtMenu) {
        Log::Info("[InterfaceScript] The main menu takes input; quitting as asked.");
        platform::Application::Quit();
    }
}

void InterfaceScript::ShowWaitingDailyReward() {
    if (pDailyRewardWaits)
        if (platform::Transform* daily = sceneObject().transform().Find("DailyRewardsPanel"))
            daily->sceneObject().SetActive(true);
    pDailyRewardWaits = false;
}

void InterfaceScript::GoToMenuPanel(SceneObject* aPanel) {
    goToPanel = aPanel;
    CancelCall(pPendingPanel);
    const float scale = platform::Time::timeScale();
    pPendingPanel = CallLater(scale > 0.0f ? kPanelDelay / scale : 0.0f, [this] { OpenMenuPanel(); });
}

void InterfaceScript::OpenMenuPanel() {
    SceneObject* panel = goToPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    std::string name = panel->name();
    if (const std::size_t cut = name.find("Panel"); cut != std::string::npos) name.resize(cut);
    SelectByName(name + "BackButton");
    PlaySound("Interface/Respawn");
}

void InterfaceScript::BackToMenu() {
    CancelCall(pPendingPanel);  // a sub-screen still to open stays closed
    Show(menuPanel, true);
    ShowWaitingDailyReward();
    SelectByName("PlayButton");
    ShowOptions(true);
    Fade("FadeInBack");
    AmbientManager::SetAmbientStyle("Level1");
    SetCameraAt("Instant", "MenuCamera_Dummy");
    PlaySound("Interface/Back");
}

void InterfaceScript::EndMenu() {
    platform::KeyValueStore::SetInt("LevelStartCash", GameData::cash);
    Log::Info("[InterfaceScript] EndMenu called.");
    MusicFadeOut();
    Fade("FadeOutMenu");
    Show(missionSelectPanel, false);
    Show(menuPanel, false);
    ShowOptions(false);
    SetCameraAt("MenuNoShake", "EndMenuCamera_Dummy");
    CallLater(1.0f, [this] { StartGame(); });
}

// ---------------------------------------------------------------------------------------------
// Play and pause

void InterfaceScript::StartGame() {
    Log::Info("[InterfaceScript] StartGame called. Mission: " + std::to_string(GameData::mission));
    Data::scene = "Level";
    // The menu's music has faded out: it ends here, so the fade leaves the music of play alone.
    StopSequence(pMusicFade);
    if (pMusicFade && Scripts::audioManager) Scripts::audioManager->StopAllMusic();
    pMusicFade = {};
    if (SceneObject* objects = SceneObject::Find("MenuObjects")) objects->SetActive(false);
    if (LevelScript* level = Scripts::levelScript.Get()) level->StartLevel();
    if (MissionManager::missionData)
        AmbientManager::SetAmbientStyle(MissionManager::missionData->ambientStyle);
    Fade("FadeInGame");
    Show(gamePanel, true);
    // The HUD's opening sequence ("GET READY !") starts the mission and then shows the tutorial
    // of the first game. An interface without the HUD starts the mission at once.
    if (!gamePanel || !gamePanel->GetComponent<GamePanel>()) {
        if (MissionManager::missionData && !MissionManager::missionInProgress) MissionManager::StartMission();
        if (platform::KeyValueStore::GetInt("Tutorial", 1) == 1) Show(tutorialPanel, true);
    }
    SetAdsOnMenu(true);
}

void InterfaceScript::PauseGame() {
    SetAllMusicVolume(0.1f);
    Show(gamePanel, false);
    PlaySound("Interface/Pause");
    ShowOptions(true);
    Show(pausePanel, true);
    SelectByName("PauseResumeButton");
    const CameraData* camera = CameraManager::activeCameraData();
    previousCameraSetting = camera ? camera->settings : std::string();
    previousCameraSceneObject = nullptr;
    if (const auto target = CameraManager::GetSetting("target"))
        if (const auto* object = std::get_if<SceneObject*>(&*target)) previousCameraSceneObject = *object;
    if (SceneObject* target = previousCameraSceneObject.Get())
        CameraManager::UpdateSettings("Pause", *target);
    else if (CameraManager::activeCamera()) CameraManager::UpdateSettings("Pause");
}

void InterfaceScript::UnPauseGame() {
    // The player's music volume, not the menu's full level.
    SetAllMusicVolume(Data::musicVolume);
    Show(pausePanel, false);
    ShowOptions(false);
    PlaySound("Interface/UnPause");
    Show(gamePanel, true);
    if (previousCameraSetting.empty() || !CameraManager::activeCamera()) return;
    if (SceneObject* target = previousCameraSceneObject.Get())
        CameraManager::UpdateSettings(previousCameraSetting, *target);
    else CameraManager::UpdateSettings(previousCameraSetting);
}

// ---------------------------------------------------------------------------------------------
// Leaving play

void InterfaceScript::LeavePlay(bool aRetry) {
    Show(resultsPanel, false);
    Show(gameOverPanel, false);
    Show(gamePanel, false);
    if (aRetry) Show(pausePanel, false);
    MusicFadeOut();
    Fade("FadeOutGame");
    Data::scene = aRetry ? "Level" : "Menu";
    platform::Time::SetTimeScale(1.0f);
    SetCameraAtHero("TolvekSky");
    // An attempt left for a retry is discarded; the scene loaded again starts afresh.
    if (aRetry) MissionManager::missionInProgress = false;
    CallLater(kLeaveDelay, [aRetry] {
        LevelScript* level = Scripts::levelScript.Get();
        if (!level) return;
        if (aRetry) level->RetryGame();
        else level->QuitGame();
    });
}

void InterfaceScript::EndGame() {
    SetAdsOnMenu(false);
    LeavePlay(false);
}

void InterfaceScript::RetryGame() { LeavePlay(true); }

void InterfaceScript::ContinueGame() {
    platform::KeyValueStore::SetInt("LevelStartCash", GameData::cash);
    Show(resultsPanel, false);
    Fade("FadeOutGame");
    CallLater(kLeaveDelay, [] {
        if (LevelScript* level = Scripts::levelScript.Get()) level->QuitGame();
    });
}

void InterfaceScript::GameOver() {
    Show(gamePanel, false);
    Show(tutorialPanel, false);  // the end screens are not for the tutorial (it comes back next game)
    if (Scripts::audioManager) Scripts::audioManager->StopAllMusic();
    PlaySound("Interface/DeathJingle");
    CallLater(kEndScreenDelay, [this] {
        Log::Info("[InterfaceScript] GameOver called.");
        SetCameraAtHero(HeroInVehicle() ? "VehicleGameOver" : "TolvekGameOver");
        Show(gamePanel, false);
        Show(gameOverPanel, true);
    });
}

void InterfaceScript::Results() {
    {
        SceneObject* edit = SceneObject::Find("MyEdit");
        Ads* ads = edit ? edit->GetComponent<Ads>() : nullptr;
        platform::Transform* ratePanel = resultsPanel ? resultsPanel->transform().Find("RatePanel") : nullptr;
        FRatePanel::OnResults(ratePanel ? &ratePanel->sceneObject() : nullptr,
                              ads ? ads->rateDialog.Get() : nullptr);
    }
    for (const char* input : {"Fire1", "Fire2", "Jump", "Crouch", "TolvekTime", "NextPrimaryWeapon"})
        platform::Input::ReleaseVirtualButton(input);
    Show(gamePanel, false);
    Show(tutorialPanel, false);
    if (Scripts::audioManager) Scripts::audioManager->StopAllMusic();
    PlaySound("Interface/VictoryJingle");
    CallLater(kEndScreenDelay, [this] {
        Log::Info("[InterfaceScript] Results called.");
        SetCameraAtHero(HeroInVehicle() ? "VehicleResults" : "TolvekResults");
        Show(gamePanel, false);  // a cinematic shot that ended meanwhile may have shown it again
        Show(resultsPanel, true);
    });
}

void InterfaceScript::QuitApplication() {
    Log::Info("[InterfaceScript] Quitting the application.");
    platform::Application::Quit();
}

// The rewarded-offer panel on "MyEdit"; without one, the way on that declining it takes.
void InterfaceScript::OpenRewardedOffer(std::string_view aMode) {
    if (SceneObject* edit = SceneObject::Find("MyEdit"))
        if (auto* offer = edit->GetComponent<RewardedVideosMain>()) {
            offer->SetPanelActive(aMode);
            return;
        }
    Log::Info("[InterfaceScript] No rewarded offer in this scene; going on (" +
              std::string(aMode.empty() ? "Start" : aMode) + ").");
    if (aMode == "Retry") {
        Show(pausePanel, false);
        RetryGame();
    } else if (aMode == "Continue") {
        ContinueGame();
    } else {
        EndMenu();
    }
}

// `onMenu` of the cash-video offer: set when play starts, cleared when it ends (the name is the
// design's, inverted).
void InterfaceScript::SetAdsOnMenu(bool aOnMenu) {
    if (SceneObject* edit = SceneObject::Find("MyEdit"))
        if (auto* ads = edit->GetComponent<Ads>()) ads->onMenu = aOnMenu;
}

// ---------------------------------------------------------------------------------------------
// Helpers

void InterfaceScript::Show(const ObjectRef& aPanel, bool aShow) {
    if (SceneObject* panel = aPanel.Get()) panel->SetActive(aShow);
}

void InterfaceScript::SelectByName(std::string_view aName) {
    // The one that is shown when names repeat (the pause screen's and the options strip's help).
    SceneObject* found = nullptr;
    for (platform::Button* button : sceneObject().GetComponentsInChildren<platform::Button>())
        if (button->sceneObject().name() == aName) {
            found = &button->sceneObject();
            break;
        }
    SetSelectedSceneObject(found);
}

void InterfaceScript::SetCameraAt(std::string_view aSet, std::string_view aMarker) {
    if (!CameraManager::activeCamera()) return;
    if (SceneObject* marker = SceneObject::Find(aMarker)) CameraManager::UpdateSettings(aSet, *marker);
    else CameraManager::UpdateSettings(aSet);
}

// The camera on the hero (or the vehicle he drives); the current target until the hero exists.
void InterfaceScript::SetCameraAtHero(std::string_view aSet) {
    if (!CameraManager::activeCamera()) return;
    if (const auto target = CameraManager::GetSetting("target"))
        if (const auto* object = std::get_if<SceneObject*>(&*target); object && *object) {
            CameraManager::UpdateSettings(aSet, **object);
            return;
        }
    CameraManager::UpdateSettings(aSet);
}

// ---------------------------------------------------------------------------------------------
// Selection for keyboard and game-controller navigation

void InterfaceScript::CheckForControllers() {
    Log::Info("[InterfaceScript] Detecting joystick names...!");
    const std::vector<std::string> names = platform::Input::GetJoystickNames();
    for (const std::string& name : names) Log::Info("[InterfaceScript] Joystick name: " + name);
    if (!names.empty()) {
        Log::Info("[InterfaceScript] At least one joystick found!");
        Data::controllerUseDetected = true;
    } else {
        Log::Info("[InterfaceScript] No joystick names found!");
    }
}

// The first button of the screen on top: the last window open over the others, else the first
// button of the interface in hierarchy order (never the branding link).
void InterfaceScript::SelectAnyButtonSceneObject() {
    platform::EventSystem* events = platform::EventSystem::current();
    if (!events) return;
    SceneObject* top = TopScreen();
    if (top)
        if (const ModalScreen* modal = FindModal(top->name()))
            if (platform::Button* button = FirstShownButton(*top, modal->firstButtons)) {
                events->SetSelectedSceneObject(&button->sceneObject());
                return;
            }
    SceneObject* first = nullptr;
    for (platform::Button* button :
         (top ? *top : sceneObject()).GetComponentsInChildren<platform::Button>()) {
        if (!button->IsInteractable() || button->sceneObject().name() == "BrandingButton") continue;
        first = &button->sceneObject();
        break;
    }
    events->SetSelectedSceneObject(first);
}

SceneObject* InterfaceScript::TopScreen() const {
    SceneObject* top = nullptr;
    for (const ObjectRef& screen : pScreens)
        if (screen && screen->activeInHierarchy() && FindModal(screen->name()) && HasButton(*screen))
            top = screen.Get();
    return top;
}

void InterfaceScript::SetSelectedSceneObject(SceneObject* aObject) {
    if (!Data::controllerUseDetected) return;
    if (platform::EventSystem* events = platform::EventSystem::current())
        events->SetSelectedSceneObject(aObject);
}
