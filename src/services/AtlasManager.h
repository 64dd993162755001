#pragma once
// The interface's sprite sheets, loaded once when the interface controller is created.
#include <memory>

#include "services/Atlas.h"

class AtlasManager {
public:
    // All members are static, so no object of this class is to be made.
    AtlasManager() = delete;

    static inline std::shared_ptr<Atlas> tolvek2IconsAtlas;
    static inline std::shared_ptr<Atlas> tolvek2InterfaceAtlas;
    static inline std::shared_ptr<Atlas> tolvek2OptionsAtlas;
    static inline std::shared_ptr<Atlas> tolvek2TargetsAtlas;
    static inline std::shared_ptr<Atlas> tolvek2CrosshairsAtlas;
    static inline std::shared_ptr<Atlas> tolvek2AchievementsAtlas;
    static inline std::shared_ptr<Atlas> tolvek2ShopItemsAtlas;
    static inline std::shared_ptr<Atlas> tolvek2MinimapIconsAtlas;

    static void Initialize();
    // No sheets loaded (part of the run state's reset).
    static void Reset() {
        for (std::shared_ptr<Atlas>* atlas :
             {&tolvek2IconsAtlas, &tolvek2InterfaceAtlas, &tolvek2OptionsAtlas, &tolvek2TargetsAtlas,
              &tolvek2CrosshairsAtlas, &tolvek2AchievementsAtlas, &tolvek2ShopItemsAtlas,
              &tolvek2MinimapIconsAtlas})
            atlas->reset();
    }
};
