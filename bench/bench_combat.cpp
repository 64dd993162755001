// A firefight's shots, headless: 100 projectiles kept in flight over an arena (bullets, rockets,
// missiles, shells and grenades, with the shipped records and templates), hitting walls and
// targets, exploding, blasting and pushing crates. Each iteration is one frame of 1/60 s of the
// whole frame loop with physics; the counters give the median and worst frame, the projectiles in
// flight and the explosions a second.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "ShippedContent.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "characters/CharacterKinds.h"
#include "combat/AreaDamageManager.h"
#include "combat/CombatKinds.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/TextLoader.h"
#include "game/Damageable.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/Resources.h"
#include "pools/PoolKinds.h"
#include "pools/PoolManager.h"
#include "services/Loader.h"
#include "services/ServiceKinds.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// Takes damage as a character or a destructible would.
class Target : public platform::Component, public Damageable {
public:
    Kind kind = Kind::Character;
    // Damage lowers this number and nothing in the class acts on it, so a wall keeps standing and
    // the arena stays the same through the run.
    float health = 1e9f;
    Kind damageableKind() const override { return kind; }
    void Damage(const ProjectileData& aProjectileData, const HitData&) override {
        health -= aProjectileData.damage;
    }
};

// The heights passed in are half the box's height above its base: a wall 4 high sits at y = 2, a
// crate 1 high at 0.5, and the ground 1 thick at -0.5, which puts its top at 0.
SceneObject& Box(const char* aName, int aLayer, Vector3 aPosition, Vector3 aSize) {
    SceneObject& box = SceneObject::Create(aName);
    box.SetLayer(aLayer);
    box.transform().SetPosition(aPosition);
    box.AddComponent<platform::BoxCollider>().SetSize(aSize);
    return box;
}

void Firefight(benchmark::State& aState) {
    bench::UseShippedContent();

    platform::World world;
    platform::PhysicsWorld physics{world};
    platform::FrameSystems systems;
    systems.physics = &physics;
    platform::FrameLoop loop{world, systems};
    platform::Random::Seed(1);
    PoolManager::Initialize();
    ProjectileManager::Initialize();
    ExplosionManager::Initialize();
    ImpactManager::Initialize();
    AreaDamageManager::Initialize();

    Box("Ground", platform::Layer::Default, {0, -0.5f, 0}, {400, 1, 400});
    std::vector<SceneObject*> targets;
    // Twelve walls stand 30 degrees (0.5236 rad) apart on a circle of radius 45. The parity of the
    // index sets both layer and damage kind, and the two must agree: wall 3, near x = 45 and z =
    // 0, is a destructible on the Destructibles layer.
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 0.5236f;
        SceneObject& wall = Box("Wall", i % 2 ? platform::Layer::Destructibles : platform::Layer::Enemies,
                                {std::sin(angle) * 45.0f, 2, std::cos(angle) * 45.0f}, {4, 4, 4});
        Target& target = wall.AddComponent<Target>();
        target.kind = i % 2 ? Damageable::Kind::Destructible : Damageable::Kind::Character;
        targets.push_back(&wall);
    }
    // Five columns by four rows, 3 apart, between the firing point and wall 0: crate 7 stands at x
    // = 2 * 3 - 6 = 0 and z = 3 + 20 = 23. The rigid body lets them be pushed; the walls get a
    // collider alone.
    for (int i = 0; i < 20; ++i) {
        SceneObject& crate =
            Box("Crate", platform::Layer::Destructibles,
                {static_cast<float>(i % 5) * 3 - 6, 0.5f, static_cast<float>(i / 5) * 3 + 20}, {1, 1, 1});
        crate.AddComponent<platform::Rigidbody>().SetMass(20.0f);
    }

    // Repeated names are weights: three shots in ten are AK47 and two are EnemyBullet. The shot
    // number also picks the target out of 12, so kinds and targets pair up in a cycle of 60. Both
    // counts are even, so an entry at an even position meets just the character walls and one at
    // an odd position the destructible ones; changing either count changes that mix.
    const char* kinds[] = {"AK47",      "AK47",      "AK47",    "EnemyBullet", "EnemyBullet",
                           "Remington", "RpgRocket", "Missile", "Shell",       "Grenade"};
    std::vector<platform::Ref<SceneObject>> inFlight;
    std::vector<double> frameTimes;
    double flightSum = 0.0;
    int shot = 0;
    // The counter is shared and may not start at zero, so the result is the difference from this
    // value.
    const int explosionsBefore = ExplosionManager::explosionCounter;
    for (auto _ : aState) {
        std::erase_if(inFlight, [](const platform::Ref<SceneObject>& aShot) {
            return !aShot || !aShot->activeSelf() || aShot->isDestroying();
        });
        while (inFlight.size() < 100) {
            const char* kind = kinds[shot % std::size(kinds)];
            SceneObject* target = targets[static_cast<std::size_t>(shot) % targets.size()];
            const Vector3 from{0, 1.5f, 0};
            // The offset stays within 1.5 of the wall's centre, less than its half size of 2, so
            // the aim point lies inside the wall while the directions still vary.
            const Vector3 to = target->transform().position() + platform::Random::InsideUnitSphere() * 1.5f;
            HitData aim;  // shooters aim far: every shot flies
            aim.position = to;
            SceneObject* object =
                ProjectileManager::AddProjectile(kind, from, (to - from).Normalized(), aim, target);
            // Counted before the null test: a projectile that could not be made moves the loop on
            // to the next kind and target, and is included in shots_per_s.
            ++shot;
            if (object) inFlight.emplace_back(*object);
        }
        flightSum += static_cast<double>(inFlight.size());
        // Refilling the list is left out of the measured time; the clock covers the frame alone.
        const auto start = std::chrono::steady_clock::now();
        loop.RunFrame(1.0 / 60.0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        frameTimes.push_back(took.count());
        aState.SetIterationTime(took.count());
    }
    // Sorting gives up the frame order, which nothing below needs.
    std::sort(frameTimes.begin(), frameTimes.end());
    const double frames = static_cast<double>(frameTimes.size());
    aState.counters["median_ms"] = frameTimes[frameTimes.size() / 2] * 1000.0;
    // With 3000 frames this is index 2970, leaving 29 slower ones above it. With 3 frames the
    // index is 2, the same as the worst.
    aState.counters["p99_ms"] = frameTimes[static_cast<std::size_t>(frames * 0.99)] * 1000.0;
    aState.counters["worst_ms"] = frameTimes.back() * 1000.0;
    aState.counters["in_flight"] = flightSum / frames;
    // Per simulated second: 3000 frames count as 50 s whatever they took to compute.
    aState.counters["explosions_per_s"] =
        (ExplosionManager::explosionCounter - explosionsBefore) / (frames / 60.0);
    aState.counters["shots_per_s"] = shot / (frames / 60.0);
}
BENCHMARK(Firefight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Count(3000, 3));

}  // namespace
