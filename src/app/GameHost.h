#pragma once
// One run of the game: the engine's systems (window and drawing, the interface, named input, sound,
// physics, scene loading, downloads) around the frame loop, the first scene of the build list, and
// the driver that runs frames until the game quits or the window closes. Headless runs use no
// window, graphics or sound device and last a given number of fixed frames.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/render/Screenshot.h"

namespace platform {
class InputTap;
class World;
}  // namespace platform

struct GameHostSettings {
    bool headless = false;
    // Headless: the number of frames to run (they last 1/60 s each); windowed: stop after as many.
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    platform::ScreenshotOptions screenshots;
    // --stats FILE: per-second frame statistics as JSON lines (empty: none).
    std::filesystem::path statsFile;
    // Windowed: every frame lasts 1/60 s of game time and scenes load on the game thread, as
    // headless (a recorded or replayed run).
    bool fixedFrames = false;
    // No downloads: each fails at once (runs that must repeat exactly: headless, recorded, replayed).
    bool offline = false;
    // The date and time the run starts at, then advanced by frame time (platform::WallClock);
    // none: the system's clock.
    std::optional<std::chrono::system_clock::time_point> clock;
    // Sees every frame's input events before they are applied (a recorder, a replay); none: none.
    platform::InputTap* inputTap = nullptr;
    // Called once the frames are over, before the scene is torn down, with the world and the
    // number of frames run (the run's report and fingerprint are read here).
    std::function<void(const platform::World&, std::int64_t)> atEnd;
};

namespace platform {
class PhysicsWorld;
}

class GameHost {
public:
    // After every scene load: its static renderers merged into batches and its static colliders
    // into static geometry, so the city draws in a few hundred calls and its rays and sweeps meet
    // few large shapes. Installed by Run (and by the frame benchmark); Remove takes it away.
    static void InstallSceneSteps(platform::PhysicsWorld& aPhysics);
    static void RemoveSceneSteps();

    // Runs the game; returns the exit status (1 when the first scene cannot load or start-up
    // fails, the status the game quit with otherwise).
    static int Run(const GameHostSettings& aSettings);
};
