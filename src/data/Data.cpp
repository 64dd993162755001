/*
 * Loads the two text documents into dictionaries and moves settings between the globals and typed
 * fields. Initialize parses both, prepares GameData and then copies values out;
 * CopyFromDataToGlobals goes the other way before a save. Both directions walk the same tables of
 * key and field pointer, so a setting added to a table is both read and written. Errors are
 * rethrown with the document name and, where known, the line.
 */
#include "data/Data.h"

#include "data/DataError.h"
#include "data/GameData.h"
#include "data/TextLoader.h"

namespace {

void LoadDocument(std::string_view aName, std::string_view aText, DataDictionary& aInto) {
    try {
        TextLoader::LoadText(aText, aInto);
    } catch (const DataError& error) {
        // The parser knows only the line, so the document name is added here, where it is known.
        throw DataError(
            "[Data] " + std::string(aName) + " line " + std::to_string(error.line) + ": " + error.what(),
            error.line);
    }
}

// The 1-based line of the document whose first word is aKey; 0 when no line starts with it.
int LineOfKey(std::string_view aText, std::string_view aKey) {
    int line = 1;
    for (std::size_t start = 0; start < aText.size(); ++line) {
        std::size_t end = aText.find('\n', start);
        if (end == std::string_view::npos) end = aText.size();
        std::string_view text = aText.substr(start, end - start);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        // The key must be a whole word: a search for "SFX" passes over a line starting with
        // "SFXVolume". The carriage return covers a key alone on a line with Windows line endings.
        if (text.starts_with(aKey) && (text.size() == aKey.size() || text[aKey.size()] == ' ' ||
                                       text[aKey.size()] == '\t' || text[aKey.size()] == '\r'))
            return line;
        start = end + 1;
    }
    // Lines count from 1, so 0 is free to mean not found, and Initialize then leaves the line out
    // of its message.
    return 0;
}

void CopyAllOut(const std::vector<GlobalSetting>& aSettings, const DataDictionary& aGlobals) {
    for (const GlobalSetting& setting : aSettings) setting.CopyOut(aGlobals);
}

void CopyAllIn(const std::vector<GlobalSetting>& aSettings, DataDictionary& aGlobals) {
    for (const GlobalSetting& setting : aSettings) setting.CopyIn(aGlobals);
}

}  // namespace

const std::vector<GlobalSetting>& Data::Settings() {
    // The pointers lead into Data's single set of values. Reset assigns to that set in place, so
    // they stay valid and the table is built just once.
    static const std::vector<GlobalSetting> settings = {
        {"Scene", &scene},
        {"VersionNumber", &versionNumber},
        {"LoadUserData", &loadUserData},
        {"SaveList", &saveList},
        {"SFX", &sfx},
        {"Music", &music},
        {"SFXVolume", &sfxVolume},
        {"MusicVolume", &musicVolume},
        {"Quality", &quality},
        {"FullScreenWidth", &fullScreenWidth},
        {"FullScreenHeight", &fullScreenHeight},
        {"TargetFrameRate", &targetFrameRate},
        {"ClickLinks", &clickLinks},
        {"PromotionURL", &promotionURL},
        {"StoreURL", &storeURL},
        {"Branding", &branding},
        {"Platform", &platform},
        {"Preloader", &preloader},
        {"Splash", &splash},
        {"Debug", &debug},
        {"Cheats", &cheats},
    };
    return settings;
}

const GlobalSetting* Data::FindSetting(std::string_view aKey) {
    // Data's own table is searched first, so it would win if both held the same key.
    for (const auto* settings : {&Settings(), &GameData::Settings()}) {
        for (const GlobalSetting& setting : *settings) {
            if (setting.key == aKey) return &setting;
        }
    }
    return nullptr;
}

void Data::Initialize(std::string_view aGlobalsText, std::string_view aSharedText) {
    // New dictionaries replace the old before parsing, so a failed load does not bring the
    // previous documents back. The new Shared pointer is also how RecordCache notices that its
    // records are stale.
    Globals = std::make_shared<DataDictionary>();
    Shared = std::make_shared<DataDictionary>();
    LoadDocument(globalsDocumentName, aGlobalsText, *Globals);
    LoadDocument(sharedDocumentName, aSharedText, *Shared);
    GameData::Init();
    try {
        // Runs after both documents are loaded and GameData::Init is done, since it fills
        // GameData's fields too.
        CopyFromGlobalsToData();
    } catch (const DataError& error) {
        // A key the game needs is missing or of the wrong kind: the message names the document
        // and the key's line.
        const int line = error.key.empty() ? 0 : LineOfKey(aGlobalsText, error.key);
        throw DataError("[Data] " + std::string(globalsDocumentName) +
                            (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " +
                            error.what(),
                        line, error.key);
    }
}

void Data::CopyFromGlobalsToData() {
    CopyAllOut(Settings(), *Globals);
    // Derived, with no key of its own: true only when effects and music are both off. It must
    // follow the copy above, which sets those two.
    muteAllSound = !sfx && !music;
    GameData::CopyFromGlobalsToGameData();
}

void Data::CopyFromDataToGlobals() {
    // Writes into the existing dictionary, so entries without a setting in the tables are not
    // touched by this step.
    CopyAllIn(Settings(), *Globals);
    GameData::CopyFromGameDataToGlobals();
}
