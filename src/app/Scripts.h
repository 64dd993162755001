#pragma once
// The registry of the game's single instances. Entries are empty until their owner registers
// them; callers check before use.
#include <memory>

class AchievementDisplay;
class MedalsManager;

class Scripts {
public:
    Scripts() = delete;

    static inline std::shared_ptr<MedalsManager> medalsManager;
    // The interface controller of the current game scene, as far as the medals need it.
    static inline AchievementDisplay* interfaceScript = nullptr;
};
