/*
 * Opens an SDL window with its OpenGL context and does the per-frame work around it. Open builds
 * the parts in order (video, optional controllers, window, context, renderer), undoes the earlier
 * ones when the window or context fails, then tells Screen the size and hands it a function for
 * later changes. After that Pump turns queued SDL events into notices and input, and Present takes
 * a due screenshot before the swap. The parts live in one State, which the Screen function also
 * points to, so the destructor takes that function back first.
 */
#include "platform/render/Window.h"

#include <chrono>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Application.h"
#include "platform/core/InputState.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

Resolution DrawableSize(SDL_Window* aWindow) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(aWindow, &width, &height);
    return {width, height};
}

}  // namespace

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    Settings settings;
    SdlInput input;
    EventTranslator translator;  // replaces the input module's translation when set
    bool controllers = false;
    bool vsync = false;
    bool minimised = false;
    bool throttle = false;  // the offscreen driver never waits for a display
    // An empty path with shotPending set asks for a new name, so the path alone cannot tell
    // whether a shot is due.
    std::filesystem::path pendingShot;
    bool shotPending = false;
    std::filesystem::path lastShot;
    std::int64_t presented = 0;
};

std::unique_ptr<Window> Window::Open(const Settings& aSettings) {
    // Connecting again right after a window of this process closed can fail for a moment while
    // the display server lets the old connection go: try a few times before giving up.
    int attempts = 0;
    while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // The fifth failure gives up, after four waits of 100 ms.
        if (++attempts == 5) {
            Log::Error(std::string("[Window] No display: ") + SDL_GetError());
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    auto state = std::make_unique<State>();
    state->settings = aSettings;
    // Game controllers are optional: without the subsystem the keyboard and mouse still work.
    state->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!state->controllers) Log::Info(std::string("[Window] No game controllers: ") + SDL_GetError());
    // SDL uses these attributes when the window and context are made, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (aSettings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (aSettings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state->window = SDL_CreateWindow(aSettings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     aSettings.width, aSettings.height, flags);
    if (!state->window) {
        Log::Error(std::string("[Window] Cannot open the window: ") + SDL_GetError());
        if (state->controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL posts a quit when the last window closes; one left over from an earlier window of this
    // process must not close this one.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_QUIT);
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        Log::Error(std::string("[Window] No OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(state->window);
        if (state->controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    state->throttle = driver && std::strcmp(driver, "offscreen") == 0;
    state->renderer = std::make_unique<GlRenderer>();
    // A scripted capture runs to its frame whatever window has the focus.
    if (aSettings.screenshots.afterFrames) Application::SetRunInBackground(true);
    // From here on the destructor does the cleaning up, so the manual steps of the failure paths
    // above are no longer needed.
    std::unique_ptr<Window> window(new Window(std::move(state)));
    window->SetVsync(aSettings.vsync);

    const Resolution size = DrawableSize(window->pState->window);
    Screen::ReportSize(size.width, size.height);
    Screen::ReportFullScreen(aSettings.fullScreen);
    std::vector<Resolution> modes;
    const int display = SDL_GetWindowDisplayIndex(window->pState->window);
    // A failed query gives a negative count, so the loop does not run and the list stays empty.
    for (int i = 0, count = SDL_GetNumDisplayModes(display); i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) {
            const Resolution entry{mode.w, mode.h};
            // Display modes also differ in refresh rate and pixel format: 1920 x 1080 at 60 Hz and
            // at 144 Hz becomes one entry.
            if (std::find(modes.begin(), modes.end(), entry) == modes.end()) modes.push_back(entry);
        }
    }
    // State keeps its address for the life of the window, so the function can hold a plain pointer
    // until the destructor clears it.
    State* raw = window->pState.get();
    Screen::SetApplier(
        [raw](Resolution aSize, bool aFullScreen) {
            // Full screen is left first so that the new size applies to the ordinary window. The
            // desktop kind of full screen takes the display's size, so the drawable size is
            // measured afterwards rather than taken from the request.
            SDL_SetWindowFullscreen(raw->window, 0);
            SDL_SetWindowSize(raw->window, aSize.width, aSize.height);
            if (aFullScreen && SDL_SetWindowFullscreen(raw->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                Log::Warning(std::string("[Window] Full screen refused: ") + SDL_GetError());
            }
            return DrawableSize(raw->window);
        },
        modes);
    Log::Info("[Window] Opened " + std::to_string(size.width) + " x " + std::to_string(size.height) +
              " on the " + (driver ? driver : "unknown") + " video driver.");
    return window;
}

Window::Window(std::unique_ptr<State> aState) : pState(std::move(aState)) {}

Window::~Window() {
    // The order matters: the applier points into State, the renderer goes while its context still
    // exists, and the context goes before its window.
    Screen::SetApplier({}, {});
    pState->renderer.reset();
    SDL_GL_DeleteContext(pState->context);
    SDL_DestroyWindow(pState->window);
    // Copied out because State is gone by the time the flag is needed.
    const bool controllers = pState->controllers;
    pState.reset();  // closes the controllers before their subsystem goes
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlRenderer& Window::renderer() { return *pState->renderer; }

bool Window::Pump(InputQueue& aQueue) {
    State& s = *pState;
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        // The loop keeps draining after a quit, and the quit event itself is still passed to the
        // translation below.
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    const Resolution size = DrawableSize(s.window);
                    Screen::ReportSize(size.width, size.height);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocusChanged(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocusChanged(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    s.minimised = true;
                    Application::NotifyPauseChanged(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // These events also arrive for a window that was not minimised; the flag makes
                    // the resume notice follow only an earlier pause.
                    if (s.minimised) {
                        s.minimised = false;
                        Application::NotifyPauseChanged(false);
                    }
                    break;
                default: break;
            }
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
            // Key repeats are left out above, so holding F12 asks once.
            RequestScreenshot();
        }
        if (s.translator) {
            s.translator(event, aQueue);
        } else {
            s.input.Translate(event, aQueue);
        }
    }
    return open;
}

void Window::Present() {
    State& s = *pState;
    ++s.presented;
    const ScreenshotOptions& options = s.settings.screenshots;
    // The count already includes this frame: with afterFrames at 10 the eleventh call is captured,
    // and the game then quits.
    const bool lastFrame = options.afterFrames && s.presented == *options.afterFrames + 1;
    if (lastFrame) RequestScreenshot(options.afterFile);
    if (s.shotPending) {
        int width = 0;
        int height = 0;
        // Read before the swap, because the back buffer's contents are undefined after it.
        const std::vector<std::uint8_t> pixels = s.renderer->ReadPixels(width, height);
        const std::filesystem::path path =
            s.pendingShot.empty() ? Screenshot::NextPath(options.folder) : s.pendingShot;
        // lastShot changes only on success, while the request is cleared either way, so a failed
        // write is not tried again on the next frame.
        if (Screenshot::WritePng(path, pixels, width, height)) s.lastShot = path;
        s.shotPending = false;
        s.pendingShot.clear();
    }
    if (lastFrame) Application::Quit();
    SDL_GL_SwapWindow(s.window);
    // With no display to wait for, blocking until the commands are done keeps frames from being
    // queued faster than they are drawn.
    if (s.throttle) glFinish();
}

void Window::RequestScreenshot(std::filesystem::path aPath) {
    // One request is held at a time: a second one before the next Present replaces the path of the
    // first.
    pState->shotPending = true;
    pState->pendingShot = std::move(aPath);
}

const std::filesystem::path& Window::lastScreenshot() const { return pState->lastShot; }
std::int64_t Window::presentedFrames() const { return pState->presented; }
bool Window::vsync() const { return pState->vsync; }

bool Window::SetVsync(bool aOn) {
    if (SDL_GL_SetSwapInterval(aOn ? 1 : 0) != 0) {
        Log::Info(std::string("[Window] The display does not take the swap interval: ") + SDL_GetError());
        pState->vsync = false;
        // A refusal to switch off still returns true, with vsync recorded as off; a refused switch
        // on returns false.
        return !aOn;
    }
    pState->vsync = aOn;
    return true;
}

void Window::SetEventTranslator(EventTranslator aTranslator) { pState->translator = std::move(aTranslator); }

}  // namespace platform
