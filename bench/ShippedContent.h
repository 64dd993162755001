#pragma once
// What the benchmarks of whole-game pieces start from: every kind the game registers, the engine's
// loaders, the shipped and generated asset folders, and the shipped shared data, as the game has
// them when it builds a scene.
#include <fstream>
#include <memory>
#include <sstream>

#include "app/GameKinds.h"
#include "data/Data.h"
#include "data/TextLoader.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "services/Loader.h"

namespace bench {

inline void UseShippedContent() {
    platform::Log::SetTerminalEnabled(false);
    RegisterGameKinds();
    Loader::InstallEngineLoaders();
    platform::Resources::SetRoot(platform::Resources::FindAssetsDirectory());
    platform::Resources::SetGeneratedRoot(platform::Resources::FindGeneratedDirectory());
    std::ifstream file(platform::Resources::FindAssetsDirectory() / "Data/SharedData.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    Data::Shared = std::make_shared<DataDictionary>();
    TextLoader::LoadText(text.str(), *Data::Shared);
}

}  // namespace bench
