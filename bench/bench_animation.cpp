// Animation and ragdolls headless, one frame at 60 frames per second on one core: 40 animated
// soldiers (the generated EnemySuit template with its controller: a walking blend on the legs
// whose parameters change every frame, the firing layer over the arms, events raised) and 10
// ragdolls of the same template going limp, pushed and settling on the ground (each is switched
// back and pushed again every 2 s, so the figure is always of bodies that move, not of sleepers).
//
// The counters give the median, the 99th percentile and the worst frame of the run
// (frame_median_ms, frame_p99_ms, frame_worst_ms; the first frame, which finds every animator's
// bones, apart as first_frame_ms; the frames right after the ten ragdolls went limp again, whose
// step builds their bodies and joints, as limp_frame_median_ms) and the median and worst of its
// two phases.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/animation/AnimationKinds.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/Resources.h"
#include "services/Loader.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration aTime) {
    return std::chrono::duration<double, std::milli>(aTime).count();
}

// The value below which aShare of the values lie (0.5: the median).
double Quantile(std::vector<double> aValues, double aShare) {
    std::sort(aValues.begin(), aValues.end());
    return aValues.empty()
               ? 0.0
               : aValues[static_cast<std::size_t>(aShare * static_cast<double>(aValues.size() - 1))];
}
double Median(const std::vector<double>& aValues) { return Quantile(aValues, 0.5); }

// The two systems timed apart, inside the real frame loop.
struct TimedAnimation final : AnimationSystem {
    AnimationWorld inner;
    std::vector<double> times;
    void Evaluate(float aDeltaTime) override {
        const auto start = Clock::now();
        inner.Evaluate(aDeltaTime);
        times.push_back(Milliseconds(Clock::now() - start));
    }
};
struct TimedPhysics final : PhysicsSystem {
    PhysicsWorld& inner;
    std::vector<double> times;
    explicit TimedPhysics(PhysicsWorld& aInner) : inner(aInner) {}
    void Step(float aStep) override {
        const auto start = Clock::now();
        inner.Step(aStep);
        times.push_back(Milliseconds(Clock::now() - start));
    }
};

void AnimatedCrowdAndRagdolls(benchmark::State& aState) {
    Log::SetTerminalEnabled(false);
    RegisterRenderKinds();
    RegisterPhysicsKinds();
    RegisterAnimationKinds();
    Loader::InstallEngineLoaders();
    Resources::SetRoot(Resources::FindAssetsDirectory());
    Resources::SetGeneratedRoot(Resources::FindGeneratedDirectory());
    World world;
    PhysicsWorld physics(world);
    TimedAnimation animation;
    TimedPhysics timedPhysics(physics);
    FrameSystems systems;
    systems.physics = &timedPhysics;
    systems.animation = &animation;
    FrameLoop loop(world, systems);

    const auto soldier = Resources::LoadTemplate("Prefabs/Enemies/EnemySuit_Prefab");
    if (!soldier) {
        aState.SkipWithError("no EnemySuit template (build the content target)");
        return;
    }
    SceneObject& ground = SceneObject::Create("Ground", {0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    std::vector<Animator*> walkers;
    for (int k = 0; k < 40; ++k) {
        SceneObject& body = Instantiate(*soldier);
        body.transform().SetPosition(
            {static_cast<float>(k % 8) * 3.0f - 12.0f, 0, static_cast<float>(k / 8) * 3.0f});
        Animator* animator = body.GetComponent<Animator>();
        if (!animator || !animator->controller()) {
            aState.SkipWithError("the soldier has no animator controller");
            return;
        }
        walkers.push_back(animator);
    }
    std::vector<Ragdoll*> ragdolls;
    for (int k = 0; k < 10; ++k) {
        SceneObject& body = Instantiate(*soldier);
        body.transform().SetPosition({static_cast<float>(k) * 3.0f - 15.0f, 0, 30.0f});
        Ragdoll& ragdoll = body.AddComponent<Ragdoll>();
        ragdoll.Build();
        ragdolls.push_back(&ragdoll);
    }
    const auto push = [&](int aFrame) {
        for (std::size_t k = 0; k < ragdolls.size(); ++k) {
            Ragdoll& ragdoll = *ragdolls[k];
            ragdoll.SetActive(false);
            ragdoll.SetActive(true);
            const Vector3 at = ragdoll.transform().position() + Vector3{0, 1.5f, 0};
            const float side = (aFrame / 120 + static_cast<int>(k)) % 2 ? 1.0f : -1.0f;
            ragdoll.AddImpulse({side * 20.0f, 10.0f, 40.0f}, at);
        }
    };

    std::vector<double> frames, pushFrames;
    int frame = 0;
    for (auto _ : aState) {
        if (frame % 120 == 0) push(frame);
        const float t = static_cast<float>(frame) / 60.0f;
        for (std::size_t k = 0; k < walkers.size(); ++k) {
            const float phase = t * 0.7f + static_cast<float>(k);
            walkers[k]->SetFloat("Horizontal", std::sin(phase) * 0.6f);
            walkers[k]->SetFloat("Vertical", 0.5f + 0.5f * std::cos(phase * 0.5f));
            walkers[k]->SetBool("Fire1", (frame / 90 + static_cast<int>(k)) % 3 == 0);
        }
        const auto start = Clock::now();
        loop.RunFrame(1.0 / 60.0);
        frames.push_back(Milliseconds(Clock::now() - start));
        if (frame % 120 == 1) pushFrames.push_back(frames.back());  // the step after: bodies are built
        ++frame;
    }
    aState.counters["frame_median_ms"] = Median(frames);
    aState.counters["frame_worst_ms"] =
        frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
    aState.counters["frame_p99_ms"] = Quantile(frames, 0.99);
    aState.counters["limp_frame_median_ms"] = Median(pushFrames);
    aState.counters["first_frame_ms"] = frames.empty() ? 0.0 : frames.front();
    aState.counters["animation_median_ms"] = Median(animation.times);
    aState.counters["animation_worst_ms"] =
        animation.times.empty() ? 0.0 : *std::max_element(animation.times.begin(), animation.times.end());
    aState.counters["physics_median_ms"] = Median(timedPhysics.times);
    aState.counters["physics_worst_ms"] =
        timedPhysics.times.empty() ? 0.0
                                   : *std::max_element(timedPhysics.times.begin(), timedPhysics.times.end());
    world.DestroySceneObjects();
}
BENCHMARK(AnimatedCrowdAndRagdolls)->Unit(benchmark::kMillisecond)->Iterations(bench::Count(1200, 3));

}  // namespace
