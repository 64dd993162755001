#pragma once
// The interface controller: the component on the interface root of the game scene. It owns the
// screens of the interface and moves between them (splash, main menu and its sub-screens, play,
// pause and its sub-screens, game over, results, the end of the game), dispatches every button by
// its scene object's name, runs the named fades, the music fade-out, the medal pop-ups (one after
// another), the cinematic shots of the level, and the selection of a button for keyboard and
// game-controller navigation.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/InterfaceController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

class InterfaceScript : public platform::Component, public InterfaceController {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // For measuring start-up: the game quits once the main menu is shown (--quit-at-menu).
    static inline bool quitAtMenu = false;

    // The screens, found below the interface root by name when it is created.
    ObjectRef preloaderPanel, splashPanel, menuPanel, missionSelectPanel, shopPanel,
        achievementsOverviewPanel, creditsPanel, settingsPanel, helpPanel, endGamePanel;
    ObjectRef gamePanel, pausePanel, optionsPanel, confirmationPanel, gameOverPanel, resultsPanel;
    ObjectRef fadePanel, achievementPanel, overlayPanel, tutorialPanel;
    // The panel the pending panel change opens.
    ObjectRef goToPanel;
    platform::Ref<platform::Text> creditsVersionText;
    bool cinematicInProgress = false;
    // The camera set and target before the pause.
    std::string previousCameraSetting;
    ObjectRef previousCameraSceneObject;
    // The camera set before the cinematic shot (kept apart from the pause's).
    std::string cinematicCameraSetting;
    ObjectRef selectedGUIObject;

    // Splash and menu.
    void StartSplash();
    void StartMenu();
    void GoToMenuPanel(platform::SceneObject* aPanel);
    void OpenMenuPanel();
    void BackToMenu();
    void EndMenu() override;
    // Play.
    void StartGame();
    void PauseGame();
    void UnPauseGame();
    // Leaving play (each reloads the game scene after 0.9 s of game time).
    void EndGame();
    void RetryGame() override;
    void ContinueGame() override;
    void GameOver();
    void Results();
    void QuitApplication();

    void OnButton(platform::SceneObject& aButton);
    void OnButton(std::string_view aName) override;
    void ButtonOnPointerDown(platform::SceneObject& aButton);
    void ButtonOnPointerExit(platform::SceneObject& aButton);
    void OnRollover(platform::SceneObject& aButton);
    void OpenURL(std::string_view aUrl);

    void Fade(std::string_view aName) override;
    void FadeDone();
    void MusicFadeOut();
    // Shows the medal's pop-up, or queues it behind the one on screen.
    void DisplayAchievement(int aNumber);
    std::size_t queuedAchievements() const { return pAchievementQueue.size(); }

    void Trigger(std::string_view aName);
    void ActivateCinematicShot(std::string aName);
    void DeactivatCinematicShot();

    void CheckForControllers();
    void SelectAnyButtonSceneObject();
    void SetSelectedSceneObject(platform::SceneObject* aObject) override;
    void OpenRewardedOffer(std::string_view aMode) override;
    platform::SceneObject* optionsStrip() override { return optionsPanel.Get(); }
    bool IsShown(std::string_view aPanel) override;

    // Escape and the game controller's back button go back one screen, one consumer a frame: the
    // pause keys leave them alone while a screen over the pause is open or the interface took them.
    bool OwnsBackInput() const;
    bool HandledBackThisFrame() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void FindPanels();
    void WireButtons();
    void TrackNavigation();
    void UpdateModalScreens();
    void KeepSelection();
    void HandleBack();
    platform::SceneObject* TopScreen() const;
    platform::SceneObject* ScreenOf(platform::SceneObject& aObject) const;
    void ShowAchievement(int aNumber);
    // The daily reward's window that waited for the menu (behind the splash or the end of the game).
    void ShowWaitingDailyReward();
    platform::Sequence AchievementSequence(float aSeconds);
    platform::Sequence FadeSequence(float aSeconds);
    platform::Sequence MusicFadeOutSequence();
    void SetCameraAt(std::string_view aSet, std::string_view aMarker);
    void SetCameraAtHero(std::string_view aSet);
    void Show(const ObjectRef& aPanel, bool aShow);
    void ShowOptions(bool aShow) { Show(optionsPanel, aShow); }
    void SelectByName(std::string_view aName);
    void LeavePlay(bool aRetry);
    void SetAdsOnMenu(bool aOnMenu);
    void MenuSubScreen(const ObjectRef& aPanel, std::string_view aAmbient, std::string_view aMarker,
                       bool aWithEffects);

    platform::DelayedCall pPendingPanel{};
    platform::SequenceHandle pFadeSequence{};
    platform::SequenceHandle pMusicFade{};
    platform::SequenceHandle pAchievementSequence{};
    std::deque<int> pAchievementQueue;
    bool pShowingAchievement = false;
    bool pDailyRewardWaits = false;  // the window asked to open during the splash
    unsigned pMedalListener = 0;
    unsigned pCompletedListener = 0;  // the mission's end opens the results or game-over screen
    unsigned pFailedListener = 0;
    bool pMissionListening = false;
    bool pListening = false;
    bool pStarted = false;
    bool pActive = true;  // false: opened without the start-up object
    std::int64_t pBackFrame = -1;
    std::vector<ObjectRef> pScreens;  // the root's children, in order
    std::vector<std::string> pHeldByPointer;
};
