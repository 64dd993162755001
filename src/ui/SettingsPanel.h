#pragma once
// The settings screen: groups of mutually exclusive choices for music and sound (on, off, volume
// 0 to 10), full screen and resolution (the display's own modes), effects quality, inverted look
// and look sensitivity. It shows the stored values whenever it opens (and when the sound is
// switched elsewhere), and applies and saves every change at once.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiTypes.h"

namespace platform {
class SceneObject;
}

class SettingsPanel : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef audioSettings, graphics, controls, settingsBackButton, settingsWindow;
    ObjectRef music, musicVolume, sound, soundVolume, fullscreen, fullscreenResolution, effectsQuality,
        invertMouse, mouseSensitivity, language, tutorial;
    ObjectRef aButton;
    platform::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The label colour of the chosen choice of a group (the interface's amber).
    platform::Color greyColor{1.0f, 0.73f, 0.2f, 1.0f};

    void OnButton(std::string_view aButtonName);
    void OnButton(platform::SceneObject& aButtonObject);
    void ResetPanel();
    // The resolutions the six resolution choices stand for: the display's own modes (the largest
    // six it offers), smallest first.
    static std::vector<platform::Resolution> ResolutionChoices();
    // k of a setting 0..1 shown as one of the eleven steps 0..10.
    static int Step(float aValue);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetButtonState(platform::SceneObject* aChoice, bool aSelected);
    void ResetButtonStates(const ObjectRef& aGroup);
    void SelectChoice(const ObjectRef& aGroup, const std::string& aName);
    static int LabelNumber(platform::SceneObject& aChoice);

    unsigned pToggleListener = 0;
    bool pListening = false;
};
