#pragma once
// The component of the loading scene: shows the preloader (when the globals ask for it) with its
// progress bar, then loads the game scene. Opened without the start-up object, it goes to the
// start-up scene instead.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
class Text;
class Transform;
}  // namespace platform

class LoaderScript : public platform::Component {
public:
    platform::Ref<platform::SceneObject> preloaderPanel;
    platform::Ref<platform::SceneObject> loadingBarFillTransform;
    platform::Ref<platform::Text> loadingBarText;
    float loadingProgress = 0.0f;

    void OnButton(platform::SceneObject& aButton);
    void OnButton(std::string_view aButtonName);
    // A link, or a localization key (no ".") whose text is the link; opens only when the globals
    // allow links.
    void OpenURL(std::string_view aUrl);

private:
    void OnCreate() override;
    void Start() override;
    platform::Sequence LoadLevelSequence();
    void SetBar(float aProgress);
    void ShowPanelChild(std::string_view aName, bool aShow);

    bool pSwitchedToStartUp = false;
};
