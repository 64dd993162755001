/*
 * Carries the quality and screen settings between Data and the renderer. SetVisuals pushes the
 * quality level to the renderer, the cameras' effects and the culling distances. For the screen,
 * ApplyScreen goes from the stored settings to the display, and RememberScreen goes the other way;
 * ToggleFullScreen changes the display and then remembers the result.
 */
#include "ambient/Options.h"

#include "cameras/CameraManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

using platform::Log;

namespace {
// Not a setting of its own: a globals entry the save list names, written when the screen changes.
constexpr std::string_view kFullScreenKey = "FullScreen";
}  // namespace

void Options::SetVisuals() {
    std::string quality = Data::quality;
    // Only the local copy gets the prefix: "Fantastic" is looked up as "WebGLFantastic", while the
    // tests below still compare the plain name.
    if (platform::Application::platformKind() == platform::RuntimePlatform::WebGL || GameData::testWebGL)
        quality = "WebGL" + quality;
    Log::Info("[Options] SetVisuals quality: " + Data::quality);
    const int level = platform::QualitySettings::IndexOf(quality);
    // An unknown level returns before anything is changed, so effects and culling keep their
    // previous setting.
    if (level < 0) {
        Log::Warning("Unknown quality setting!");
        return;
    }
    platform::QualitySettings::SetQualityLevel(level, true);
    const bool effects = Data::quality == "Fantastic";
    // Reaches only the cameras listed at the time of the call.
    for (platform::Camera* camera : platform::Camera::allCameras())
        for (platform::PostProcessing* effect :
             camera->sceneObject().GetComponents<platform::PostProcessing>())
            effect->SetEnabled(effects);
    CameraManager::SetCullingDistances(Data::quality);
}

void Options::ToggleFullScreen() {
    if (platform::Screen::fullScreen()) platform::Screen::SetFullScreen(false);
    else platform::Screen::SetResolution(Data::fullScreenWidth, Data::fullScreenHeight, true);
    RememberScreen();
}

void Options::ApplyScreen() {
    const DicEntry* entry = Data::Globals->Find(kFullScreenKey);
    // A missing entry, or one that is not a BOOL, counts as windowed.
    const bool fullScreen = entry && entry->type() == EntryType::BOOL && entry->b();
    if (Data::fullScreenWidth < 1 || Data::fullScreenHeight < 1) return;
    // Nothing is logged or switched when size and mode already match; a stored 1280 x 720 with the
    // same size on screen still goes on if the full-screen flag differs.
    if (Data::fullScreenWidth == platform::Screen::width() &&
        Data::fullScreenHeight == platform::Screen::height() && fullScreen == platform::Screen::fullScreen())
        return;
    Log::Info("[Options] Screen " + std::to_string(Data::fullScreenWidth) + " x " +
              std::to_string(Data::fullScreenHeight) + (fullScreen ? ", full screen" : ", in a window"));
    platform::Screen::SetResolution(Data::fullScreenWidth, Data::fullScreenHeight, fullScreen);
}

void Options::RememberScreen() {
    // Reads the screen itself rather than the size that was asked for, and overwrites the size
    // ToggleFullScreen uses the next time it enters full screen.
    Data::fullScreenWidth = platform::Screen::width();
    Data::fullScreenHeight = platform::Screen::height();
    Data::Globals->Set(kFullScreenKey, DicEntry(platform::Screen::fullScreen()));
}
