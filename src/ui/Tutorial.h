#pragma once
// The step-by-step overlay of the first game: one highlighted group with its arrow a step, the
// step's text, and a confirm button; after the last step it closes and is not shown again (the
// key-value store's "Tutorial" becomes 0). In play the world holds still while it is shown (time
// scale 0, the pause's own way), so the squads do not shoot the hero while he reads; it runs on
// again at the scale it had when the tutorial closes.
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
    void OnDisable() override;

    bool pHolding = false;        // the tutorial holds play's time
    float pHeldTimeScale = 1.0f;  // the scale to go back to
};
