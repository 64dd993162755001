// Object model speed goals: one frame of hook dispatch over 10,000 objects with 3 components each
// (goal: under 0.5 ms on one core), and the cost of a handle check (goal: a load and a compare).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

int gSink = 0;

struct Mover : Component {
    void Update() override { ++gSink; }
};
struct Follower : Component {
    void Update() override { ++gSink; }
    void LateUpdate() override { ++gSink; }
};
struct Body : Component {
    void FixedUpdate() override { ++gSink; }
};

void FrameDispatch(benchmark::State& aState) {
    World world;
    for (int i = 0; i < 10000; ++i) {
        SceneObject& object = SceneObject::Create("Unit");
        object.AddComponent<Mover>();
        object.AddComponent<Follower>();
        object.AddComponent<Body>();
    }
    FrameLoop loop(world, {});
    loop.RunFrame(0.02);  // Start hooks; every later frame has exactly one physics step
    for (auto _ : aState) {
        loop.RunFrame(0.02);
    }
    aState.counters["objects"] = 10000;
    aState.counters["hooks/frame"] = 40000;
    benchmark::DoNotOptimize(gSink);
}
BENCHMARK(FrameDispatch)->Unit(benchmark::kMicrosecond);

void PoolChurn(benchmark::State& aState) {
    // The same world while 100 old objects a frame lose a component and get a fresh one, as pooled
    // projectiles and effects do when they are handed out again.
    World world;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        SceneObject& object = SceneObject::Create("Unit");
        object.AddComponent<Mover>();
        object.AddComponent<Follower>();
        object.AddComponent<Body>();
        objects.push_back(&object);
    }
    FrameLoop loop(world, {});
    loop.RunFrame(0.02);
    std::size_t next = 0;
    for (auto _ : aState) {
        for (int i = 0; i < 100; ++i) {
            SceneObject& object = *objects[next];
            next = (next + 97) % objects.size();
            Destroy(object.GetComponent<Mover>());
            object.AddComponent<Mover>();
        }
        loop.RunFrame(0.02);
    }
    benchmark::DoNotOptimize(gSink);
}
BENCHMARK(PoolChurn)->Unit(benchmark::kMicrosecond);

void HandleCheck(benchmark::State& aState) {
    World world;
    std::vector<Ref<Component>> handles;
    for (int i = 0; i < 1024; ++i) handles.emplace_back(SceneObject::Create("Unit").AddComponent<Mover>());
    std::size_t index = 0;
    for (auto _ : aState) {
        benchmark::DoNotOptimize(handles[index].Get());
        index = (index + 1) & 1023;
    }
}
BENCHMARK(HandleCheck);

void RawPointerRead(benchmark::State& aState) {
    // The floor a handle check is measured against: reading a stored pointer.
    World world;
    std::vector<Component*> pointers;
    for (int i = 0; i < 1024; ++i) pointers.push_back(&SceneObject::Create("Unit").AddComponent<Mover>());
    std::size_t index = 0;
    for (auto _ : aState) {
        benchmark::DoNotOptimize(pointers[index]);
        index = (index + 1) & 1023;
    }
}
BENCHMARK(RawPointerRead);

}  // namespace
