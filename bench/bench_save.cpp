// Writing the player's save: composing the document of 200 keys and storing it, in memory and
// in a store file (each write durable on return).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/Data.h"
#include "data/TextLoader.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace {

// Globals of the real kinds (settings, progress, lists, the medal dictionary) with 200 saved keys.
std::string GlobalsOf200Keys() {
    // Adjacent literals join into one text with one "Name value" entry per line, so each entry
    // needs its own \n. The MissionProgress value stays on a single line and has dots where JSON
    // would have commas.
    std::string text =
        "VersionNumber 0.1.0\nScene Menu\nLoadUserData true\nSFX true\nMusic true\nSFXVolume 1.0\n"
        "MusicVolume 0.7\nQuality Simple\nFullScreenWidth 1280\nFullScreenHeight 720\nTargetFrameRate -1\n"
        "ClickLinks true\nPromotionURL None\nStoreURL store.example.com/apps/\nBranding None\nPlatform "
        "PC\nPreloader false\nSplash false\nDebug false\n"
        "Cheats false\nCash 125000\nInvertMouse false\nMouseSensitivity 0.6\nMission 12\n"
        "MissionEnds true\nUnlockedMissions 12\nLoopMissionsAt 30\nSkipMissionSelect false\n"
        "BoughtShopItems [ShopItem1, ShopItem4, ShopItem7, ShopItem9]\nGodMode false\nCheatText None\n"
        "Highscore 48250\nBuildAI true\nAIController true\nCreateDestructibles true\nCreateVehicles true\n"
        "SkipGetReady false\n"
        "MedalProgression [#Medal1:1, #Medal2:3, #Medal3:12, #Medal4:2, #Medal5:7, #Medal6:140, #Medal7:33, "
        "#Medal8:4, #Medal9:11, #Medal10:125000]\n"
        "MissionProgress {\"Mission1\":{\"completed\":true.\"totalTime\":95000.\"totalScore\":1200."
        "\"hiddenPackage\":false}.\"Mission2\":{\"completed\":true.\"totalTime\":121000.\"totalScore\":2300."
        "\"hiddenPackage\":true}}\n";
    // Left without its closing bracket, because the loop below appends the generated names and the
    // return adds "]".
    std::string saveList =
        "SaveList [VersionNumber, SFX, Music, SFXVolume, MusicVolume, Quality, InvertMouse, "
        "MouseSensitivity, Cash, Mission, MissionProgress, UnlockedMissions, BoughtShopItems, "
        "MedalProgression, Highscore, CheatText";
    // Starts at the 16 names already in the list, so the loop adds 184, Extra0 to Extra183. A name
    // added to or taken from the list above must change this number too, or the total is no longer
    // 200.
    int keys = 16;
    for (int index = 0; keys < 200; ++index, ++keys) {
        const std::string key = "Extra" + std::to_string(index);
        // The remainder picks the kind of value, 46 keys of each: Extra4 gets 148 (4 * 37), Extra5
        // gets 5.25, Extra6 gets Setting6 and Extra7 gets [A7, B, C].
        switch (index % 4) {
            case 0: text += key + " " + std::to_string(index * 37) + "\n"; break;
            case 1: text += key + " " + std::to_string(index) + ".25\n"; break;
            case 2: text += key + " Setting" + std::to_string(index) + "\n"; break;
            default: text += key + " [A" + std::to_string(index) + ", B, C]\n"; break;
        }
        saveList += ", " + key;
    }
    return text + saveList + "]\n";
}

// Called by each benchmark ahead of its loop, so building and reading the globals stays out of the
// measured time.
void Prepare() {
    platform::Log::SetTerminalLevel(platform::LogLevel::Error);
    Data::Initialize(GlobalsOf200Keys(), "");
}

void BM_ComposeSave(benchmark::State& aState) {
    Prepare();
    for (auto _ : aState) {
        // Runs before SaveText so that the text is composed from globals just refreshed; both
        // steps are timed.
        Data::CopyFromDataToGlobals();
        // The text is not used afterwards; DoNotOptimize keeps the compiler from dropping the work
        // that makes it.
        benchmark::DoNotOptimize(TextLoader::SaveText(Data::GetGlobals()));
    }
}
BENCHMARK(BM_ComposeSave)->Unit(benchmark::kMicrosecond);

void BM_SaveInMemory(benchmark::State& aState) {
    Prepare();
    platform::KeyValueStore::OpenInMemory();
    for (auto _ : aState) UserData::Save();
    platform::KeyValueStore::Close();
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMicrosecond);

// Same loop as BM_SaveInMemory, so the difference between the two times is the cost of the file
// store.
void BM_SaveToStoreFile(benchmark::State& aState) {
    Prepare();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tolvek-bench-save";
    // Clears what an interrupted run may have left; a folder that does not exist is no error here.
    std::filesystem::remove_all(folder);
    platform::KeyValueStore::Open(folder / "store.db");
    for (auto _ : aState) UserData::Save();
    // Closed before its folder is deleted.
    platform::KeyValueStore::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveToStoreFile)->Unit(benchmark::kMicrosecond);

}  // namespace
