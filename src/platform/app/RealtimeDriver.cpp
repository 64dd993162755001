#include "platform/app/RealtimeDriver.h"

#include <chrono>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

std::int64_t RealtimeDriver::Run(FrameLoop& aLoop) {
    using WallClock = std::chrono::steady_clock;
    Application::ResetQuit();
    std::int64_t frames = 0;
    WallClock::time_point last = WallClock::now();
    while (!Application::isQuitRequested()) {
        if (pHost && !pHost->Pump(aLoop.world().inputQueue())) {
            Log::Info("[RealtimeDriver] The window was closed.");
            break;
        }
        // Without focus the frames go on (loading, drawing, a run of --frames N to its end); the
        // game pauses what it pauses through OnApplicationFocus and OnApplicationPause.
        const WallClock::time_point now = WallClock::now();
        aLoop.RunFrame(pFixedSeconds > 0.0 ? pFixedSeconds
                                           : std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        if (pHost) pHost->Present();

        const int rate =
            Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kDefaultFrameRate;
        const auto frameLength =
            std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(1.0 / rate));
        std::this_thread::sleep_until(now + frameLength);
    }
    return frames;
}

}  // namespace platform
