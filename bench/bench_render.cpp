// A city block of 2,000 lit boxes at 1280 x 720 through the real window and GL back end: frames
// per second and draw calls, with the static geometry batched and drawn box by box, at each
// quality level. Run by hand under Xvfb (llvmpipe):
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_render --benchmark_counters_tabular=true
// (LP_NUM_THREADS=2 gives the two cores of the target machine.)
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

// Members die in reverse order, so the loop goes before the window whose renderer it draws with,
// and both go before the world. The two raw pointers refer to objects of the scene and own
// nothing.
struct City {
    std::unique_ptr<World> world;
    std::unique_ptr<Window> window;
    std::unique_ptr<FrameLoop> loop;
    SceneObject* block = nullptr;
    Camera* camera = nullptr;
};

// 2,000 buildings on a grid of streets, five facade materials, a ground plane, the sun and fog.
City& TheCity() {
    // Built on the first call and shared by every benchmark after it, so the window and scene are
    // set up only once. What one run changes, such as quality or batches, is still there for the
    // next.
    static City city = [] {
        City c;
        // A driver already chosen in the environment wins. Otherwise x11 is used when a display is
        // set and offscreen when not. This must be settled before the window opens.
        if (!std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 1);
        Log::SetTerminalLevel(LogLevel::Warning);
        c.world = std::make_unique<World>();
        Window::Settings settings;
        settings.title = "bench_render";
        settings.resizable = false;
        // Waiting for the display would cap the frame rate and hide the real cost of a frame.
        settings.vsync = false;
        c.window = Window::Open(settings);
        // Without a window the city is returned half built, with loop, block and camera still
        // null. Callers must test window before using them.
        if (!c.window) return c;
        // A fixed seed gives the same buildings in each process. The order of the Random calls in
        // the loop below is part of that: adding or swapping one changes the whole city.
        Random::Seed(2000);
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogStartDistance = 100.0f;
        RenderSettings::fogEndDistance = 600.0f;
        RenderSettings::fogColor = {0.70f, 0.78f, 0.86f, 1};
        RenderSettings::ambientLight = {0.35f, 0.35f, 0.4f, 1};
        SceneObject::Create("SunLight", {0, 100, 0}, Quaternion::Euler(45, 30, 0)).AddComponent<Light>();
        SceneObject& cameraObject = SceneObject::Create("Camera", {4, 18, -20}, Quaternion::Euler(12, 35, 0));
        cameraObject.SetTag("MainCamera");
        c.camera = &cameraObject.AddComponent<Camera>();
        c.camera->farClipPlane = 800.0f;
        cameraObject.AddComponent<PostProcessing>().SetEnabled(false);

        std::shared_ptr<Material> facades[5];
        const Color tints[5] = {{0.75f, 0.72f, 0.68f},
                                {0.55f, 0.58f, 0.62f},
                                {0.70f, 0.55f, 0.45f},
                                {0.85f, 0.82f, 0.70f},
                                {0.45f, 0.50f, 0.48f}};
        for (int i = 0; i < 5; ++i)
            facades[i] =
                std::make_shared<Material>("Facade" + std::to_string(i), MaterialKind::Lit, tints[i]);
        const auto box = MeshPrimitives::Box();
        // The ground and all buildings are parented to this one object, which is what RenderFrames
        // hands to StaticBatching::Combine.
        c.block = &SceneObject::Create("CityBlock");
        SceneObject& ground = SceneObject::Create("Ground");
        ground.SetParent(c.block);
        ground.transform().SetLocalScale({60, 1, 60});
        ground.transform().SetLocalPosition({270, 0, 270});
        ground.AddComponent<MeshFilter>(MeshPrimitives::Plane(10.0f, 1, Color(0.3f, 0.3f, 0.3f)));
        ground.AddComponent<MeshRenderer>().isStatic = true;
        for (int i = 0; i < bench::Count(2000, 20); ++i) {
            // Rows of 45 buildings, 12 m apart. Building 100 gets gx 10 and gz 2 and so stands at
            // x 120, z 24. The full 2,000 reach row 44, which is z 528.
            const int gx = i % 45;
            const int gz = i / 45;
            SceneObject& building = SceneObject::Create("Building" + std::to_string(i));
            building.SetLayer(Layer::Buildings);
            building.SetParent(c.block);
            const float height = Random::Range(4.0f, 40.0f);
            const float width = Random::Range(5.0f, 9.0f);
            // Lifting the centre by half the height stands a unit box on the ground: a height of
            // 20 puts the centre at 10 and the base at 0.
            building.transform().SetLocalPosition({gx * 12.0f, height * 0.5f, gz * 12.0f});
            building.transform().SetLocalScale({width, height, Random::Range(5.0f, 9.0f)});
            building.AddComponent<MeshFilter>(box);
            auto& renderer = building.AddComponent<MeshRenderer>();
            // There are five facades, so the index has to stay within 0 to 4, and the integer
            // Range must leave out its upper bound.
            renderer.SetMaterial(facades[Random::Range(0, 5)]);
            renderer.isStatic = true;
        }
        FrameSystems systems;
        systems.render = &c.window->renderer();
        c.loop = std::make_unique<FrameLoop>(*c.world, systems);
        return c;
    }();
    return city;
}

// Times frames of the shared city at one quality level, batched or box by box. It sets the level
// and the batches afresh, because the city still carries those of the run before.
void RenderFrames(benchmark::State& aState, bool aBatched, const char* aQuality) {
    City& city = TheCity();
    // Reports the benchmark as skipped and leaves before the null loop or camera is touched.
    if (!city.window) {
        aState.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    QualitySettings::SetQualityLevel(QualitySettings::IndexOf(aQuality));
    // Clearing comes first in both cases. The per-box runs are registered after the batched ones
    // and would otherwise inherit their batches.
    StaticBatching::Clear();
    if (aBatched) StaticBatching::Combine(*city.block);
    for (int i = 0; i < 3; ++i) {  // warm-up: uploads, buffers of the quality level
        city.loop->RunFrame(1.0 / 60.0);
        city.window->Present();
    }
    // Starts again from zero in each run, so the camera repeats the same path.
    long frame = 0;
    for (auto _ : aState) {
        // The camera sways along the street, so every run sees the same stretch of the city.
        const float yaw = 35.0f + 10.0f * std::sin(static_cast<float>(frame++) * 0.05f);
        // The yaw swings between 25 and 45 degrees around the camera's starting 35, and one full
        // swing takes about 126 frames.
        city.camera->transform().SetEulerAngles({12.0f, yaw, 0.0f});
        city.loop->RunFrame(1.0 / 60.0);
        // Presenting is part of the timed work, so the figure covers the whole frame and not just
        // the submission of draw calls.
        city.window->Present();
    }
    const RenderStats& stats = city.window->renderer().stats();
    // A rate counter is divided by the elapsed time, which turns the iteration count into frames
    // per second.
    aState.counters["fps"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
    aState.counters["draw_calls"] = stats.drawCalls;
    aState.counters["shadow_draws"] = stats.shadowCasters;
    aState.counters["triangles"] = static_cast<double>(stats.triangles);
    aState.counters["batches"] = static_cast<double>(StaticBatching::batches().size());
}

}  // namespace

// Real time is measured because a software rasteriser works on threads of its own, which the CPU
// time of the main thread would miss.
BENCHMARK_CAPTURE(RenderFrames, batched_fantastic, true, "Fantastic")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(bench::Seconds(3.0, 0.01));
BENCHMARK_CAPTURE(RenderFrames, batched_simple, true, "Simple")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(bench::Seconds(3.0, 0.01));
BENCHMARK_CAPTURE(RenderFrames, batched_fastest, true, "Fastest")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(bench::Seconds(3.0, 0.01));
// Differs from batched_simple only in the batching flag, so the gap between the two is what
// batching gains at that level.
BENCHMARK_CAPTURE(RenderFrames, per_box_simple, false, "Simple")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(bench::Seconds(3.0, 0.01));
BENCHMARK_CAPTURE(RenderFrames, per_box_fantastic, false, "Fantastic")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(bench::Seconds(3.0, 0.01));
