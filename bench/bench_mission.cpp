// A mission at its busiest, headless as `tolvek --headless --mission 1` runs it: the shipped
// start-up, loading and city scenes, mission 1 started with its HUD, the hero firing his weapon,
// the mission's squads topped up to 40 enemy soldiers around him (every kind, each one that falls
// replaced), and 100 projectiles kept in flight across the street. Every engine system of the
// game's headless run is there (physics, animation, sound without a device, the interface and its
// input), as GameHost builds them. Each iteration is one frame of 1/60 s of the whole frame loop:
// the simulation time of a frame, wall-clock and the thread's own time (the latter without the
// moments a busy machine gave the core to something else), median and worst.
//
// The goal is under 2 ms median and under 6 ms worst on one core: taskset -c 3 bench_mission.
#include "BenchMain.h"
#include "FrameTimes.h"
#include "ShippedContent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/RunState.h"
#include "app/StartUpCode.h"
#include "characters/Character.h"
#include "characters/CharacterInputController.h"
#include "characters/CharacterManager.h"
#include "characters/Tolvek.h"
#include "combat/ProjectileManager.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "game/SpawnData.h"
#include "missions/MissionData.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputMap.h"
#include "platform/input/InputMapper.h"
#include "platform/net/Http.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/InterfaceSystem.h"

#include "app/GameHost.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

constexpr int kEnemies = 40;
constexpr int kInFlight = 100;
const char* const kTypes[] = {"EnemySoldier", "EnemySuit", "EnemySwat", "EnemyArmored"};

// A soldier on a ring 14 to 30 m around the hero, facing him.
void AddEnemy(Vector3 aCentre, int anIndex) {
    const float angle = static_cast<float>(anIndex) * 0.618f * 6.2832f;
    const float radius = 14.0f + static_cast<float>(anIndex % 5) * 4.0f;
    SpawnData spawn;
    spawn.position = aCentre + Vector3{std::sin(angle) * radius, 0.5f, std::cos(angle) * radius};
    spawn.rotation = platform::Quaternion::Euler(0.0f, angle * 57.3f + 180.0f, 0.0f);
    static_cast<void>(
        CharacterManager::AddCharacter(kTypes[anIndex % 4], CharacterManager::CONTROLLER::AI, spawn));
}

void MissionFirefight(benchmark::State& aState) {
    bench::UseShippedContent();
    platform::KeyValueStore::OpenInMemory();
    platform::SceneManager::SetBackgroundLoading(false);
    platform::Http::SetOffline(true);
    platform::Random::Seed(1);
    StartUpCode::startMission = 1;

    // The systems of a headless run, as GameHost builds them.
    platform::World world;
    platform::InputMapper input(platform::InputMap::LoadResource());
    platform::InterfaceInput interfaceInput(&input);
    platform::PhysicsWorld physics(world);
    platform::AnimationWorld animation;
    platform::AudioEngine::Settings audioSettings;
    audioSettings.output = platform::AudioEngine::Output::None;
    platform::AudioEngine audio(audioSettings);
    platform::InterfaceRender render(nullptr, nullptr);
    platform::FrameSystems systems;
    systems.input = &interfaceInput;
    systems.physics = &physics;
    systems.animation = &animation;
    systems.audio = &audio;
    systems.render = &render;
    systems.scenes = &platform::SceneManager::FrameSystem();
    systems.network = &platform::Http::FrameSystem();
    platform::FrameLoop loop(world, systems);
    GameHost::InstallSceneSteps(physics);
    const auto finish = [&world]() {
        platform::SceneManager::Reset();
        GameHost::RemoveSceneSteps();
        world.DestroySceneObjects();
        RunState::Reset();
        platform::Http::SetOffline(false);
        platform::KeyValueStore::Close();
    };

    platform::Application::ResetQuit();
    if (!platform::SceneManager::LoadSceneNow(platform::SceneManager::SceneNameAt(0))) {
        aState.SkipWithError("the first scene does not load (build the content target)");
        finish();
        return;
    }
    // Start-up, loading, the mission's set-up and the HUD's opening sequence.
    for (int frame = 0; frame < 1200 && !MissionManager::missionInProgress; ++frame)
        loop.RunFrame(1.0 / 60.0);
    Tolvek* hero = Scripts::tolvek.Get();
    if (!MissionManager::missionInProgress || hero == nullptr || !MissionManager::missionData) {
        aState.SkipWithError("mission 1 did not start");
        finish();
        return;
    }
    hero->characterData.godMode = true;                   // the hero outlives 40 soldiers
    MissionManager::missionData->targetAmount = 1000000;  // and the mission runs on
    CharacterManager::maximumAllowedCharacters = 200;
    world.inputQueue().PressButton("Fire1");
    const Vector3 centre = hero->transform().position();

    std::vector<platform::Ref<SceneObject>> inFlight;
    bench::FrameTimes frameTimes;
    double flightSum = 0.0;
    double enemySum = 0.0;
    int added = 0;
    int kills = 0;
    // Those who fall are replaced, a few a frame as the spawners do; the first top-up from the
    // mission's own squads to 40 comes before the measured frames, with a second to settle.
    const auto topUp = [&added, centre]() {
        int alive = 0;
        for (Character* character : CharacterManager::Characters())
            alive += character->IsEnemySoldier() && !character->isDead() ? 1 : 0;
        if (alive < kEnemies) {
            for (int missing = kEnemies - alive; missing > 0; --missing) AddEnemy(centre, added++);
            CharacterManager::AllowInputEnemies(true);
        }
        return alive;
    };
    topUp();
    for (int frame = 0; frame < bench::Count(60, 2); ++frame) loop.RunFrame(1.0 / 60.0);
    const auto listener = CharacterManager::onCharacterKilled.AddListener(
        [&kills](const CharacterManager::CharacterKilled&) { ++kills; });
    for (auto _ : aState) {
        enemySum += static_cast<double>(topUp());
        // Everyone's shots, topped up to 100 with shots across the street.
        std::erase_if(inFlight, [](const platform::Ref<SceneObject>& aShot) {
            return !aShot || !aShot->activeSelf() || aShot->isDestroying();
        });
        SceneObject* holder = ProjectileManager::projectileHolder.Get();
        const std::vector<SceneObject*> flying = holder ? holder->children() : std::vector<SceneObject*>{};
        for (SceneObject* shot : flying)
            if (shot->activeSelf() && !shot->isDestroying() &&
                std::none_of(inFlight.begin(), inFlight.end(),
                             [shot](const platform::Ref<SceneObject>& aShot) { return aShot.Get() == shot; }))
                inFlight.emplace_back(*shot);
        while (inFlight.size() < kInFlight) {
            const float angle = platform::Random::Range(0.0f, 6.2832f);
            const Vector3 from = centre + Vector3{std::sin(angle) * 50.0f, 1.5f, std::cos(angle) * 50.0f};
            const Vector3 to = centre + Vector3{platform::Random::Range(-20.0f, 20.0f), 1.0f,
                                                platform::Random::Range(-20.0f, 20.0f)};
            HitData aim;
            aim.position = to;
            SceneObject* shot =
                ProjectileManager::AddProjectile("EnemyBullet", from, (to - from).Normalized(), aim);
            if (shot == nullptr) break;
            inFlight.emplace_back(*shot);
        }
        flightSum += static_cast<double>(inFlight.size());

        frameTimes.Run(loop, aState);
    }
    CharacterManager::onCharacterKilled.RemoveListener(listener);
    int firing = 0;
    for (Character* character : CharacterManager::Characters())
        if (character->IsEnemySoldier() && character->controller && character->controller->primaryFire)
            ++firing;
    const bool heroFiring = hero->controller && hero->controller->primaryFire;
    const bool running = MissionManager::missionInProgress;
    const SceneObject* panel = SceneObject::Find("Interface/GamePanel");
    const bool hud = panel != nullptr && panel->activeInHierarchy();
    finish();
    if (frameTimes.empty()) return;

    frameTimes.Report(aState);
    const double frames = static_cast<double>(frameTimes.size());
    aState.counters["in_flight"] = flightSum / frames;
    aState.counters["enemies"] = enemySum / frames;
    aState.counters["kills_per_s"] = kills / (frames / 60.0);
    aState.counters["mission_running"] = running ? 1 : 0;
    aState.counters["hud_shown"] = hud ? 1 : 0;
    aState.counters["firing_at_end"] = firing;
    aState.counters["hero_firing"] = heroFiring ? 1 : 0;
}
BENCHMARK(MissionFirefight)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Count(1800, 3));

}  // namespace
