// Loading the generated "Game" scene headless: reading and parsing the document and building
// every object with its meshes, materials and colliders (goal: under 1 s on the 2-core build
// machine). Mesh files are read once, on the first load.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/GameKinds.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "services/Loader.h"

namespace {

void LoadGameScene(benchmark::State& aState) {
    // Every kind the scene names: the game's own as well as the engine's.
    RegisterGameKinds();
    Loader::InstallEngineLoaders();
    platform::Resources::SetRoot(platform::Resources::FindAssetsDirectory());
    platform::Resources::SetGeneratedRoot(platform::Resources::FindGeneratedDirectory());
    platform::World world;
    platform::FrameLoop loop{world, {}};
    std::size_t objects = 0;
    for (auto _ : aState) {
        platform::SceneManager::Reset();
        platform::Resources::Clear();  // the document is read and parsed on every load
        if (!platform::SceneManager::LoadSceneNow("Game")) {
            aState.SkipWithError("the Game scene does not load (build the content target)");
            return;
        }
        objects = world.objectCount();
    }
    aState.counters["objects"] = static_cast<double>(objects);
    platform::SceneManager::Reset();
}
BENCHMARK(LoadGameScene)->Unit(benchmark::kMillisecond)->Iterations(bench::Count(5, 1));

}  // namespace
