#pragma once
// The autoplay player (`--autoplay`): a test and demonstration player that plays the game through
// the same input a person uses. On the screens it clicks the buttons with the pointer (play, the
// mission's tile, "no thanks" to an offer, retry after a defeat); in a mission it feeds the named
// axes and buttons the hero's controller reads ("Mouse X", "Mouse Y", "Vertical", "Horizontal",
// "Fire1", "NextPrimaryWeapon", "Jump") with what AutoplayFighter decides. It reads the world to
// decide and never calls gameplay code to win. Its events go through the input queue, so an
// input recording of an autoplay run holds them too.
//
// It lives on the start-up's persistent object and sees every scene of the run. One mission
// (`missions` empty): it plays what is set up, retries a failed mission, and stops the game a
// moment after the results screen when `quitAtResults` is set. A cycle (`missions` given): after
// each result it goes on to the next mission of the list that is unlocked, from the results
// screen ("continue") or through the menu and the mission select.
#include <cstddef>
#include <string>
#include <vector>

#include "autoplay/AutoplayFighter.h"
#include "platform/core/Component.h"

struct AutoplaySettings {
    std::vector<int> missions;  // a cycle of missions; empty: the one set up
    bool quitAtResults = true;
    bool fromMenu = true;  // press play in the main menu
    // Soak runs: attempts cut short from the pause screen's retry after this many seconds of
    // the mission (0: never), all but every (shortAttempts + 1)-th attempt of a mission.
    float retryAfter = 0.0f;
    int shortAttempts = 2;
};

class AutoplayPlayer : public platform::Component {
public:
    using Settings = AutoplaySettings;
    // The missions the player wins: soldiers, bosses, red barrels and buildings.
    static const std::vector<int>& WinnableMissions();

    // Asked for by the command line: the start-up adds the component once its managers are made.
    static inline bool requested = false;
    static inline Settings settings;
    static void ResetRun() {
        requested = false;
        settings = Settings{};
    }

    // Heap in use when each attempt began (the soak compares them).
    std::vector<std::size_t> heapAtAttempt;
    int attempts = 0;
    int completed = 0;
    int failed = 0;
    const AutoplayFighter& fighter() const { return pFighter; }

private:
    void OnDisable() override;
    void Update() override;
    void Screens();
    void Fight();
    void Release();
    // Clicks the shown, interactable button of that name with the pointer over two frames;
    // false when there is none.
    bool Click(const std::string& aName);
    void ClickStep();
    bool Shown(const std::string& aScreen) const;
    int NextMission() const;
    bool PickMission(int aMission);

    AutoplayFighter pFighter;
    std::string pClicking;
    int pClickFrame = 0;
    float pWait = 0.0f;  // seconds before the next click on the screens
    float pResultsTime = 0.0f;
    bool pFireHeld = false;
    bool pSlowHeld = false;  // "TolvekTime"
    static constexpr int kTaps = 3;
    bool pTapHeld[kTaps] = {};  // "NextPrimaryWeapon", "Jump", "Fire2" pressed last frame
    bool pWasInProgress = false;
    bool pCounted = false;  // this attempt's end is counted
    float pAttemptTime = 0.0f;
    int pMission = 0;            // the mission of the current attempt
    int pAttemptsOfMission = 0;  // attempts at it in a row
    bool pRetrying = false;      // paused to retry
    float pRetryWait = 0.0f;     // seconds before pausing again when the pause did not come
    int pKeyHeld = 0;            // a key pressed last frame, released in this one
    int pCycleIndex = 0;
};
