#pragma once
// Game progress copied out of the globals (cash, missions, bought items, controls) and run-time
// state that several parts of the game share.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataDictionary.h"
#include "data/GlobalSetting.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

// The values of GameData's fields, in one place, so that GameData::Reset() brings them all back at once;
// GameData's public names are references into its one instance.
struct GameDataValues {
    std::shared_ptr<DataDictionary> Globals;
    std::shared_ptr<DataDictionary> medalProgression;
    std::int32_t cash = 0;
    bool invertMouse = false;
    float mouseSensitivity = 0.6f;
    std::int32_t mission = 1;
    std::string missionProgress;
    bool missionEnds = true;
    std::int32_t unlockedMissions = 1;
    std::int32_t loopMissionsAt = 1;
    bool skipMissionSelect = false;
    std::vector<std::string> boughtShopItems;
    bool godMode = false;
    std::string cheatText;
    std::int32_t highscore = 0;
    bool buildAI = true;
    bool AIController = true;
    bool createDestructibles = true;
    bool createVehicles = true;
    bool skipGetReady = false;
    platform::Ref<platform::SceneObject> currentObjectUnderMouse;
    int defaultLayer = 0;
    int interfaceLayer = 0;
    int skyboxLayer = 0;
    int playerLayer = 0;
    int destructiblesLayer = 0;
    bool testWebGL = false;
    bool soundDebug = false;
    bool skipMenuPanelSequence = false;
    bool skipToEndGame = false;
};

class GameData {
    static inline GameDataValues pRun;

public:
    GameData() = delete;
    // Every value back to its start (part of the run state's reset).
    static void Reset() { pRun = GameDataValues{}; }

    static inline std::shared_ptr<DataDictionary>& Globals = pRun.Globals;
    // The "MedalProgression" dictionary of the globals itself: medal counters change it in place.
    static inline std::shared_ptr<DataDictionary>& medalProgression = pRun.medalProgression;

    static inline std::int32_t& cash = pRun.cash;
    static inline bool& invertMouse = pRun.invertMouse;
    static inline float& mouseSensitivity = pRun.mouseSensitivity;
    static inline std::int32_t& mission = pRun.mission;
    static inline std::string& missionProgress = pRun.missionProgress;
    static inline bool& missionEnds = pRun.missionEnds;
    static inline std::int32_t& unlockedMissions = pRun.unlockedMissions;
    static inline std::int32_t& loopMissionsAt = pRun.loopMissionsAt;
    static inline bool& skipMissionSelect = pRun.skipMissionSelect;
    static inline std::vector<std::string>& boughtShopItems = pRun.boughtShopItems;
    static inline bool& godMode = pRun.godMode;
    static inline std::string& cheatText = pRun.cheatText;
    static inline std::int32_t& highscore = pRun.highscore;
    static inline bool& buildAI = pRun.buildAI;
    static inline bool& AIController = pRun.AIController;
    static inline bool& createDestructibles = pRun.createDestructibles;
    static inline bool& createVehicles = pRun.createVehicles;
    static inline bool& skipGetReady = pRun.skipGetReady;

    static inline platform::Ref<platform::SceneObject>& currentObjectUnderMouse =
        pRun.currentObjectUnderMouse;
    static inline int& defaultLayer = pRun.defaultLayer;
    static inline int& interfaceLayer = pRun.interfaceLayer;
    static inline int& skyboxLayer = pRun.skyboxLayer;
    static inline int& playerLayer = pRun.playerLayer;
    static inline int& destructiblesLayer = pRun.destructiblesLayer;
    static inline bool& testWebGL = pRun.testWebGL;
    static inline bool& soundDebug = pRun.soundDebug;
    static inline bool& skipMenuPanelSequence = pRun.skipMenuPanelSequence;
    static inline bool& skipToEndGame = pRun.skipToEndGame;

    static void Init();
    // Takes the medal counters from the globals and starts the services that follow the save
    // being loaded. Defined with the start-up code, which owns those services.
    static void Start();
    static void CopyFromGlobalsToGameData();
    static void CopyFromGameDataToGlobals();

    static const std::vector<GlobalSetting>& Settings();
};
