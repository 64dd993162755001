#pragma once
// The application settings and the two documents read at start: the globals (settings and
// progress that the save keeps) and the shared data (every named record set of the game).
// Between a save and the next, the typed fields are the truth; the globals dictionary is brought
// up to date from them just before the save is written.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataDictionary.h"
#include "data/GlobalSetting.h"

class Data {
public:
    Data() = delete;

    static inline std::shared_ptr<DataDictionary> Globals = std::make_shared<DataDictionary>();
    static inline std::shared_ptr<DataDictionary> Shared = std::make_shared<DataDictionary>();

    static inline std::string scene = "Menu";
    static inline std::string versionNumber;
    static inline bool loadUserData = false;
    static inline std::vector<std::string> saveList;
    static inline bool sfx = true;
    static inline bool music = true;
    static inline float sfxVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline std::string quality = "Simple";
    static inline std::int32_t fullScreenWidth = 800;
    static inline std::int32_t fullScreenHeight = 450;
    static inline std::int32_t targetFrameRate = -1;
    static inline bool clickLinks = true;
    static inline std::string branding = "None";
    static inline std::string platform = "PC";
    static inline bool preloader = false;
    static inline bool splash = false;
    static inline bool debug = false;
    static inline bool cheats = false;
    static inline bool muteAllSound = false;
    static inline bool pause = false;
    static inline bool pausingAllowed = true;
    static inline bool controllerUseDetected = false;

    // Names used in the messages about the two documents.
    static constexpr std::string_view globalsDocumentName = "Globals.txt";
    static constexpr std::string_view sharedDocumentName = "SharedData.txt";

    // Reads both documents and copies the settings out. A malformed document throws a DataError
    // whose message names the document and line ("[Data] SharedData.txt line 12: ...").
    static void Initialize(std::string_view aGlobalsText, std::string_view aSharedText);
    static void CopyFromGlobalsToData();
    static void CopyFromDataToGlobals();
    static DataDictionary& GetGlobals() { return *Globals; }

    // The settings of Data and GameData that are copied to and from the globals, by key.
    static const std::vector<GlobalSetting>& Settings();
    static const GlobalSetting* FindSetting(std::string_view aKey);
};
