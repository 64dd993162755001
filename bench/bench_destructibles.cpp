// Wrecks and collapses, headless, with the shipped records and templates. Each iteration is one
// frame of 1/60 s of the whole frame loop with physics.
//
// StreetOfWrecks: a street whose props are blown up during the first second: 140 props become
// debris that stays for good and 60 pooled pieces fly off them, 200 loose bodies that come down,
// settle and sleep, among 20 pick-up stand-ins (turning, bobbing triggers) over ten seconds.
// BuildingCollapse: a block of eight towers with props on their roofs; one tower after the other
// takes a lethal hit and comes down floor by floor. The first collapse loads the dust template
// from disk; the counters give the worst frame of the first and of the later collapses.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "ShippedContent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/AreaDamageManager.h"
#include "combat/CombatKinds.h"
#include "combat/Destructible.h"
#include "combat/DestructibleBuilding.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileData.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/TextLoader.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/Resources.h"
#include "pools/PoolKinds.h"
#include "pools/PoolManager.h"
#include "services/Loader.h"
#include "services/ServiceKinds.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// A pick-up as it waits to be taken: a trigger that turns and bobs.
class PickUpStandIn : public platform::Component {
public:
    float phase = 0.0f;

private:
    void Update() override {
        phase += platform::Time::deltaTime();
        // A quarter turn per second, so a full turn takes four seconds whatever the frame length.
        transform().Rotate({0.0f, 90.0f * platform::Time::deltaTime(), 0.0f});
        Vector3 at = transform().position();
        // The height is set outright instead of being added to, so rounding cannot build up over
        // the run. It swings between 0.75 and 1.25, one bob taking 2π/3, about 2.1 seconds.
        at.y = 1.0f + 0.25f * std::sin(phase * 3.0f);
        transform().SetPosition(at);
    }
};

// Edits the shared records in place, so it has to run before any prop becomes a destructible. The
// lookups are dereferenced directly: each kind listed must exist and have a lifetime entry.
void Setup() {
    bench::UseShippedContent();
    // Wrecks stay for good, so that all of them are still lying there at the end.
    DataDictionary& set = Data::Shared->Find("Destructibles")->d();
    // The same six kinds that StreetOfWrecks places; a kind added there needs its lifetime changed
    // here too.
    for (const char* kind : {"Hydrant", "Bench", "Mailbox", "Crate", "Dumpster", "RedBarrel"}) {
        *set.Find(kind)->d().Find("lifetime") = DicEntry(-1.0f);
    }
}

// Both benchmarks call this once the world, physics and frame loop exist, and before any object is
// created. The fixed seed gives each run the same random sequence, which keeps figures comparable.
void Managers() {
    platform::Random::Seed(1);
    PoolManager::Initialize();
    ProjectileManager::Initialize();
    ExplosionManager::Initialize();
    ImpactManager::Initialize();
    AreaDamageManager::Initialize();
    DestructibleManager::Initialize();
}

SceneObject& Ground() {
    SceneObject& ground = SceneObject::Create("Street_Ground");
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0 and anything placed at
    // half its own height stands exactly on it.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::BoxCollider>().SetSize({600, 1, 600});
    return ground;
}

// aAt is the centre of the box, not its foot: callers add half the height themselves, as with a
// hydrant 0.7 high placed at y = 0.35. Mesh and collider share one size.
SceneObject& Prop(SceneObject& aParent, const std::string& aName, Vector3 aAt, Vector3 aSize) {
    SceneObject& prop = SceneObject::Create(aName);
    prop.transform().SetPosition(aAt);
    prop.AddComponent<platform::MeshFilter>().SetMesh(platform::MeshPrimitives::Box(aSize));
    prop.AddComponent<platform::MeshRenderer>();
    prop.AddComponent<platform::BoxCollider>().SetSize(aSize);
    prop.SetParent(&aParent, true);
    return prop;
}

// This shot is never fired. BuildingCollapse hands it straight to Damage, so only the damage and
// the template name are set and the rest keeps its defaults.
ProjectileData Lethal() {
    ProjectileData shot;
    shot.damage = 1e6f;
    shot.templateName = "RpgRocket";
    return shot;
}

// Takes seconds and writes milliseconds. The list comes by value because it is sorted here, which
// leaves the caller's frame order alone. An empty list adds no counters, so a short run simply
// lacks those figures.
void Report(benchmark::State& aState, std::vector<double> aTimes, const char* aPrefix = "") {
    if (aTimes.empty()) return;
    std::sort(aTimes.begin(), aTimes.end());
    const std::string prefix(aPrefix);
    // With an even count this is the upper of the two middle values: for 600 samples, index 300,
    // the 301st smallest.
    aState.counters[prefix + "median_ms"] = aTimes[aTimes.size() / 2] * 1000.0;
    aState.counters[prefix + "worst_ms"] = aTimes.back() * 1000.0;
}

void StreetOfWrecks(benchmark::State& aState) {
    Setup();
    // The world is declared first because physics and the loop hold on to it; locals are destroyed
    // in reverse order, so it outlives both.
    platform::World world;
    platform::PhysicsWorld physics{world};
    platform::FrameSystems systems;
    systems.physics = &physics;
    platform::FrameLoop loop{world, systems};
    Managers();
    Ground();
    SceneObject& misc = SceneObject::Create("Misc");
    const char* kinds[] = {"Hydrant", "Bench", "Mailbox", "Crate", "Dumpster", "RedBarrel"};
    // Matched to kinds by index, so the two arrays must stay the same length and in the same
    // order.
    const Vector3 sizes[] = {{0.3f, 0.7f, 0.3f}, {1.8f, 0.9f, 0.5f}, {0.5f, 1.4f, 0.45f},
                             {1, 1, 1},          {2.0f, 1.5f, 1.2f}, {0.6f, 0.9f, 0.6f}};
    constexpr int kProps = 140;
    for (int i = 0; i < kProps; ++i) {
        // Props stand in facing pairs 3 apart, x running from -105 to 102. For i = 7 the kind is
        // 1, a bench, at x = 3 * 3 - 105 = -96 and z = 8, with its centre at y = 0.45.
        const int kind = i % 6;
        const float x = static_cast<float>(i / 2) * 3.0f - 105.0f;
        const float z = i % 2 ? 8.0f : -8.0f;
        Prop(misc, std::string(kinds[kind]) + "_" + std::to_string(i), {x, sizes[kind].y / 2, z},
             sizes[kind]);
    }
    DestructibleManager::AddDestructiblesFromChildren(&misc, "Dynamic", "None", "Destructible", true);
    // References instead of plain pointers, since a prop may be gone before its turn comes. Get()
    // then gives null and that turn is used up without a kill.
    std::vector<platform::Ref<Destructible>> props;
    for (SceneObject* object : world.Objects())
        if (auto* destructible = object->GetComponent<Destructible>()) props.emplace_back(*destructible);
    for (int i = 0; i < 20; ++i) {
        SceneObject& pickUp = SceneObject::Create("PickUp" + std::to_string(i));
        pickUp.SetLayer(platform::Layer::PickUps);
        pickUp.transform().SetPosition({static_cast<float>(i) * 10.0f - 100.0f, 1.0f, 0.0f});
        pickUp.AddComponent<platform::SphereCollider>().SetTrigger(true);
        pickUp.AddComponent<PickUpStandIn>().phase = static_cast<float>(i);
    }

    std::vector<double> frameTimes;
    std::vector<double> settledTimes;  // the last five seconds
    std::vector<double> flyingTimes;   // the first two seconds: blowing up and coming down
    int frame = 0;
    std::size_t next = 0;
    // Three a frame use up 140 props in 47 frames, the last taking two, well inside the 60-frame
    // limit.
    for (auto _ : aState) {
        // Two or three props a frame blow up during the first second.
        for (int k = 0; k < 3 && next < props.size() && frame < 60; ++k) {
            if (Destructible* prop = props[next++].Get()) prop->Kill();
        }
        // The clock starts after the Kill calls, so their immediate work is not timed, only what
        // the frame itself does afterwards.
        const auto start = std::chrono::steady_clock::now();
        loop.RunFrame(1.0 / 60.0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        frameTimes.push_back(took.count());
        // Frame 300 is five simulated seconds in. A run of 300 frames or fewer leaves this list
        // empty, and Report then skips the settled figures.
        if (frame >= 300) settledTimes.push_back(took.count());
        if (frame < 120) flyingTimes.push_back(took.count());
        aState.SetIterationTime(took.count());
        ++frame;
    }
    int bodies = 0;
    int asleep = 0;
    // Counted while the world is still alive. Without a holder both counts stay at zero.
    SceneObject* holder = DestructibleManager::DebrisHolder();
    for (SceneObject* object : holder != nullptr ? holder->children() : std::vector<SceneObject*>()) {
        if (auto* body = object->GetComponent<platform::Rigidbody>()) {
            ++bodies;
            asleep += body->IsSleeping() ? 1 : 0;
        }
    }
    Report(aState, frameTimes);
    Report(aState, settledTimes, "settled_");
    Report(aState, flyingTimes, "flying_");
    aState.counters["debris_bodies"] = bodies;
    aState.counters["asleep_at_end"] = asleep;
}
// The iteration count is fixed because the phases above depend on the frame number; a count chosen
// by the library would shift what each figure covers.
BENCHMARK(StreetOfWrecks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Count(600, 20));

void BuildingCollapse(benchmark::State& aState) {
    Setup();
    platform::World world;
    platform::PhysicsWorld physics{world};
    platform::FrameSystems systems;
    systems.physics = &physics;
    platform::FrameLoop loop{world, systems};
    Managers();
    Ground();
    SceneObject& buildings = SceneObject::Create("Buildings");
    for (int i = 0; i < 8; ++i) {
        const float height = 40.0f + 10.0f * static_cast<float>(i % 3);
        SceneObject& building = SceneObject::Create("BuildingTower_" + std::to_string(i));
        // Two rows of four, 30 apart, which leaves gaps of 10 between towers 20 wide. For i = 5
        // this gives x = -15, z = 15 and a height of 60.
        building.transform().SetPosition(
            {static_cast<float>(i % 4) * 30.0f - 45.0f, 0.15f, static_cast<float>(i / 4) * 30.0f - 15.0f});
        auto mesh = platform::MeshPrimitives::Box({20.0f, height, 20.0f});
        std::vector<Vector3> vertices = mesh->vertices();
        // Lifts the centred box by half its height so that the tower's origin is at its foot. The
        // collider's centre below is moved by the same amount and must stay in step with the mesh.
        for (Vector3& vertex : vertices) vertex.y += height / 2;
        mesh->SetVertices(vertices);
        building.AddComponent<platform::MeshFilter>().SetMesh(mesh);
        building.AddComponent<platform::MeshRenderer>();
        auto& collider = building.AddComponent<platform::BoxCollider>();
        collider.SetSize({20.0f, height, 20.0f});
        collider.SetCenter({0.0f, height / 2, 0.0f});
        building.SetParent(&buildings, true);
    }
    // Has to come before the props are placed, because the roof height is read from the component
    // added here.
    DestructibleManager::AddDestructiblesFromChildren(&buildings, "Building", "None", "DestructibleBuilding");
    // Props on every roof and along the street, attached to what they stand on.
    SceneObject& misc = SceneObject::Create("Misc");
    int n = 0;
    for (SceneObject* building : buildings.children()) {
        const Vector3 at = building->transform().position();
        const auto* destructible = building->GetComponent<DestructibleBuilding>();
        // With a height of 50 the roof is at 50.15, and a barrel 0.9 high gets its centre at 50.6.
        const float roof = at.y + (destructible != nullptr ? destructible->height : 40.0f);
        for (int k = 0; k < 4; ++k)
            Prop(misc, "RedBarrel_" + std::to_string(n++),
                 {at.x - 6.0f + 4.0f * static_cast<float>(k), roof + 0.45f, at.z}, {0.6f, 0.9f, 0.6f});
        // The tower's wall is 10 from its centre, so these stand 2 in front of it, at street
        // level.
        for (int k = 0; k < 6; ++k)
            Prop(misc, "Hydrant_" + std::to_string(n++),
                 {at.x - 10.0f + 4.0f * static_cast<float>(k), 0.35f, at.z - 12.0f}, {0.3f, 0.7f, 0.3f});
    }
    // Runs outside the measured loop, so its cost appears in none of the figures.
    loop.RunFrame(1.0 / 60.0);
    DestructibleManager::AddDestructiblesFromChildren(&misc, "Dynamic", "None", "Destructible", true);
    std::vector<platform::Ref<DestructibleBuilding>> towers;
    for (SceneObject* building : buildings.children())
        if (auto* destructible = building->GetComponent<DestructibleBuilding>())
            towers.emplace_back(*destructible);

    std::vector<double> first;
    std::vector<double> later;
    std::size_t tower = 0;
    bool collapsing = false;
    for (auto _ : aState) {
        // One tower at a time: the next hit waits until the current tower's reference has emptied.
        // If a tower is already gone at its turn, the hit is skipped and a single frame is
        // recorded for it.
        if (!collapsing && tower < towers.size()) {
            if (DestructibleBuilding* building = towers[tower].Get()) building->Damage(Lethal(), HitData());
            collapsing = true;
        }
        const auto start = std::chrono::steady_clock::now();
        loop.RunFrame(1.0 / 60.0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        aState.SetIterationTime(took.count());
        if (collapsing) {
            (tower == 0 ? first : later).push_back(took.count());
            // Checked after the time is stored, so the frame in which a tower disappears still
            // counts towards its own collapse. Once the last tower is gone, frames go into neither
            // list.
            if (!towers[tower]) {
                collapsing = false;
                ++tower;
            }
        }
    }
    Report(aState, first, "first_");
    if (!later.empty()) Report(aState, later, "later_");
    // Finished collapses only; a tower still coming down when the run ends is not counted, though
    // its frames are in the lists.
    aState.counters["collapses"] = static_cast<double>(tower);
}
BENCHMARK(BuildingCollapse)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Count(2400, 40));

}  // namespace
