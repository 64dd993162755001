#pragma once
// The game's screen: the size of the drawing area in pixels and the full-screen flag. The window
// reports its size here and carries out changes; without a window (headless runs, tests) the
// values are simply kept, starting at 1280 x 720 in a window.
#include <functional>
#include <vector>

namespace platform {

struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    // Sizes below 1 x 1 are refused (logged).
    static void SetResolution(int aWidth, int aHeight, bool aFullScreen);
    static void SetFullScreen(bool aFullScreen);
    // The sizes the display offers (the window fills them in; headless: the usual desktop sizes).
    static std::vector<Resolution> resolutions();

    // For the window: a change the game asked for is handed to aApply, which returns the size
    // reached; ReportSize records a size the window got by other means (the user resized it).
    using Applier = std::function<Resolution(Resolution, bool)>;
    static void SetApplier(Applier aApply, std::vector<Resolution> aResolutions);
    static void ReportSize(int aWidth, int aHeight);
    static void ReportFullScreen(bool aFullScreen);
    // Back to 1280 x 720 in a window with no applier (tests).
    static void Reset();
};

}  // namespace platform
