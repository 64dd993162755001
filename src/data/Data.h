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

// The values of Data's fields, in one place, so that Data::Reset() brings them all back at once;
// Data's public names are references into its one instance.
struct DataValues {
    std::shared_ptr<DataDictionary> Globals = std::make_shared<DataDictionary>();
    std::shared_ptr<DataDictionary> Shared = std::make_shared<DataDictionary>();
    std::string scene = "Menu";
    std::string versionNumber;
    bool loadUserData = false;
    std::vector<std::string> saveList;
    bool sfx = true;
    bool music = true;
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    std::string quality = "Simple";
    std::int32_t fullScreenWidth = 800;
    std::int32_t fullScreenHeight = 450;
    std::int32_t targetFrameRate = -1;
    bool clickLinks = true;
    // Addresses without their scheme: the promotion document, and the store page that an
    // application identifier is appended to ("https://" is put in front by their users).
    std::string promotionURL;
    std::string storeURL;
    std::string branding = "None";
    std::string platform = "PC";
    bool preloader = false;
    bool splash = false;
    bool debug = false;
    bool cheats = false;
    bool muteAllSound = false;
    bool pause = false;
    bool pausingAllowed = true;
    bool controllerUseDetected = false;
};

class Data {
    static inline DataValues pRun;

public:
    Data() = delete;
    // Every value back to its start (part of the run state's reset).
    static void Reset() { pRun = DataValues{}; }

    static inline std::shared_ptr<DataDictionary>& Globals = pRun.Globals;
    static inline std::shared_ptr<DataDictionary>& Shared = pRun.Shared;

    static inline std::string& scene = pRun.scene;
    static inline std::string& versionNumber = pRun.versionNumber;
    static inline bool& loadUserData = pRun.loadUserData;
    static inline std::vector<std::string>& saveList = pRun.saveList;
    static inline bool& sfx = pRun.sfx;
    static inline bool& music = pRun.music;
    static inline float& sfxVolume = pRun.sfxVolume;
    static inline float& musicVolume = pRun.musicVolume;
    static inline std::string& quality = pRun.quality;
    static inline std::int32_t& fullScreenWidth = pRun.fullScreenWidth;
    static inline std::int32_t& fullScreenHeight = pRun.fullScreenHeight;
    static inline std::int32_t& targetFrameRate = pRun.targetFrameRate;
    static inline bool& clickLinks = pRun.clickLinks;
    static inline std::string& promotionURL = pRun.promotionURL;
    static inline std::string& storeURL = pRun.storeURL;
    static inline std::string& branding = pRun.branding;
    static inline std::string& platform = pRun.platform;
    static inline bool& preloader = pRun.preloader;
    static inline bool& splash = pRun.splash;
    static inline bool& debug = pRun.debug;
    static inline bool& cheats = pRun.cheats;
    static inline bool& muteAllSound = pRun.muteAllSound;
    static inline bool& pause = pRun.pause;
    static inline bool& pausingAllowed = pRun.pausingAllowed;
    static inline bool& controllerUseDetected = pRun.controllerUseDetected;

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
