// Any mission progress text must load without a crash, and what is loaded must write back as a
// text that loads to the same progress.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/Data.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameDataFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool ready = [] {
        platform::Log::SetTerminalEnabled(false);
        platform::KeyValueStore::OpenInMemory();
        Data::Initialize(test::kGlobalsText, test::kSharedText);
        return true;
    }();
    (void)ready;
    MissionManager::missionProgress.clear();
    MissionManager::LoadMissionProgress(std::string(reinterpret_cast<const char*>(aData), aSize));

    const std::string written = MissionManager::MissionProgressText();
    MissionManager::missionProgress.clear();
    MissionManager::LoadMissionProgress(written);
    if (MissionManager::MissionProgressText() != written) std::abort();
    return 0;
}
