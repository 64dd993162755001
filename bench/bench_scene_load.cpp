// Loading the generated "Game" scene headless: reading and parsing the document and building
// every object with its meshes, materials and colliders (goal: under 1 s on the 2-core build
// machine). Mesh files are read once, on the first load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <iostream>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderKinds.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"

namespace {

// Meshes and materials by resource path through the resource store, each file read once.
void InstallLoaders() {
    platform::MeshFilter::SetMeshLoader([](std::string_view aPath) -> std::shared_ptr<platform::Mesh> {
        static std::map<std::string, std::shared_ptr<platform::Mesh>, std::less<>> meshes;
        if (const auto found = meshes.find(aPath); found != meshes.end()) return found->second;
        const auto file = platform::Resources::Locate(aPath, {".mesh"});
        std::shared_ptr<platform::Mesh> mesh = file ? platform::MeshFile::Load(*file).mesh : nullptr;
        meshes.emplace(std::string(aPath), mesh);
        return mesh;
    });
    platform::Renderer::SetMaterialLoader([](std::string_view aPath) -> std::shared_ptr<platform::Material> {
        const auto record = platform::Resources::LoadMaterial("Materials/" + std::string(aPath));
        if (!record) return nullptr;
        platform::MaterialKind kind = platform::MaterialKind::Lit;
        platform::Material::ParseKind(record->kind, kind);
        return std::make_shared<platform::Material>(record->path, kind, record->color);
    });
}

void LoadGameScene(benchmark::State& aState) {
    platform::RegisterRenderKinds();
    platform::RegisterPhysicsKinds();
    InstallLoaders();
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
BENCHMARK(LoadGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
