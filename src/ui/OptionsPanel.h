#pragma once
// The strip of small option buttons shown with the menu and the pause screen (settings, sound on
// and off, full screen, effects quality, help). Its buttons report to the interface controller;
// the strip shows the state of the sound, the screen and the quality on their icons.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
}

class OptionsPanel : public platform::Component {
public:
    platform::Ref<platform::Image> audioToggleIcon, fullscreenIcon, qualityIcon;

    void Refresh();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    unsigned pToggleListener = 0;
    bool pListening = false;
};
