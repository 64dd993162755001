#pragma once
// The component of the start-up scene: reads the globals and shared-data documents, loads the
// player's save and mission progress, creates the shared managers and moves on to the loading
// scene. Its object survives every later scene change; it pauses a running mission when the window
// loses or gains the focus. A second copy (the start-up scene entered again) removes itself.
#include <optional>
#include <string>

#include "platform/core/Component.h"

class StartUpCode : public platform::Component {
public:
    // Resource paths of the two documents.
    std::string globalsText = "Data/Globals";
    std::string sharedText = "Data/SharedData";
    // The first pause notification after start-up is the platform's own and is passed over.
    bool avoidStartUpPause = true;

    // The one-time set-up once the scenes are there: the save, the managers, the loading scene.
    void Initialize();
    bool initialized() const { return pInitialized; }

    // A mission to play at once instead of the menu (the command line's --mission N): applied
    // after the save is read, so the game scene starts the mission when it loads.
    static inline std::optional<int> startMission;

    // Forgets that a start-up ran (tests that start the game again in one process).
    static void ResetRun() {
        pRanOnce = false;
        startMission.reset();
    }

private:
    static void ChooseFirstQuality();
    void OnCreate() override;
    void Update() override;
    void OnApplicationFocus(bool aFocused) override;
    void OnApplicationPause(bool aPaused) override;

    bool pInitialized = false;
    bool pReadDocuments = false;
    static inline bool pRanOnce = false;
};
