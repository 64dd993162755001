// Physics on the city's static mesh at 50 Hz: one step of 300 awake boxes, 50 walking characters
// and 30 bodies floating on four-ray suspension together (goal: under 4 ms on one core); and a
// single ray cast against the same world (goal: under 2 us).
//
// The city is a 400 m square street mesh of 2 m cells with 400 buildings of 12 triangles, merged
// into static triangle-mesh batches as a loaded scene is.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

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

using namespace platform;

namespace {

// City assembles a world from a static street mesh and scaled copies of one block mesh, then adds
// the movers chosen by a bit mask. Hover and Walker drive the cars and characters from their frame
// hooks, and City::Frame advances everything by 0.02 s. The benchmarks time that frame, the
// construction of a city without movers, and ray casts against a city that has already run for a
// few frames. The static geometry has to be built before the movers are created.
constexpr float kCity = 400.0f;
constexpr int kCells = 200;

// A flat grid of 201 by 201 vertices, one more per side than there are cells, stored row by row
// along x. It spans -200 to 200 on both axes and gives 80,000 triangles.
std::shared_ptr<TriangleMesh> StreetMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    const float cell = kCity / kCells;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            mesh->vertices.push_back(
                {-kCity / 2 + static_cast<float>(x) * cell, 0, -kCity / 2 + static_cast<float>(z) * cell});
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // The corners of a cell: b is one step along x from a, c one row further along z, and
            // d both. For x = 0 and z = 1 they are 201, 202, 402 and 403.
            const std::uint32_t a = static_cast<std::uint32_t>(z * (kCells + 1) + x);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + kCells + 1;
            const std::uint32_t d = c + 1;
            // Two triangles that share the diagonal from a to d, both clockwise seen from above,
            // so that the street faces up.
            mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
        }
    }
    return mesh;
}

// The bits of the index choose the corner: 1 for x, 2 for y, 4 for z, so corner 5 is (0.5, 0,
// 0.5). The base lies at y = 0, which lets a building grow upwards from the ground when it is
// scaled.
std::shared_ptr<TriangleMesh> BlockMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 1.0f : 0.0f, i & 4 ? 0.5f : -0.5f});
    // Outward-facing faces (left-handed, clockwise seen from outside).
    mesh->indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                     1, 3, 7, 1, 7, 5, 2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4};
    return mesh;
}

// Holds a car up with a damped spring at each of four wheel points and pushes it forward while
// turning it. The forces are multiplied by the mass, so the accelerations they cause do not depend
// on it.
struct Hover : Component {
    void FixedUpdate() override {
        Rigidbody* body = GetComponent<Rigidbody>();
        if (!body) return;
        const Transform& place = transform();
        for (const Vector3 wheel :
             {Vector3{-1, 0, 1.5f}, Vector3{1, 0, 1.5f}, Vector3{-1, 0, -1.5f}, Vector3{1, 0, -1.5f}}) {
            const Vector3 origin = place.TransformPoint(wheel);
            RaycastHit hit;
            // The ray is 1 m long and its mask has just the bit of layer 0, which leaves out the
            // buildings on layer 13. A wheel that finds nothing below it adds no force.
            if (!Physics::Raycast(origin, -place.up(), hit, 1.0f, 1u)) continue;
            // The speed of the wheel point towards the ground, positive while the car sinks. At a
            // distance of 0.75 m and 0.5 m/s downwards the wheel pushes with 60 * 0.25 + 8 * 0.5 =
            // 19 times the mass. A fast enough rise makes the sum negative and pulls the car down.
            const float damping = Vector3::Dot(body->GetPointVelocity(origin), -place.up());
            body->AddForceAtPosition(
                place.up() * ((60.0f * (1.0f - hit.distance) + 8.0f * damping) * body->mass()), origin);
        }
        body->AddRelativeForce({0, 0, 6.0f * body->mass()});
        body->AddRelativeTorque({0, 0.3f * body->mass(), 0});
    }
};

struct Walker : Component {
    float phase = 0.0f;
    void Update() override {
        CharacterMotor* motor = GetComponent<CharacterMotor>();
        if (!motor) return;
        // Half a radian per second turns the walking direction through a full circle in about 12.6
        // s. The phase gives each walker a different heading at the same moment.
        const float angle = static_cast<float>(sceneObject().world().clock().time) * 0.5f + phase;
        motor->inputMoveDirection = {std::cos(angle), 1, std::sin(angle)};
    }
};

// The order of the members matters: the physics takes the world, and the loop takes the world and
// the address of the physics, so each must be declared after what it uses.
struct City {
    World world;
    PhysicsWorld physics{world};
    FrameLoop loop{world, Systems()};
    std::vector<Rigidbody*> boxes;
    RandomStream random{7};

    // Runs while the loop member is being initialised, before boxes and random are constructed, so
    // it must not touch those two.
    FrameSystems Systems() {
        FrameSystems systems;
        systems.physics = &physics;
        return systems;
    }

    // Bits to be combined, with kAll as the sum of the three. A mask of 0 leaves the static city
    // alone.
    enum : int { kBoxes = 1, kWalkers = 2, kCars = 4, kAll = 7 };

    explicit City(int aMovers) {
        Log::SetTerminalEnabled(false);
        SceneObject::Create("Street").AddComponent<MeshCollider>().SetMesh(StreetMesh());
        const auto block = BlockMesh();
        for (int i = 0; i < 400; ++i) {
            // A grid of 20 by 20 buildings, 20 m apart, from -190 to 190. Building 21 stands at
            // (-170, -170). With sides of 8 m this leaves streets 12 m wide.
            const float x = static_cast<float>(i % 20) * 20.0f - 190.0f;
            const float z = static_cast<float>(i / 20) * 20.0f - 190.0f;
            SceneObject& building = SceneObject::Create("Building", {x, 0, z});
            building.transform().SetLocalScale({8, 10.0f + static_cast<float>(i % 7) * 5.0f, 8});
            building.SetLayer(13);
            building.AddComponent<MeshCollider>().SetMesh(block);
        }
        // Runs when the street and the buildings have their final places and scales, and before a
        // mover exists, so the batches hold static geometry alone.
        physics.BuildStaticGeometry();
        // Boxes in stacks of three in the streets between the buildings.
        for (int i = 0; i < ((aMovers & kBoxes) ? 300 : 0); ++i) {
            // 100 stacks in ten rows of ten. Box 4 is the second of stack 1 and starts at (-60,
            // 1.55, -70), midway between two columns of buildings.
            const int stack = i / 3;
            const float x = static_cast<float>(stack % 10) * 20.0f - 80.0f;
            const float z = static_cast<float>(stack / 10) * 20.0f - 80.0f + 10.0f;
            SceneObject& box = SceneObject::Create("Box", {x, 0.5f + static_cast<float>(i % 3) * 1.05f, z});
            box.AddComponent<BoxCollider>();
            boxes.push_back(&box.AddComponent<Rigidbody>());
        }
        for (int i = 0; i < ((aMovers & kWalkers) ? 50 : 0); ++i) {
            SceneObject& person = SceneObject::Create(
                "Walker",
                {static_cast<float>(i % 10) * 20.0f - 90.0f, 0, static_cast<float>(i / 10) * 20.0f - 70.0f});
            auto& controller = person.AddComponent<CharacterController>();
            controller.SetRadius(0.25f);
            controller.SetHeight(1.85f);
            // With a height of 1.85 the capsule reaches down to 1.01 - 0.925 = 0.085 above the
            // object's origin.
            controller.SetCenter({0, 1.01f, 0});
            auto& motor = person.AddComponent<CharacterMotor>();
            // The same limit in each direction, so the speed does not depend on how the walking
            // direction lies to the way the body faces.
            motor.movement.maxForwardSpeed = motor.movement.maxSidewaysSpeed =
                motor.movement.maxBackwardsSpeed = 13;
            motor.movement.gravity = 80;
            person.AddComponent<Walker>().phase = static_cast<float>(i);
        }
        for (int i = 0; i < ((aMovers & kCars) ? 30 : 0); ++i) {
            // At 1.2 m the wheel rays end 0.2 m above the street, so a car first drops a little
            // before its suspension takes hold.
            SceneObject& car = SceneObject::Create("Car", {static_cast<float>(i % 6) * 20.0f - 50.0f, 1.2f,
                                                           static_cast<float>(i / 6) * 20.0f - 40.0f});
            car.AddComponent<BoxCollider>().SetSize({2, 0.6f, 3});
            auto& body = car.AddComponent<Rigidbody>();
            body.SetMass(1200);
            body.SetAngularDrag(2);
            car.AddComponent<Hover>();
        }
    }

    void Frame() {
        // Keep every box awake: the figure is for moving boxes, not resting ones.
        for (Rigidbody* box : boxes) box->WakeUp();
        loop.RunFrame(0.02);
    }
};

// Argument: which movers (1 boxes, 2 walkers, 4 cars; 7 all of them, the goal's figure).
void StepOfTheBusyCity(benchmark::State& aState) {
    City city(static_cast<int>(aState.range(0)));
    // One second of simulated time before timing, in which stacks and cars can settle from their
    // starting places.
    for (int i = 0; i < 50; ++i) city.Frame();
    for (auto _ : aState) city.Frame();
    // Counts boxes alone, as they are after the last frame; a run without boxes reports 0.
    int awake = 0;
    for (Rigidbody* box : city.boxes) awake += box->IsSleeping() ? 0 : 1;
    aState.counters["awake"] = awake;
    aState.counters["objects"] = city.physics.collisionObjectCount();
}
BENCHMARK(StepOfTheBusyCity)
    ->Arg(City::kAll)
    ->Arg(City::kBoxes)
    ->Arg(City::kWalkers)
    ->Arg(City::kCars)
    ->Unit(benchmark::kMillisecond);

// Loading the city's static geometry: 400 buildings and the street mesh merged into batches.
void BuildTheCity(benchmark::State& aState) {
    for (auto _ : aState) {
        // The city is also destroyed inside the iteration, so the figure covers building it and
        // taking it down.
        City city(0);
        benchmark::DoNotOptimize(city.physics.collisionObjectCount());
    }
}
BENCHMARK(BuildTheCity)->Unit(benchmark::kMillisecond);

void RayCastOnTheCity(benchmark::State& aState) {
    City city(City::kAll);
    for (int i = 0; i < 10; ++i) city.Frame();
    std::vector<Vector3> origins;
    // The origins are drawn before the timed loop, so the random numbers cost nothing there. Their
    // count is a power of two, which lets the mask 1023 wrap the index.
    for (int i = 0; i < 1024; ++i)
        origins.push_back({city.random.Range(-150.0f, 150.0f), 30.0f, city.random.Range(-150.0f, 150.0f)});
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : aState) {
        RaycastHit hit;
        // From a height of 30 m this slope meets street level after about 32 m, 9 m further along
        // x and 6 m along z, so the point is still on the mesh and well within the range of 100.
        hits += Physics::Raycast(origins[next++ & 1023], {0.3f, -1, 0.2f}, hit, 100.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    aState.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(aState.iterations());
}
BENCHMARK(RayCastOnTheCity)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
