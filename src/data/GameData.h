#pragma once
// Game progress copied out of the globals (cash, missions, bought items, controls) and run-time
// state that several parts of the game share.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataDictionary.h"
#include "data/GlobalSetting.h"

namespace platform {
class SceneObject;
}

class GameData {
public:
    GameData() = delete;

    static inline std::shared_ptr<DataDictionary> Globals;
    // The "MedalProgression" dictionary of the globals itself: medal counters change it in place.
    static inline std::shared_ptr<DataDictionary> medalProgression;

    static inline std::int32_t cash = 0;
    static inline bool invertMouse = false;
    static inline float mouseSensitivity = 0.6f;
    static inline std::int32_t mission = 1;
    static inline std::string missionProgress;
    static inline bool missionEnds = true;
    static inline std::int32_t unlockedMissions = 1;
    static inline std::int32_t loopMissionsAt = 1;
    static inline bool skipMissionSelect = false;
    static inline std::vector<std::string> boughtShopItems;
    static inline bool godMode = false;
    static inline std::string cheatText;
    static inline std::int32_t highscore = 0;
    static inline bool buildAI = true;
    static inline bool AIController = true;
    static inline bool createDestructibles = true;
    static inline bool createVehicles = true;
    static inline bool skipGetReady = false;

    static inline platform::SceneObject* currentObjectUnderMouse = nullptr;
    static inline int defaultLayer = 0;
    static inline int interfaceLayer = 0;
    static inline int skyboxLayer = 0;
    static inline int playerLayer = 0;
    static inline int destructiblesLayer = 0;
    static inline bool testWebGL = false;
    static inline bool soundDebug = false;
    static inline bool skipMenuPanelSequence = false;
    static inline bool skipToEndGame = false;

    static void Init();
    // Takes the medal counters from the globals and starts the services that follow the save
    // being loaded. Defined with the start-up code, which owns those services.
    static void Start();
    static void CopyFromGlobalsToGameData();
    static void CopyFromGameDataToGlobals();

    static const std::vector<GlobalSetting>& Settings();
};
