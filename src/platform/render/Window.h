#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context (loaded by libepoxy), the GL
// renderer, and the device host of the real-time driver. It reports size changes to Screen and
// carries out the game's resolution and full-screen changes; focus changes go to
// Application::NotifyFocusChanged (focus, and pause unless the game runs in the background),
// minimising and restoring to Application::NotifyPauseChanged. F12 writes a screenshot of the next
// frame (the key also reaches the input); with `--screenshot-after N FILE` the frame after N frames
// is written and the game quits.
//
// Every event also goes to the input module's translation (keys, mouse, game controllers, touch),
// or to a translator set in its place.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/RealtimeDriver.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"

union SDL_Event;

namespace platform {

class InputQueue;

class Window final : public DeviceHost {
public:
    struct Settings {
        std::string title = "Tolvek";
        int width = 1280;
        int height = 720;
        bool fullScreen = false;
        bool resizable = true;
        bool vsync = true;
        ScreenshotOptions screenshots;
    };

    // Null, with the reason logged, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const Settings& aSettings);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Pump(InputQueue& aQueue) override;
    // Writes a requested screenshot, counts frames for `--screenshot-after`, shows the frame.
    void Present() override;

    GlRenderer& renderer();
    // The next presented frame goes to aPath (empty: a new name in the screenshot folder).
    void RequestScreenshot(std::filesystem::path aPath = {});
    // The file of the last screenshot written, or empty.
    const std::filesystem::path& lastScreenshot() const;
    std::int64_t presentedFrames() const;

    bool vsync() const;
    // False when the display refuses it (logged); frames are then paced by the target frame rate.
    bool SetVsync(bool aOn);

    // Replaces the input module's translation (an empty function restores it).
    using EventTranslator = std::function<void(const SDL_Event&, InputQueue&)>;
    void SetEventTranslator(EventTranslator aTranslator);

private:
    struct State;
    explicit Window(std::unique_ptr<State> aState);
    std::unique_ptr<State> pState;
};

}  // namespace platform
