/*
 * Holds one shared screen state that the game reads and changes and the window reports into. A
 * change requested by the game goes through the applier when one is installed, while reports from
 * the window write the state directly and so do not call the applier back.
 */
#include "platform/render/Screen.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct State {
    Resolution size{1280, 720};
    bool fullScreen = false;
    Screen::Applier apply;
    std::vector<Resolution> resolutions;
};

State& S() {
    static State state;
    return state;
}

const std::vector<Resolution>& DesktopSizes() {
    static const std::vector<Resolution> sizes = {{1024, 768}, {1280, 720},  {1280, 800}, {1366, 768},
                                                  {1600, 900}, {1680, 1050}, {1920, 1080}};
    return sizes;
}

}  // namespace

int Screen::width() { return S().size.width; }
int Screen::height() { return S().size.height; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetResolution(int aWidth, int aHeight, bool aFullScreen) {
    if (aWidth < 1 || aHeight < 1) {
        Log::Warning("[Screen] Refused the resolution " + std::to_string(aWidth) + " x " +
                     std::to_string(aHeight) + ".");
        return;
    }
    State& state = S();
    // The size stored is the one the applier reached, which can differ from the request; without
    // an applier the request itself is kept.
    state.size = state.apply ? state.apply({aWidth, aHeight}, aFullScreen) : Resolution{aWidth, aHeight};
    state.fullScreen = aFullScreen;
}

void Screen::SetFullScreen(bool aFullScreen) { SetResolution(width(), height(), aFullScreen); }

std::vector<Resolution> Screen::resolutions() {
    return S().resolutions.empty() ? DesktopSizes() : S().resolutions;
}

void Screen::SetApplier(Applier aApply, std::vector<Resolution> aResolutions) {
    S().apply = std::move(aApply);
    S().resolutions = std::move(aResolutions);
}

void Screen::ReportSize(int aWidth, int aHeight) {
    // A report with a zero side is ignored, so the last usable size stays and width and height
    // remain at least 1.
    if (aWidth >= 1 && aHeight >= 1) S().size = {aWidth, aHeight};
}

void Screen::ReportFullScreen(bool aFullScreen) { S().fullScreen = aFullScreen; }

// This also drops the applier and the reported resolutions.
void Screen::Reset() { S() = State(); }

}  // namespace platform
