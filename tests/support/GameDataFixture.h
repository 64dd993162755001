/*
 * Supplies the two configuration texts that tests load, and helpers that derive variants from
 * them. An entry is a key, a space and a value on a line ending in CRLF. The helpers return a new
 * string and leave their input alone, so edits can be chained and the shared constants never
 * change.
 */
#pragma once
// Small but complete globals and shared-data documents for tests of the data layer and the
// managers built on it.
#include <string>

namespace test {

// Adjacent literals join into one string, so SaveList and MedalProgression are each a single line
// despite the wrapping. Keep each key named in SaveList present as an entry of its own.
inline const std::string kGlobalsText =
    "// globals for tests\r\n"
    "VersionNumber 0.1.0\r\n"
    "Scene Menu\r\n"
    "LoadUserData true\r\n"
    "SaveList [VersionNumber, SFX, Music, SFXVolume, MusicVolume, Quality, InvertMouse, MouseSensitivity, "
    "Cash, Mission, MissionProgress, UnlockedMissions, BoughtShopItems, MedalProgression, Highscore, "
    "CheatText]\r\n"
    "SFX true\r\n"
    "Music true\r\n"
    "SFXVolume 1.0\r\n"
    "MusicVolume 0.7\r\n"
    "Quality Simple\r\n"
    "FullScreenWidth 1280\r\n"
    "FullScreenHeight 720\r\n"
    "TargetFrameRate -1\r\n"
    "ClickLinks true\r\n"
    "PromotionURL None\r\n"
    "StoreURL store.example.com/apps/\r\n"
    "Branding None\r\n"
    "Platform PC\r\n"
    "Preloader false\r\n"
    "Splash false\r\n"
    "Debug false\r\n"
    "Cheats false\r\n"
    "Cash 100\r\n"
    "InvertMouse false\r\n"
    "MouseSensitivity 0.6\r\n"
    "Mission 1\r\n"
    "MissionProgress Dynamic\r\n"
    "MissionEnds true\r\n"
    "UnlockedMissions 1\r\n"
    "LoopMissionsAt 30\r\n"
    "SkipMissionSelect false\r\n"
    "BoughtShopItems []\r\n"
    "GodMode false\r\n"
    "CheatText None\r\n"
    "Highscore 0\r\n"
    "BuildAI true\r\n"
    "AIController true\r\n"
    "CreateDestructibles true\r\n"
    "CreateVehicles true\r\n"
    "SkipGetReady false\r\n"
    "MedalProgression [#Medal1:0, #Medal2:0, #Medal3:0, #Medal4:0, #Medal5:0, #Medal6:0, #Medal7:0, "
    "#Medal8:0, #Medal9:0, #Medal10:0]\r\n";

// Medal1 to Medal10 match the counters in MedalProgression above. The mission numbers have gaps
// (1, 3, 10), and only Mission1 sets ambientStyle.
inline const std::string kSharedText =
    "Medals_Begin\r\n"
    "Medal1 [#Data:1]\r\n"
    "Medal2 [#Data:3]\r\n"
    "Medal3 [#Data:5]\r\n"
    "Medal4 [#Data:5]\r\n"
    "Medal5 [#Data:5]\r\n"
    "Medal6 [#Data:5]\r\n"
    "Medal7 [#Data:5]\r\n"
    "Medal8 [#Data:5]\r\n"
    "Medal9 [#Data:2]\r\n"
    "Medal10 [#Data:10000]\r\n"
    "Medals_End\r\n"
    "Missions_Begin\r\n"
    "Mission1 [#target:Enemy, #targetAmount:5, #targetTime:60000, #targetScore:500, #ambientStyle:Day]\r\n"
    "Mission3 [#target:Tank, #targetAmount:2, #targetTime:90000, #targetScore:900]\r\n"
    "Mission10 [#target:Building, #targetAmount:3, #targetTime:120000, #targetScore:1500]\r\n"
    "Missions_End\r\n"
    "Misc [#MusicVolume:0.5, #MusicPauseVolume:0.3]\r\n";

// The document with the line of a top-level key replaced by aLine (removed when aLine is empty).
inline std::string WithLine(const std::string& aText, const std::string& aKey, const std::string& aLine) {
    std::string result;
    std::size_t start = 0;
    while (start < aText.size()) {
        std::size_t end = aText.find('\n', start);
        // The end includes the newline; a last line without one runs to the end of the text.
        end = end == std::string::npos ? aText.size() : end + 1;
        const std::string line = aText.substr(start, end - start);
        // The key must stand at the very start and be followed by a space, so SFX does not touch
        // SFXVolume. Every matching line is replaced, and an unknown key leaves the text as it
        // was.
        if (line.rfind(aKey + " ", 0) != 0) result += line;
        else if (!aLine.empty()) result += aLine + "\r\n";
        start = end;
    }
    return result;
}

inline std::string WithoutLine(const std::string& aText, const std::string& aKey) {
    return WithLine(aText, aKey, "");
}

inline std::string WithValue(const std::string& aText, const std::string& aKey, const std::string& aValue) {
    // WithValue(text, "Cash", "250") gives the line Cash 250. An empty value still leaves the key
    // and a space, so the line is kept, not removed.
    return WithLine(aText, aKey, aKey + " " + aValue);
}

}  // namespace test
