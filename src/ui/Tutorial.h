#pragma once
// The step-by-step overlay of the first game: one highlighted group with its arrow a step, the
// step's text, and a confirm button; after the last step it closes and is not shown again (the
// key-value store's "Tutorial" becomes 0).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

class Tutorial : public platform::Component {
public:
    std::vector<platform::Ref<platform::SceneObject>> arrows;
    std::vector<std::string> descriptions;
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> buttonText;
    int currentTask = 0;

    void OnGotItClicked() { NextTask(); }
    void NextTask();

private:
    void OnCreate() override;
    void OnEnable() override;
};
