#pragma once
// The registry of the game's single instances. Entries are empty until their owner registers
// them; callers check before use.
#include <memory>

class AchievementDisplay;
class AudioManager;
class MedalsManager;
class SettingsDisplay;

class Scripts {
public:
    Scripts() = delete;

    static inline std::shared_ptr<AudioManager> audioManager;
    static inline std::shared_ptr<MedalsManager> medalsManager;
    // The interface controller of the current game scene, as far as the medals need it.
    static inline AchievementDisplay* interfaceScript = nullptr;
    // The same controller, as far as the audio manager needs it (the settings panel).
    static inline SettingsDisplay* settingsDisplay = nullptr;
};
