// Cloning templates: a 50-object template with a component of five fields on every object
// (goal: under 50 µs per clone), and a copy of an object tree of the same size.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/KindFields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/net/Json.h"
#include "platform/resources/Assets.h"
#include "platform/resources/DocumentReader.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/Resources.h"

namespace {

// One field each of five kinds: float, integer, string, vector and object reference. It overrides
// no frame hooks, since only the cloning of its data matters here.
class Part : public platform::Component {
public:
    float mass = 1.0f;
    int health = 100;
    std::string effect;
    platform::Vector3 offset;
    platform::Ref<platform::SceneObject> anchor;
};

// A root with 7 children of 6 children each: 50 objects; every part anchors to the root.
std::string TemplateText() {
    const std::string part =
        R"({"kind": "Part", "mass": 2.5, "health": 40, "effect": "Effects/Spark", "offset": [0, 1, 0], "anchor": "."})";
    std::string text =
        R"({"name": "Tank_Prefab", "layer": "Vehicles", "components": [)" + part + R"(], "children": [)";
    // The comma goes before every child but the first, which keeps the list valid JSON. The
    // std::string around it is needed because two character pointers cannot be added.
    for (int child = 0; child < 7; ++child) {
        text += std::string(child ? "," : "") + R"({"name": "Part)" + std::to_string(child) +
                R"(", "position": [1, 0, 0], "components": [)" + part + R"(], "children": [)";
        for (int leaf = 0; leaf < 6; ++leaf)
            text += std::string(leaf ? "," : "") + R"({"name": "Leaf)" + std::to_string(leaf) +
                    R"(", "rotation": [0, 30, 0], "components": [)" + part + "]}";
        text += "]}";
    }
    return text + "]}";
}

// Registers Part and its field names, then parses the text into a template. The registration comes
// first so that the kind "Part" is known when the tree is built, and the names must match the keys
// in TemplateText.
platform::Template MakeTemplate() {
    platform::TypeRegistry::RegisterComponent<Part>("Part", platform::KindFields<Part>()
                                                                .Add("mass", &Part::mass)
                                                                .Add("health", &Part::health)
                                                                .Add("effect", &Part::effect)
                                                                .Add("offset", &Part::offset)
                                                                .Add("anchor", &Part::anchor));
    // DocumentValue takes the addresses of both the file name and the document. The static name
    // stays valid after the return, while the document lives only until then.
    static const std::string file = "Prefabs/Vehicles/Tank_Prefab.json";
    const platform::JsonValue document = platform::ParseJson(TemplateText());
    return platform::Template{
        "Prefabs/Vehicles/Tank_Prefab",
        platform::ObjectTree::FromObject(platform::DocumentValue{&file, &document, ""})};
}

// Times Instantiate alone, on a template that was parsed beforehand.
void BM_CloneTemplate(benchmark::State& aState) {
    platform::Log::SetTerminalEnabled(false);
    platform::World world;
    const platform::Template tank = MakeTemplate();
    for (auto _ : aState) {
        platform::SceneObject& clone = platform::Instantiate(tank);
        benchmark::DoNotOptimize(&clone);
        // Each clone is destroyed with the clock stopped. The destruction stays out of the figure,
        // and the scene is no larger for the next iteration.
        aState.PauseTiming();
        platform::DestroyImmediate(clone);
        aState.ResumeTiming();
    }
    // Should read 50: the root, 7 children and 42 leaves.
    aState.counters["objects"] = static_cast<double>(tank.tree.nodes().size());
}
BENCHMARK(BM_CloneTemplate)->Unit(benchmark::kMicrosecond);

// The same in a scene that already has 10,000 root objects.
void BM_CloneTemplateInAFullScene(benchmark::State& aState) {
    platform::Log::SetTerminalEnabled(false);
    platform::World world;
    // These are made before timing begins. Any gap to BM_CloneTemplate is then the cost that grows
    // with the number of objects in the scene.
    for (int i = 0; i < 10000; ++i) platform::SceneObject::Create("Prop");
    const platform::Template tank = MakeTemplate();
    for (auto _ : aState) {
        platform::SceneObject& clone = platform::Instantiate(tank);
        benchmark::DoNotOptimize(&clone);
        aState.PauseTiming();
        platform::DestroyImmediate(clone);
        aState.ResumeTiming();
    }
}
BENCHMARK(BM_CloneTemplateInAFullScene)->Unit(benchmark::kMicrosecond);

// Copies a live object tree instead of a prepared template. The original is instantiated once
// outside the timed loop and serves as the source for each copy, so both benchmarks handle the
// same 50 objects.
void BM_CloneObjectTree(benchmark::State& aState) {
    platform::Log::SetTerminalEnabled(false);
    platform::World world;
    const platform::Template tank = MakeTemplate();
    platform::SceneObject& original = platform::Instantiate(tank);
    for (auto _ : aState) {
        platform::SceneObject& copy = platform::Clone(original);
        benchmark::DoNotOptimize(&copy);
        aState.PauseTiming();
        platform::DestroyImmediate(copy);
        aState.ResumeTiming();
    }
}
BENCHMARK(BM_CloneObjectTree)->Unit(benchmark::kMicrosecond);

}  // namespace
