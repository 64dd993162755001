/*
 * Each frame Update either plays or works the screens. With a mission running, a living hero, no
 * pause and no click under way, Fight turns the fighter's controls into input events; otherwise
 * Release lets go of the controls and Screens starts at most one click. A click is spread over
 * frames: Click places the pointer, ClickStep presses it and then sets the wait before the next
 * one. The start of a mission opens an attempt and resets its state, and the results or game over
 * screen counts its end. The held flags record what is pressed, so that presses and releases stay
 * paired.
 */
#include "autoplay/AutoplayPlayer.h"

#include <algorithm>

#include "characters/Tolvek.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/KeyCodes.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuPanel.h"

using platform::Log;
using platform::SceneObject;

namespace {

constexpr float kBetweenClicks = 0.5f;  // seconds of real time, as a person would
// Used only without a cycle of missions, and counted in real time.
constexpr float kResultsShown = 2.0f;

platform::InputQueue& Queue() { return platform::World::Current().inputQueue(); }

SceneObject* Interface() { return SceneObject::Find("Interface"); }

// Searched afresh on each call, so no pointer is kept when a scene goes away. A button that is not
// interactable is passed over, so callers see it just like an absent one: null.
platform::Button* FindButton(const std::string& aName) {
    SceneObject* root = Interface();
    if (!root) return nullptr;
    for (platform::Button* button : root->GetComponentsInChildren<platform::Button>())
        if (button->sceneObject().name() == aName && button->IsInteractable()) return button;
    return nullptr;
}

}  // namespace

// Each is won by a test of its own (tests/content/AutoplayTest.cpp).
const std::vector<int>& AutoplayPlayer::WinnableMissions() {
    static const std::vector<int> missions = {1, 2, 4, 6, 7, 10, 11, 12, 16, 18, 20, 21, 23, 27, 30};
    return missions;
}

// Being found is not enough: the screen must be active along with its parents. Without an
// interface the answer is false.
bool AutoplayPlayer::Shown(const std::string& aScreen) const {
    SceneObject* root = Interface();
    platform::Transform* screen = root ? root->transform().Find(aScreen) : nullptr;
    return screen && screen->sceneObject().activeInHierarchy();
}

// Only begins the click. A non-empty pClicking marks it as under way and keeps Update out of Fight
// and Screens until ClickStep clears it, so a caller must stop after the first true: a second call
// would move the pointer before the press.
bool AutoplayPlayer::Click(const std::string& aName) {
    platform::Button* button = FindButton(aName);
    if (!button) return false;
    const auto* rect = button->GetComponent<platform::RectTransform>();
    if (!rect) return false;
    Queue().MovePointer(rect->screenRect().center());
    pClicking = aName;
    pClickFrame = 0;
    return true;
}

// Runs once per Update while pClicking is set. If Click ran in frame 10, frame 11 counts to 1 and
// presses, and frame 12 counts to 2, clears the name and starts the wait.
void AutoplayPlayer::ClickStep() {
    // The pointer moved in the last frame; the button under it takes the press and the release.
    if (++pClickFrame == 1) {
        Queue().PressPointer(0);
        Queue().ReleasePointer(0);
        return;
    }
    Log::Info("[AutoplayPlayer] Clicked " + pClicking + ".");
    pClicking.clear();
    pWait = kBetweenClicks;
}

void AutoplayPlayer::OnDisable() { Release(); }

// May run every frame: the axes are zeroed again, but a button is released only if its flag says
// it is down. The order of the names must match the one in Fight, as both index pTapHeld.
void AutoplayPlayer::Release() {
    platform::InputQueue& queue = Queue();
    for (const char* axis : {"Mouse X", "Mouse Y", "Vertical", "Horizontal"}) queue.SetAxis(axis, 0.0f);
    if (pFireHeld) queue.ReleaseButton("Fire1");
    const char* names[kTaps] = {"NextPrimaryWeapon", "Jump", "Fire2"};
    for (int i = 0; i < kTaps; ++i) {
        if (pTapHeld[i]) queue.ReleaseButton(names[i]);
        pTapHeld[i] = false;
    }
    if (pSlowHeld) queue.ReleaseButton("TolvekTime");
    pFireHeld = pSlowHeld = false;
}

void AutoplayPlayer::Update() {
    // Done before anything else because several paths below return early and would leave the key
    // down.
    if (pKeyHeld != 0) {
        Queue().ReleaseKey(pKeyHeld);
        pKeyHeld = 0;
    }
    const bool inProgress = MissionManager::missionInProgress;
    // Only the change from false to true opens an attempt, so the frames that follow do not count
    // it again.
    if (inProgress && !pWasInProgress) {
        ++attempts;
        heapAtAttempt.push_back(platform::HeapInUse());
        pFighter.Reset();
        pCounted = false;
        pAttemptTime = 0.0f;
        const int mission = MissionManager::missionData ? MissionManager::missionData->mission : 0;
        // A different mission starts again at 1; this count decides below which attempts are cut
        // short.
        pAttemptsOfMission = mission == pMission ? pAttemptsOfMission + 1 : 1;
        pMission = mission;
        Log::Info("[AutoplayPlayer] Attempt " + std::to_string(attempts) + " at mission " +
                  std::to_string(MissionManager::missionData ? MissionManager::missionData->mission : 0) +
                  ".");
    }
    pWasInProgress = inProgress;

    // The first game's tutorial stands over play: its steps are confirmed one by one.
    if (pClicking.empty() && Shown("TutorialPanel") &&
        (pWait -= platform::Time::unscaledDeltaTime()) <= 0.0f) {
        // The return below skips Fight, so a fire button or axis still held would stay on under
        // the panel.
        Release();
        Click("GotItButton");
        return;
    }
    Tolvek* hero = Scripts::tolvek.Get();
    if (inProgress && hero && !hero->isDead() && !Data::pause && Shown("GamePanel") && pClicking.empty()) {
        // Grows only in frames of play; time spent paused or clicking does not use up retryAfter.
        pAttemptTime += platform::Time::deltaTime();
        // With shortAttempts at 2 the remainder is taken by 3: attempts 1 and 2 are cut, 3 runs to
        // its end, 4 and 5 are cut, 6 runs on.
        const bool cut = settings.retryAfter > 0.0f && pAttemptTime > settings.retryAfter &&
                         pAttemptsOfMission % (settings.shortAttempts + 1) != 0;
        if (!cut) {
            Fight();
            return;
        }
        Release();
        // Still in play after the two seconds means the pause did not come, so the key is pressed
        // again. Once paused, Update reaches Screens instead, which clicks retry.
        if (pRetrying && (pRetryWait -= platform::Time::unscaledDeltaTime()) < 0.0f) pRetrying = false;
        if (!pRetrying) {
            // The keyboard's pause key (the pause button belongs to the touch controls).
            pKeyHeld = platform::Key::Letter('p');
            Queue().PressKey(pKeyHeld);
            pRetrying = true;
            pRetryWait = 2.0f;
        }
        return;
    }
    Release();
    if (!pClicking.empty()) {
        ClickStep();
        return;
    }
    pWait -= platform::Time::unscaledDeltaTime();
    if (pWait > 0.0f) return;
    Screens();
}

void AutoplayPlayer::Fight() {
    Tolvek& hero = *Scripts::tolvek;
    const AutoplayControls controls = pFighter.Step(hero, platform::Time::deltaTime());
    platform::InputQueue& queue = Queue();
    queue.SetAxis("Mouse X", controls.turn);
    queue.SetAxis("Mouse Y", controls.look);
    queue.SetAxis("Vertical", controls.forward);
    queue.SetAxis("Horizontal", controls.strafe);
    // Held buttons send an event only when the wish differs from the flag, not one every frame.
    if (controls.bulletTime != pSlowHeld) {
        if (controls.bulletTime) queue.PressButton("TolvekTime");
        else queue.ReleaseButton("TolvekTime");
        pSlowHeld = controls.bulletTime;
    }
    if (controls.fire != pFireHeld) {
        if (controls.fire) queue.PressButton("Fire1");
        else queue.ReleaseButton("Fire1");
        pFireHeld = controls.fire;
    }
    // Taps: pressed in one frame, released in the next.
    const bool taps[kTaps] = {controls.nextWeapon, controls.jump, controls.throwExplosive};
    const char* names[kTaps] = {"NextPrimaryWeapon", "Jump", "Fire2"};
    for (int i = 0; i < kTaps; ++i) {
        // A tap still wanted while its button is down waits: a wish lasting four frames gives
        // press, release, press, release.
        if (pTapHeld[i]) {
            queue.ReleaseButton(names[i]);
            pTapHeld[i] = false;
        } else if (taps[i]) {
            queue.PressButton(names[i]);
            pTapHeld[i] = true;
        }
    }
}

int AutoplayPlayer::NextMission() const {
    const std::vector<int>& cycle = settings.missions;
    if (cycle.empty()) return GameData::mission;
    // The next of the list that is unlocked, from where the cycle stands.
    for (std::size_t step = 0; step < cycle.size(); ++step) {
        // The index may stand one past the end, and the remainder wraps it: in a list of 1, 2, 4
        // an index of 3 gives mission 1 again. Locked missions are stepped over.
        const int mission = cycle[(static_cast<std::size_t>(pCycleIndex) + step) % cycle.size()];
        if (mission <= GameData::unlockedMissions) return mission;
    }
    // Nothing in the list is unlocked yet.
    return 1;
}

// Takes one step per call: the tile if it can be clicked, else one page towards it. Screens calls
// again after the wait, so mission 23 seen from the first page takes two page clicks and then the
// tile.
bool AutoplayPlayer::PickMission(int aMission) {
    if (Click(std::to_string(aMission))) return true;
    // The tile is on another page of the mission select.
    const int page = (aMission - 1) / 10 + 1;
    // Tells the page by its first or last tile, 1 or 10, 11 or 20, 21 or 30, so one of the two
    // being locked does not hide it.
    const int shownFirst = [&] {
        for (int n = 1; n <= 30; n += 10)
            if (FindButton(std::to_string(n)) || FindButton(std::to_string(n + 9))) return n;
        return 0;
    }();
    if (shownFirst == 0) return false;  // the tiles are still being built
    return Click((shownFirst - 1) / 10 + 1 < page ? "NextPageButton" : "PreviousPageButton");
}

// The order is the priority: what can lie over another screen is handled first, and each click
// ends the call because only one can be under way.
void AutoplayPlayer::Screens() {
    // Offers and prompts that stand in the way are declined.
    for (const char* dismiss : {"NotWatchVideoButton", "LaterButton", "GotItButton"})
        if (Click(dismiss)) return;
    if (Shown("DailyRewardsPanel")) {
        if (Click("ClaimButton") || Click("CloseButton")) return;
    }
    if (Shown("PausePanel")) {
        // The flag tells a pause made to cut the attempt from any other, which is simply resumed.
        // It stays set until the retry button is really clicked.
        if (pRetrying) {
            if (Click("RetryPauseButton")) pRetrying = false;
        } else {
            Click("PauseResumeButton");
        }
        return;
    }
    if (Shown("GameOverPanel")) {
        // The panel stays up over many calls; the flag, cleared when an attempt starts, lets each
        // end count once.
        if (!pCounted) {
            ++failed;
            pCounted = true;
        }
        Click("RetryButton");
        return;
    }
    if (Shown("ResultsPanel")) {
        if (!pCounted) {
            ++completed;
            pCounted = true;
            pResultsTime = 0.0f;
            const auto& cycle = settings.missions;
            if (!cycle.empty()) {
                const auto at =
                    std::find(cycle.begin(), cycle.end(),
                              MissionManager::missionData ? MissionManager::missionData->mission : 0);
                // Points behind the mission just won, or at the start of the list if it is not in
                // it. A defeat leaves the index alone.
                pCycleIndex = at == cycle.end() ? 0 : static_cast<int>(at - cycle.begin()) + 1;
            }
        }
        if (settings.missions.empty()) {
            pResultsTime += platform::Time::unscaledDeltaTime();
            if (settings.quitAtResults && pResultsTime >= kResultsShown) platform::Application::Quit(0);
            return;
        }
        // The results move the game on to the next mission: continue when it is the one wanted.
        if (NextMission() == GameData::mission) Click("ContinueButton");
        else Click("QuitButton");
        return;
    }
    if (Shown("EndGamePanel")) {
        Click("EndGameBackButton");
        return;
    }
    if (Shown("MissionSelectPanel")) {
        PickMission(NextMission());
        return;
    }
    if (Shown("MenuPanel") && (settings.fromMenu || !settings.missions.empty())) {
        SceneObject* root = Interface();
        platform::Transform* panel = root ? root->transform().Find("MenuPanel") : nullptr;
        const auto* menu = panel ? panel->sceneObject().GetComponent<MenuPanel>() : nullptr;
        // The play button is left alone while the menu's sequence runs; a later frame tries again.
        if (menu && menu->sequenceRunning()) return;
        Click("PlayButton");
    }
}
