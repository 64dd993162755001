// A fight on foot, headless: the hero with a rifle against 40 enemy soldiers of every kind (the
// shipped records, templates, skeletons and clips), 100 projectiles kept in flight, and 10 limp
// bodies thrown and settling (each one thrown again once it has come to rest). Killed soldiers are
// replaced by new ones, so the fight stays at 40. Each iteration is one frame of 1/60 s of the whole
// frame loop with physics and animation; the counters give the median and worst simulation time of
// a frame: wall-clock time, and the thread's own time (the same without the moments a busy machine
// gave the core to something else).
#include "BenchMain.h"
#include "FrameTimes.h"
#include "ShippedContent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "cameras/CameraKinds.h"
#include "cameras/CameraManager.h"
#include "characters/CharacterInputController.h"
#include "characters/CharacterKinds.h"
#include "characters/CharacterManager.h"
#include "characters/Enemy.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/CombatKinds.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "game/Scripts.h"
#include "platform/animation/AnimationKinds.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/Resources.h"
#include "pools/PoolKinds.h"
#include "pools/PoolManager.h"
#include "services/Loader.h"
#include "services/ServiceKinds.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

constexpr int kEnemies = 40;
// A floor for the list of tracked shots, not a cap: shots fired by the soldiers and the hero are
// added even when the list already holds 100.
constexpr int kInFlight = 100;
constexpr int kRagdolls = 10;
const char* const kTypes[] = {"EnemySoldier", "EnemySuit", "EnemySwat", "EnemyArmored"};

// Index times 0.618 of a turn spreads soldiers around the circle without neighbours bunching up,
// and the remainders choose one of five rings (radius 14 to 30) and one of four types. Index 7
// gives radius 14 + 2 * 4 = 22 and type 3, EnemyArmored. As 4 and 5 share no factor, 20 indexes in
// a row cover each pairing of ring and type once. The yaw is the same angle in degrees (57.3 per
// radian) plus half a turn.
void AddEnemy(int anIndex) {
    const float angle = static_cast<float>(anIndex) * 0.618f * 6.2832f;
    const float radius = 14.0f + static_cast<float>(anIndex % 5) * 4.0f;
    SpawnData spawn;
    spawn.position = {std::sin(angle) * radius, 0.0f, std::cos(angle) * radius};
    spawn.rotation = platform::Quaternion::Euler(0.0f, angle * 57.3f + 180.0f, 0.0f);
    static_cast<void>(
        CharacterManager::AddCharacter(kTypes[anIndex % 4], CharacterManager::CONTROLLER::AI, spawn));
}

// A limp body thrown from a few metres up, again and again once it rests.
void Throw(platform::Ragdoll& aRagdoll, int anIndex) {
    // The body is moved while the ragdoll is off and goes limp again at the new place. Index picks
    // the column: 0 lands at x = -30, 9 at x = 24.
    aRagdoll.SetActive(false);
    SceneObject& body = aRagdoll.sceneObject();
    body.transform().SetPosition({-30.0f + 6.0f * static_cast<float>(anIndex), 2.0f, -30.0f});
    aRagdoll.SetActive(true);
    // Scaling by the mass keeps the throw in proportion to the body's weight. The random sideways
    // part comes from the shared generator, so a throw also shifts the numbers that later shots
    // draw.
    aRagdoll.AddImpulse(Vector3{platform::Random::Range(-1.0f, 1.0f), 1.0f, 0.5f} * (4.0f * aRagdoll.mass()),
                        body.transform().position() + Vector3{0.0f, 1.0f, 0.0f});
}

void FightOnFoot(benchmark::State& aState) {
    bench::UseShippedContent();

    // Declared before the physics and the loop that are built on it, so it is destroyed after
    // them.
    platform::World world;
    platform::PhysicsWorld physics{world};
    platform::AnimationWorld animation;
    platform::FrameSystems systems;
    systems.physics = &physics;
    systems.animation = &animation;
    platform::FrameLoop loop{world, systems};
    // Throws and top-up shots draw from this generator; a fixed seed starts them from the same
    // sequence in each run.
    platform::Random::Seed(1);
    PoolManager::Initialize();
    ProjectileManager::Initialize();
    ExplosionManager::Initialize();
    ImpactManager::Initialize();
    AreaDamageManager::Initialize();
    CameraManager::Initialize();
    static_cast<void>(CameraManager::AddCamera());
    WeaponManager::Initialize();
    CharacterManager::Initialize();
    CharacterManager::maximumAllowedCharacters = 200;
    GameData::godMode = true;

    SceneObject& ground = SceneObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::BoxCollider>().SetSize({400, 1, 400});
    SceneObject& spawn = SceneObject::Create("TolvekSpawn");
    CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, spawn);
    Tolvek* hero = Scripts::tolvek.Get();
    // Leaving before the first iteration with an error makes the shared main's reporter count the
    // run as failed, so the program exits with 1.
    if (hero == nullptr) {
        aState.SkipWithError("no hero");
        return;
    }
    hero->AllowInput(true);
    hero->AddWeapon(WeaponManager::WEAPONS::AK47);
    world.inputQueue().PressButton("Fire1");
    for (int i = 0; i < kEnemies; ++i) AddEnemy(i);
    CharacterManager::AllowInputEnemies(true);

    // References rather than plain pointers, because a body may disappear during the fight; the
    // loop and the final count test each one before use.
    std::vector<platform::Ref<platform::Ragdoll>> ragdolls;
    for (int i = 0; i < kRagdolls; ++i) {
        SceneObject* body = Loader::LoadSceneObject("Enemies/EnemySoldier_Prefab");
        if (body == nullptr) continue;
        auto& ragdoll = body->AddComponent<platform::Ragdoll>();
        Throw(ragdoll, i);
        ragdolls.emplace_back(ragdoll);
    }

    std::vector<platform::Ref<SceneObject>> inFlight;
    bench::FrameTimes frameTimes;
    double flightSum = 0.0;
    double enemySum = 0.0;
    int added = kEnemies;
    int kills = 0;
    // The listener writes to a local variable through a reference, so it has to be removed before
    // this function returns.
    const auto listener = CharacterManager::onCharacterKilled.AddListener(
        [&kills](const CharacterManager::CharacterKilled&) { ++kills; });
    for (auto _ : aState) {
        // A shot leaves the list when it is gone, switched off or being destroyed, which frees its
        // place for the top-up in the same frame.
        std::erase_if(inFlight, [](const platform::Ref<SceneObject>& aShot) {
            return !aShot || !aShot->activeSelf() || aShot->isDestroying();
        });
        // The soldiers' and the hero's shots, topped up to 100 with shots across the arena.
        std::vector<Character*> alive;
        // The living are gathered first and replacements added afterwards, so the character list
        // does not grow while it is being walked. Dead soldiers can still be in it, hence the
        // test.
        for (Character* character : CharacterManager::Characters())
            if (character->IsEnemySoldier() && !character->isDead()) alive.push_back(character);
        // With 38 alive, two soldiers are added under fresh indexes, continuing from 40 so that
        // they take new angles. The average below still takes 38 for this frame, so the "enemies"
        // counter can lie under 40. A soldier that could not be added is tried again next frame.
        for (int missing = kEnemies - static_cast<int>(alive.size()); missing > 0; --missing)
            AddEnemy(added++);
        enemySum += static_cast<double>(alive.size());
        SceneObject* holder = ProjectileManager::projectileHolder.Get();
        const std::vector<SceneObject*> flying = holder ? holder->children() : std::vector<SceneObject*>{};
        // Shots the characters fired themselves are found under the projectile holder. The search
        // by pointer keeps a shot from being listed twice, including those the top-up below added
        // in an earlier frame.
        for (SceneObject* shot : flying)
            if (shot->activeSelf() && !shot->isDestroying() &&
                std::none_of(inFlight.begin(), inFlight.end(),
                             [shot](const platform::Ref<SceneObject>& r) { return r.Get() == shot; }))
                inFlight.emplace_back(*shot);
        // Each added shot starts on a circle of radius 60 and aims at a random point of the
        // central 40 by 40 square, so it crosses the rings where soldiers appear. A null result
        // ends the top-up for this frame; otherwise the loop would keep asking without the list
        // growing.
        while (inFlight.size() < kInFlight) {
            const float angle = platform::Random::Range(0.0f, 6.2832f);
            const Vector3 from{std::sin(angle) * 60.0f, 1.5f, std::cos(angle) * 60.0f};
            const Vector3 to{platform::Random::Range(-20.0f, 20.0f), 1.0f,
                             platform::Random::Range(-20.0f, 20.0f)};
            HitData aim;
            aim.position = to;
            SceneObject* object =
                ProjectileManager::AddProjectile("EnemyBullet", from, (to - from).Normalized(), aim);
            if (object == nullptr) break;
            inFlight.emplace_back(*object);
        }
        flightSum += static_cast<double>(inFlight.size());
        for (std::size_t i = 0; i < ragdolls.size(); ++i)
            if (platform::Ragdoll* ragdoll = ragdolls[i].Get(); ragdoll && ragdoll->IsSleeping())
                Throw(*ragdoll, static_cast<int>(i));

        // Only the frame itself is timed; the bookkeeping above stays out of the figures because
        // the benchmark uses manual time.
        frameTimes.Run(loop, aState);
    }
    CharacterManager::onCharacterKilled.RemoveListener(listener);
    int attacking = 0;
    for (Character* character : CharacterManager::Characters())
        if (character->IsEnemySoldier() && character->controller && character->controller->primaryFire)
            ++attacking;
    int limp = 0;
    for (const auto& ragdoll : ragdolls) limp += ragdoll && ragdoll->isActive() ? 1 : 0;
    aState.counters["firing_at_end"] = attacking;
    aState.counters["ragdolls"] = limp;
    // The first frame is shown apart but also stays in the median, percentile and worst values.
    // Reading it needs at least one recorded frame.
    aState.counters["first_ms"] = frameTimes.firstMs();
    frameTimes.Report(aState);
    const double frames = static_cast<double>(frameTimes.size());
    aState.counters["in_flight"] = flightSum / frames;
    aState.counters["enemies"] = enemySum / frames;
    // Frames divided by 60 are simulated seconds, not elapsed ones: 45 kills in 1800 frames are 45
    // / 30 = 1.5 a second, however fast the machine is.
    aState.counters["kills_per_s"] = kills / (frames / 60.0);
}
// The count is chosen during registration, before main has read its arguments, so here the
// environment variable selects the 3 frames, not the flag.
BENCHMARK(FightOnFoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Count(1800, 3));

}  // namespace
