#include "platform/core/Application.h"

namespace platform {
namespace {
bool gQuitRequested = false;
int gTargetFrameRate = -1;
}  // namespace

void Application::Quit() { gQuitRequested = true; }
bool Application::isQuitRequested() { return gQuitRequested; }
void Application::ResetQuit() { gQuitRequested = false; }
int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int aFramesPerSecond) {
    gTargetFrameRate = aFramesPerSecond > 0 ? aFramesPerSecond : -1;
}

}  // namespace platform
