// Physics on the city's static mesh at 50 Hz: one step of 300 awake boxes, 50 walking characters
// and 30 bodies floating on four-ray suspension together (goal: under 4 ms on one core); and a
// single ray cast against the same world (goal: under 2 us).
//
// The city is a 400 m square street mesh with 400 buildings of 12 triangles, merged into static
// triangle-mesh batches as a loaded scene is. The street is cut into 20 m cells (the width of the
// generated city's roads, whose ground and roads are far larger pieces), so that boxes and walkers
// meet cell edges as they do on a real street; the figures with the kFine argument use 2 m cells,
// a hundred times the triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/BusyCity.h"

using namespace platform;

namespace {

struct City {
    World world;
    PhysicsWorld physics{world};
    FrameLoop loop{world, Systems()};
    std::vector<Rigidbody*> boxes;
    std::vector<Rigidbody*> bodies;
    RandomStream random{7};

    // Runs while the loop member is being initialised, before boxes and random are constructed, so
    // it must not touch those two.
    FrameSystems Systems() {
        FrameSystems systems;
        systems.physics = &physics;
        return systems;
    }

    enum : int { kBoxes = 1, kWalkers = 2, kCars = 4, kAll = 7, kFine = 8 };

    explicit City(int aMovers) {
        Log::SetTerminalEnabled(false);
        scenes::BusyCityCounts counts;
        counts.boxes = (aMovers & kBoxes) ? 300 : 0;
        counts.walkers = (aMovers & kWalkers) ? 50 : 0;
        counts.bodies = (aMovers & kCars) ? 30 : 0;
        counts.fineStreet = (aMovers & kFine) != 0;
        if (bench::Tiny())
            counts = {std::min(counts.boxes, 3), std::min(counts.walkers, 2), std::min(counts.bodies, 2),
                      counts.fineStreet};
        const scenes::BusyCity built = scenes::BusyCity::Build(counts);
        boxes = built.boxes;
        bodies = built.bodies;
    }

    void Frame() {
        // Keep every box awake: the figure is for moving boxes, not resting ones.
        for (Rigidbody* box : boxes) box->WakeUp();
        loop.RunFrame(0.02);
    }
};

// Argument: which movers (1 boxes, 2 walkers, 4 cars; 7 all of them, the goal's figure; 15 all of
// them on the fine street mesh).
void StepOfTheBusyCity(benchmark::State& aState) {
    City city(static_cast<int>(aState.range(0)));
    for (int i = 0; i < bench::Count(50, 2); ++i) city.Frame();
    for (auto _ : aState) city.Frame();
    int awake = 0;
    for (Rigidbody* box : city.boxes) awake += box->IsSleeping() ? 0 : 1;
    aState.counters["awake"] = awake;
    // How high the four-ray bodies float (their centres, metres): the same on Bullet directly.
    if (!city.bodies.empty()) {
        double height = 0;
        for (Rigidbody* body : city.bodies) height += body->transform().position().y;
        aState.counters["height"] = height / static_cast<double>(city.bodies.size());
    }
    aState.counters["objects"] = city.physics.collisionObjectCount();
}
BENCHMARK(StepOfTheBusyCity)
    ->Arg(City::kAll)
    ->Arg(City::kAll | City::kFine)
    ->Arg(City::kBoxes)
    ->Arg(City::kWalkers)
    ->Arg(City::kCars)
    ->Unit(benchmark::kMillisecond);

// Loading the city's static geometry: 400 buildings and the street mesh merged into batches
// (argument 8: the fine street mesh).
void BuildTheCity(benchmark::State& aState) {
    for (auto _ : aState) {
        City city(static_cast<int>(aState.range(0)));
        benchmark::DoNotOptimize(city.physics.collisionObjectCount());
    }
}
BENCHMARK(BuildTheCity)->Arg(0)->Arg(City::kFine)->Unit(benchmark::kMillisecond);

// Argument: 7 on the city's street mesh, 15 on the fine one.
void RayCastOnTheCity(benchmark::State& aState) {
    City city(static_cast<int>(aState.range(0)));
    for (int i = 0; i < bench::Count(10, 1); ++i) city.Frame();
    std::vector<Vector3> origins;
    for (int i = 0; i < 1024; ++i)
        origins.push_back({city.random.Range(-150.0f, 150.0f), 30.0f, city.random.Range(-150.0f, 150.0f)});
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : aState) {
        RaycastHit hit;
        hits += Physics::Raycast(origins[next++ & 1023], {0.3f, -1, 0.2f}, hit, 100.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    aState.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(aState.iterations());
}
BENCHMARK(RayCastOnTheCity)->Arg(City::kAll)->Arg(City::kAll | City::kFine)->Unit(benchmark::kMicrosecond);

}  // namespace
