// Any text stored as the player's save must load without a crash, and loading must leave a save
// behind that reads cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "data/UserData.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameDataFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool ready = [] {
        platform::Log::SetTerminalEnabled(false);
        platform::KeyValueStore::OpenInMemory();
        return true;
    }();
    (void)ready;
    platform::KeyValueStore::DeleteAll();
    Data::Initialize(test::kGlobalsText, test::kSharedText);
    platform::KeyValueStore::SetString("Save", std::string(reinterpret_cast<const char*>(aData), aSize));

    UserData::Load();
    MissionManager::missionProgress.clear();
    MissionManager::LoadMissionProgress(GameData::missionProgress);

    DataDictionary stored;
    try {
        TextLoader::LoadText(platform::KeyValueStore::GetString("Save"), stored);
    } catch (const DataError&) {
        std::abort();  // loading left a save that the next start cannot read
    }
    return 0;
}
