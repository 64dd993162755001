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

void Options::SetVisuals() {
    std::string quality = Data::quality;
    if (platform::Application::platformKind() == platform::RuntimePlatform::WebGL || GameData::testWebGL)
        quality = "WebGL" + quality;
    Log::Info("[Options] SetVisuals quality: " + Data::quality);
    const int level = platform::QualitySettings::IndexOf(quality);
    if (level < 0) {
        Log::Warning("Unknown quality setting!");
        return;
    }
    platform::QualitySettings::SetQualityLevel(level, true);
    const bool effects = Data::quality == "Fantastic";
    for (platform::Camera* camera : platform::Camera::allCameras())
        for (platform::PostProcessing* effect :
             camera->sceneObject().GetComponents<platform::PostProcessing>())
            effect->SetEnabled(effects);
    CameraManager::SetCullingDistances(Data::quality);
}

void Options::ToggleFullScreen() {
    if (platform::Screen::fullScreen()) {
        platform::Screen::SetFullScreen(false);
        return;
    }
    platform::Screen::SetResolution(Data::fullScreenWidth, Data::fullScreenHeight, true);
}
