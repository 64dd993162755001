#pragma once
// Runs the game in real time: each frame lasts as long as it really took, paced to the target
// frame rate. The device host (window, input devices, presentation) comes with the window module;
// without one the driver runs the loop alone until the game asks to quit.
#include <cstdint>

#include "platform/app/FrameDriver.h"

namespace platform {

class InputQueue;

class DeviceHost {
public:
    virtual ~DeviceHost() = default;
    // Polls the window and the devices, queueing their input; false when the window was closed.
    // Focus and pause changes go to Application::NotifyFocusChanged and NotifyPauseChanged as
    // they happen.
    virtual bool Pump(InputQueue& aQueue) = 0;
    // Shows the rendered frame.
    virtual void Present() = 0;
};

class RealtimeDriver final : public FrameDriver {
public:
    explicit RealtimeDriver(DeviceHost* aHost = nullptr) : pHost(aHost) {}
    // Every frame counts as aSeconds of game time however long it really took (a recorded or
    // replayed run: its frames must last alike); 0 (the default): real frame times.
    void SetFixedFrameTime(double aSeconds) { pFixedSeconds = aSeconds; }
    // Until the game asks to quit or the window is closed.
    std::int64_t Run(FrameLoop& aLoop) override;

    // Frame rate used when the game sets none.
    static constexpr int kDefaultFrameRate = 60;

private:
    DeviceHost* pHost;
    double pFixedSeconds = 0.0;
};

}  // namespace platform
