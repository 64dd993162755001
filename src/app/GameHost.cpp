/*
 * Run assembles one run of the game: a world, a window or a headless driver, the input map, then
 * the systems that the frame loop steps. InstallSceneSteps hooks scene loading, so it has to come
 * before the first scene is loaded. Frames then come from the headless driver, or from the
 * real-time driver through FrameLimit, which shows, times and counts them. Afterwards the caller's
 * end hook sees the world, the scene is taken down and the exit status is returned. A failure
 * before the frames gives status 1.
 */
#include "app/GameHost.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/animation/AnimationWorld.h"
#include "platform/app/FrameStats.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/input/InputMap.h"
#include "platform/input/InputMapper.h"
#include "platform/net/Http.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/Window.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/StatsOverlay.h"

using platform::Log;

namespace {

constexpr std::int64_t kDefaultHeadlessFrames = 600;

using WallClock = std::chrono::steady_clock;

// The window, asking to quit once it has shown the given number of frames (none: no limit), and
// counting every shown frame in the frame statistics.
class FrameLimit final : public platform::DeviceHost {
public:
    FrameLimit(platform::Window& aWindow, std::int64_t aFrames, platform::FrameStats& aStats)
        : pWindow(aWindow), pLeft(aFrames), pStats(aStats) {}
    bool Pump(platform::InputQueue& aQueue) override { return pWindow.Pump(aQueue); }
    void Present() override {
        const platform::RenderStats& drawn = pWindow.renderer().stats();
        pWindow.Present();
        const WallClock::time_point now = WallClock::now();
        // The first shown frame has no earlier one to be measured from, so it only sets pLast:
        // three shown frames give two entries in the statistics.
        if (pShown > 0)
            pStats.Frame(std::chrono::duration<double>(now - pLast).count(), drawn.drawCalls,
                         drawn.triangles);
        pLast = now;
        ++pShown;
        // Only a positive count is a limit. With 3, the third Present brings pLeft to 0 and asks
        // to quit; with -1 or 0 the test fails at once and the count never moves.
        if (pLeft > 0 && --pLeft == 0) platform::Application::Quit();
    }

private:
    platform::Window& pWindow;
    std::int64_t pLeft;
    platform::FrameStats& pStats;
    WallClock::time_point pLast;
    std::int64_t pShown = 0;
};

}  // namespace

void GameHost::InstallSceneSteps(platform::PhysicsWorld& aPhysics) {
    // The hook keeps a reference to aPhysics and outlives this call, so it must be removed before
    // that physics world is destroyed.
    platform::SceneManager::SetSceneLoadedHook([&aPhysics](const std::string& aScene) {
        // The batches of the scene before lost their renderers; a window's renderer drops them
        // before it draws, a headless run never draws: without this each retry kept a city.
        platform::StaticBatching::Refresh();
        int merged = 0;
        for (platform::SceneObject* root : platform::World::Current().RootObjects())
            merged += platform::StaticBatching::Combine(*root);
        const int shapes = aPhysics.BuildStaticGeometry();
        Log::Info("[GameHost] " + aScene + ": " + std::to_string(merged) + " static renderers in " +
                  std::to_string(platform::StaticBatching::batches().size()) + " batches, " +
                  std::to_string(shapes) + " static collision shapes.");
    });
}

void GameHost::RemoveSceneSteps() { platform::SceneManager::SetSceneLoadedHook({}); }

int GameHost::Run(const GameHostSettings& aSettings) {
    platform::FrameStats stats;
    if (!aSettings.statsFile.empty()) {
        std::string error;
        // Tried before the window or the world exists, so an unusable statistics file ends the run
        // at once instead of after it.
        if (!stats.WriteTo(aSettings.statsFile, error)) {
            Log::Error("[GameHost] " + error + ".");
            return 1;
        }
    }
    // Locals are destroyed in reverse order, so the world outlives the window, the systems and the
    // loop declared below it.
    platform::World world;
    std::unique_ptr<platform::Window> window;
    if (!aSettings.headless) {
        platform::Window::Settings settings;
        settings.screenshots = aSettings.screenshots;
        window = platform::Window::Open(settings);
        if (!window) {
            Log::Error("[GameHost] No window could be opened (is there a display?); try --headless.");
            return 1;
        }
    }
    std::unique_ptr<platform::HeadlessDriver> headless;
    if (aSettings.headless) {
        platform::HeadlessDriver::Settings settings;
        settings.frames = aSettings.frames.value_or(kDefaultHeadlessFrames);
        settings.seed = aSettings.seed.value_or(0);
        // Headless frames are timed from one frame's start to the next.
        const double frameSeconds = settings.frameSeconds;
        // The lambda carries the previous start time from call to call, hence mutable. Its first
        // call has nothing to measure and only stores the time. No draw counts exist without a
        // window, so zeros are passed.
        settings.beforeFrame = [&stats, frameSeconds, last = std::optional<WallClock::time_point>()](
                                   std::int64_t, platform::FrameLoop&) mutable {
            const WallClock::time_point now = WallClock::now();
            if (last) stats.Frame(std::chrono::duration<double>(now - *last).count(), 0, 0, frameSeconds);
            last = now;
        };
        headless = std::make_unique<platform::HeadlessDriver>(settings);  // seeds before the scenes
        platform::SceneManager::SetBackgroundLoading(false);
    } else {
        // A windowed run is seeded only on request, while a headless one falls back to seed 0
        // above. Fixed frames also turn background loading off, so that loading does not depend on
        // thread timing.
        if (aSettings.seed) platform::Random::Seed(*aSettings.seed);
        if (aSettings.fixedFrames) platform::SceneManager::SetBackgroundLoading(false);
    }

    std::optional<platform::InputMap> inputMap;
    try {
        inputMap = platform::InputMap::LoadResource();
    } catch (const std::exception& error) {
        Log::Error(std::string("[GameHost] ") + error.what());
        return 1;
    }
    platform::InputMapper input(std::move(*inputMap));
    platform::InterfaceInput interfaceInput(&input);
    platform::PhysicsWorld physics(world);
    platform::AnimationWorld animation;
    platform::AudioEngine::Settings audioSettings;
    if (aSettings.headless) audioSettings.output = platform::AudioEngine::Output::None;
    platform::AudioEngine audio(audioSettings);
    std::unique_ptr<platform::GlCanvasRenderer> canvasRenderer;
    if (window) canvasRenderer = std::make_unique<platform::GlCanvasRenderer>();
    // Without a window both pointers are null, so the render system is still there for the loop
    // but has nothing to draw with.
    platform::InterfaceRender render(window ? &window->renderer() : nullptr, canvasRenderer.get());

    platform::FrameSystems systems;
    systems.input = &interfaceInput;
    systems.physics = &physics;
    systems.animation = &animation;
    systems.audio = &audio;
    systems.render = &render;
    systems.scenes = &platform::SceneManager::FrameSystem();
    systems.network = &platform::Http::FrameSystem();
    systems.inputTap = aSettings.inputTap;
    platform::FrameLoop loop(world, systems);
    // Offline mode, the pinned clock and the scene hook are set before the first scene is loaded,
    // since its start-up may already download, read the time or need its geometry built.
    platform::Http::SetOffline(aSettings.offline);
    if (aSettings.clock) platform::WallClock::Pin(*aSettings.clock);
    InstallSceneSteps(physics);
    if (window) platform::StatsOverlay::Create();  // F3 shows it
    // The destructor runs on both returns below, the failed first scene included. Declared after
    // physics, it is destroyed earlier, so the hook is gone before the world it refers to. It also
    // puts back the process-wide offline and clock settings for a later run.
    struct Remove {
        ~Remove() {
            RemoveSceneSteps();
            platform::Http::SetOffline(false);
            platform::WallClock::Unpin();
        }
    } removeSceneSteps;

    const std::string first = platform::SceneManager::SceneNameAt(0);
    if (first.empty() || !platform::SceneManager::LoadSceneNow(first)) {
        Log::Error("[GameHost] The first scene could not be loaded" +
                   std::string(first.empty() ? ": the build list is missing or empty." : "."));
        world.DestroySceneObjects();
        return 1;
    }
    // Start-up may already have failed (a broken document): the drivers begin by clearing quits.
    if (!platform::Application::isQuitRequested()) {
        if (headless) headless->Run(loop);
        else {
            // No frame count becomes -1, which FrameLimit takes as no limit.
            FrameLimit host(*window, aSettings.frames.value_or(-1), stats);
            platform::RealtimeDriver driver(&host);
            if (aSettings.fixedFrames) driver.SetFixedFrameTime(1.0 / 60.0);
            driver.Run(loop);
        }
    }
    // A run that merely used up its headless frames, with no quit requested, ends with 0.
    const int status = platform::Application::isQuitRequested() ? platform::Application::exitStatus() : 0;
    // Called before the reset and the destruction below, while the scene's objects can still be
    // inspected.
    if (aSettings.atEnd) aSettings.atEnd(world, world.clock().frameCount);
    platform::SceneManager::Reset();
    world.DestroySceneObjects();  // while the systems they use are still there
    return status;
}
