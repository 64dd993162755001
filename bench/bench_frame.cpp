// The game's frame from the shipped scenes, as a player starts it: start-up, loading, then the
// city under the first-start menu (the daily reward over the opaque start background), and the
// street view with the game's HUD (the menu left as its play button leaves it, the game panel open,
// the camera at eye height on the hero's spawn).
//
//   bench_frame [--headless] [--frames N] [--tiny] [--shots DIR] [--overlay] [--without PATH]...
//               [--menu-without PATH]... [--list]
//
// --without switches an object off for the street view ("SkyboxCamera", "Map/MapCamera",
// "Interface/GamePanel"), to see what part of the frame it costs; --menu-without does the same for
// the menu view (and switches it on again before the street view). --list prints on the error
// output, after each view, the cameras, what they draw (counted by object and material), the static
// batches and the interface's draw commands with the pixels each covers.
//
// Windowed (run it under Xvfb with the software renderer for the figures of the build machine,
// e.g. LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" bench_frame) it
// prints frames per second, frame time, draw calls and triangles of both views at 1280x720.
// Headless it prints the frame time of the same views without drawing (the scene renderer still
// builds and culls every camera's queue, as the null renderer does). --tiny runs a few frames
// only (the test command runs it so that it keeps building and working).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/GameHost.h"
#include "app/GameKinds.h"
#include "app/InterfaceScript.h"
#include "cameras/CameraManager.h"
#include "game/Scripts.h"
#include "platform/app/FrameStats.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputMap.h"
#include "platform/input/InputMapper.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/StatsOverlay.h"
#include "services/Loader.h"

using namespace platform;

namespace {

struct Options {
    bool headless = false;
    bool tiny = false;
    int frames = 300;
    std::string shots;                     // a folder for a screenshot of each view
    bool overlay = false;                  // the statistics overlay shown (as F3 shows it in the game)
    bool list = false;                     // what each view draws, on the error output
    std::vector<std::string> without;      // objects switched off for the street view (what costs what)
    std::vector<std::string> menuWithout;  // the same for the menu view
};

struct Figures {
    double medianMs = 0;
    double meanMs = 0;
    std::size_t interfaceCommands = 0;
    double worstMs = 0;
    double cpuMs = 0;  // processor time of the whole program (every thread) per frame
    int drawCalls = 0;
    long long triangles = 0;
};

// Processor time of every thread of the program: on a shared machine it moves less than the wall
// clock when other programs take the cores.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

SceneObject* FindAny(const char* aPath) {
    // Inactive objects too: a child lookup from the roots.
    const std::string path = aPath;
    const std::size_t slash = path.find('/');
    for (SceneObject* root : World::Current().RootObjects()) {
        if (root->name() != path.substr(0, slash)) continue;
        if (slash == std::string::npos) return root;
        if (Transform* child = root->transform().Find(path.substr(slash + 1))) return &child->sceneObject();
    }
    return nullptr;
}

void SetActive(const char* aPath, bool aActive) {
    if (SceneObject* object = FindAny(aPath)) object->SetActive(aActive);
    else std::fprintf(stderr, "bench_frame: %s is not in the scene\n", aPath);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--headless") options.headless = true;
        else if (argument == "--tiny") options.tiny = true;
        else if (argument == "--frames" && i + 1 < argc) options.frames = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--shots" && i + 1 < argc) options.shots = argv[++i];
        else if (argument == "--overlay") options.overlay = true;
        else if (argument == "--list") options.list = true;
        else if (argument == "--without" && i + 1 < argc) options.without.push_back(argv[++i]);
        else if (argument == "--menu-without" && i + 1 < argc) options.menuWithout.push_back(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: bench_frame [--headless] [--frames N] [--tiny] [--shots DIR] [--overlay] "
                         "[--without PATH]... [--menu-without PATH]... [--list]\n");
            return 2;
        }
    }
    if (options.tiny) options.frames = 3;
    Log::SetTerminalLevel(LogLevel::Error);
    KeyValueStore::OpenInMemory();
    Resources::SetRoot(Resources::FindAssetsDirectory());
    Resources::SetGeneratedRoot(Resources::FindGeneratedDirectory());
    RegisterGameKinds();
    Loader::InstallEngineLoaders();
    SceneManager::SetBackgroundLoading(false);

    World world;
    std::unique_ptr<Window> window;
    if (!options.headless) {
        Window::Settings settings;
        settings.vsync = false;
        window = Window::Open(settings);
        if (!window) {
            std::fprintf(stderr, "bench_frame: no window (no display?); try --headless\n");
            return 1;
        }
    }
    InputMapper input(InputMap::LoadResource());
    InterfaceInput interfaceInput(&input);
    PhysicsWorld physics(world);
    AudioEngine::Settings audioSettings;
    audioSettings.output = AudioEngine::Output::None;
    AudioEngine audio(audioSettings);
    std::unique_ptr<GlCanvasRenderer> canvasRenderer;
    if (window) canvasRenderer = std::make_unique<GlCanvasRenderer>();
    NullRenderer nullRenderer;
    InterfaceRender render(window ? static_cast<RenderSystem*>(&window->renderer()) : &nullRenderer,
                           canvasRenderer.get());
    FrameSystems systems;
    systems.input = &interfaceInput;
    systems.physics = &physics;
    systems.audio = &audio;
    systems.render = &render;
    systems.scenes = &SceneManager::FrameSystem();
    FrameLoop loop(world, systems);
    GameHost::InstallSceneSteps(physics);  // as the game does after every scene load
    FrameStats frameStats;
    if (window) {
        SceneObject& overlay = StatsOverlay::Create();
        overlay.GetComponent<StatsOverlay>()->SetShown(options.overlay);
    }

    if (!SceneManager::LoadSceneNow(SceneManager::SceneNameAt(0))) {
        std::fprintf(stderr, "bench_frame: the first scene does not load (build the content target)\n");
        return 1;
    }
    auto last = std::chrono::steady_clock::now();
    const auto frame = [&](double aSeconds) {
        if (window && !window->Pump(world.inputQueue())) return false;
        loop.RunFrame(aSeconds);
        if (window) window->Present();
        const auto now = std::chrono::steady_clock::now();
        const RenderStats& drawn = window ? window->renderer().stats() : nullRenderer.stats();
        frameStats.Frame(std::chrono::duration<double>(now - last).count(), drawn.drawCalls, drawn.triangles);
        last = now;
        return true;
    };
    // Start-up and loading until the game scene runs.
    for (int i = 0; i < 600 && SceneManager::activeSceneName() != "Game"; ++i)
        if (!frame(1.0 / 60.0)) return 1;
    if (SceneManager::activeSceneName() != "Game") {
        std::fprintf(stderr, "bench_frame: the game scene did not start\n");
        return 1;
    }
    // The start background fades out over the first seconds of the menu (while it covers the
    // screen no camera is drawn): the menu view is measured once the city shows behind it.
    for (int i = 0; i < (options.tiny ? 2 : 240); ++i) frame(1.0 / 60.0);

    using Clock = std::chrono::steady_clock;
    const auto measure = [&]() {
        Figures figures;
        for (int i = 0; i < (options.tiny ? 1 : 30); ++i) frame(1.0 / 60.0);  // settle
        std::vector<double> times;
        const double cpuStart = CpuSeconds();
        for (int i = 0; i < options.frames; ++i) {
            const auto start = Clock::now();
            frame(1.0 / 60.0);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        figures.cpuMs = (CpuSeconds() - cpuStart) * 1000.0 / options.frames;
        // The median: a shared machine's hiccups move it little.
        double total = 0;
        for (double ms : times) total += ms;
        figures.meanMs = total / static_cast<double>(times.size());
        std::sort(times.begin(), times.end());
        figures.medianMs = times[times.size() / 2];
        figures.worstMs = times.back();
        const RenderStats& stats = window ? window->renderer().stats() : nullRenderer.stats();
        figures.drawCalls = stats.drawCalls;
        figures.triangles = stats.triangles;
        figures.interfaceCommands = render.drawList().commands.size();
        return figures;
    };
    const auto shoot = [&](const char* aView) {
        if (!window || options.shots.empty()) return;
        window->RequestScreenshot(std::filesystem::path(options.shots) / (std::string(aView) + ".png"));
        frame(1.0 / 60.0);
    };
    const auto report = [&](const char* aView, const Figures& aFigures) {
        std::printf(
            "%-8s %-8s %8.1f fps %8.2f ms/frame median (mean %6.2f, worst %6.2f) %6d draw calls %9lld "
            "triangles, %zu interface draws, %.2f ms processor time/frame\n",
            options.headless ? "headless" : "window", aView, 1000.0 / aFigures.medianMs, aFigures.medianMs,
            aFigures.meanMs, aFigures.worstMs, aFigures.drawCalls, aFigures.triangles,
            aFigures.interfaceCommands, aFigures.cpuMs);
    };

    for (const std::string& path : options.menuWithout) SetActive(path.c_str(), false);
    const auto listItems = [&]() {
        if (!options.list) return;
        FrameDrawList list;
        list.Collect();
        std::map<std::string, int> counts;
        for (const Camera* camera : Camera::allCameras()) {
            RenderQueue queue;
            RenderQueue::Build(*camera, QualitySettings::current().drawDistance, list, queue);
            for (auto* items : {&queue.opaque, &queue.blended})
                for (const DrawItem& item : *items) {
                    std::string what = camera->sceneObject().name() + " | ";
                    if (item.batch) what += "batch " + item.material->name;
                    else if (item.partCount > 0)
                        what += "merged " + item.material->name + " of " + std::to_string(item.partCount);
                    else {
                        const Transform* t = &item.renderer->transform();
                        while (t->parent() && t->parent()->parent()) t = t->parent();
                        what += t->sceneObject().name() + " " + item.material->name;
                    }
                    ++counts[what];
                }
        }
        for (const auto& [what, n] : counts) std::fprintf(stderr, "item %4d %s\n", n, what.c_str());
        for (const auto& batch : StaticBatching::batches())
            std::fprintf(
                stderr, "batch %s layer %d shadows %d members %d tris %zu centre %.0f %.0f size %.0f %.0f\n",
                batch->material ? batch->material->name.c_str() : "-", batch->layer, int(batch->castShadows),
                batch->memberCount(), batch->mesh.triangles().size() / 3, batch->bounds().center.x,
                batch->bounds().center.z, batch->bounds().size().x, batch->bounds().size().z);
    };
    report("menu", measure());
    listItems();
    if (options.list) {
        for (const Camera* camera : Camera::allCameras())
            std::fprintf(stderr, "camera %s rect %.0f %.0f clear %d depth %.1f mask %d far %.0f\n",
                         camera->sceneObject().name().c_str(), camera->pixelRect().width,
                         camera->pixelRect().height, int(camera->clearFlags), camera->depth,
                         camera->cullingMask, camera->farClipPlane);
        const CanvasDrawList& list = render.drawList();
        for (const CanvasDrawCommand& c : list.commands) {
            double area = 0;
            for (std::uint32_t t = c.firstIndex; t + 2 < c.firstIndex + c.indexCount; t += 3) {
                const Vector2 a = list.vertices[list.indices[t]].position;
                const Vector2 b = list.vertices[list.indices[t + 1]].position;
                const Vector2 d = list.vertices[list.indices[t + 2]].position;
                area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5;
            }
            std::fprintf(stderr, "cmd tex=%s fmt=%d clip=%d opaque=%d tris=%u area=%.0f\n",
                         c.texture ? (c.texture->key.empty() ? "(pixels)" : c.texture->key.c_str()) : "-",
                         c.texture ? int(c.texture->format()) : -1, int(c.clipped), int(c.opaque),
                         c.indexCount / 3, area);
        }
    }
    shoot("menu");
    for (const std::string& path : options.menuWithout) SetActive(path.c_str(), true);
    // The street view: the daily reward closed, then the menu left as its play button does (its
    // fade, the game started a second later, the fade into play), with the tutorial already seen;
    // the game's HUD open.
    SetActive("Interface/PreloaderPanel", false);
    SetActive("Interface/DailyRewardsPanel", false);
    KeyValueStore::SetInt("Tutorial", 0);
    if (InterfaceScript* interface = Scripts::interfaceScript.Get()) {
        interface->EndMenu();
        for (int i = 0; i < (options.tiny ? 90 : 240); ++i) frame(1.0 / 60.0);
    }
    SetActive("Interface/GamePanel", true);
    // Play has no hero of its own yet: the camera stands at eye height on the hero's spawn, looking
    // down his street.
    if (SceneObject* spawn = SceneObject::Find("TolvekSpawnDefault");
        spawn && CameraManager::activeCamera()) {
        SceneObject& eye = SceneObject::Create(
            "StreetView", spawn->transform().position() + Vector3(0, 2.0f, 0), spawn->transform().rotation());
        CameraManager::UpdateSettings("MenuNoShake", eye);
        for (int i = 0; i < (options.tiny ? 30 : 360); ++i) frame(1.0 / 60.0);
    }
    for (const std::string& path : options.without) SetActive(path.c_str(), false);
    report("street", measure());
    listItems();
    shoot("street");

    SceneManager::Reset();
    GameHost::RemoveSceneSteps();
    world.DestroySceneObjects();
    KeyValueStore::Close();
    return 0;
}
