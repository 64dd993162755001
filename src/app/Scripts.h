#pragma once
// The registry of the game's single instances. Entries are empty until their owner registers
// them; callers check before use.
#include <memory>

#include "platform/core/Ref.h"

class AchievementDisplay;
class AudioManager;
class InputManager;
class LevelScript;
class MedalsManager;
class SettingsDisplay;

class Scripts {
public:
    Scripts() = delete;

    static inline std::shared_ptr<AudioManager> audioManager;
    static inline std::shared_ptr<InputManager> inputManager;
    static inline std::shared_ptr<MedalsManager> medalsManager;
    // The level script of the current game scene; empty when it is gone.
    static inline platform::Ref<LevelScript> levelScript;
    // The interface controller of the current game scene, as far as the medals need it.
    static inline AchievementDisplay* interfaceScript = nullptr;
    // The same controller, as far as the audio manager needs it (the settings panel).
    static inline SettingsDisplay* settingsDisplay = nullptr;

    // Creates the managers that live for the whole run.
    static void Initialize();
    // Empties every entry (tests that start the game again in one process).
    static void Clear();
};
