/*
 * Walks through numbered steps found in the layout, one for each click on the confirm button.
 * OnCreate collects arrows and texts in two lists of equal length, OnEnable starts at the first
 * step, and NextTask shows the step at currentTask and moves the index on, or closes the overlay
 * once the index passes the end.
 */
#include "ui/Tutorial.h"

#include "data/Data.h"
#include "localization/VLocalization.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/PanelParts.h"

void Tutorial::OnCreate() {
    platform::SceneObject& self = sceneObject();
    // Stops at the first number without an arrow, so the steps must be numbered without gaps. Step
    // 1 is stored at index 0.
    for (int step = 1;; ++step) {
        platform::SceneObject* arrow = panel::Child(self, "Steps/Step" + std::to_string(step) + "/Arrow");
        if (!arrow) break;
        arrows.emplace_back(arrow);
        descriptions.push_back(VLocalization::Get("TutorialStep" + std::to_string(step) + "Text"));
    }
    titleText = panel::TextOf(self, "Window/Title");
    buttonText = panel::TextOf(self, "Window/GotItButton/Label");
    if (platform::SceneObject* button = panel::Child(self, "Window/GotItButton"))
        if (auto* got = button->GetComponent<platform::Button>()) {
            const platform::Ref<Tutorial> tutorial = this;
            got->onClick.AddListenerOnce("Tutorial", [tutorial] {
                if (tutorial) tutorial->OnGotItClicked();
            });
        }
}

void Tutorial::OnEnable() {
    if (Data::scene == "Level" && !pHolding) {
        pHolding = true;
        // The scale is saved before it is set to 0, and pHolding prevents a repeated enable from
        // saving that 0 as the scale to return to.
        pHeldTimeScale = platform::Time::timeScale();
        platform::Time::SetTimeScale(0.0f);
    }
    currentTask = 0;
    NextTask();
}

void Tutorial::OnDisable() {
    if (!pHolding) return;
    pHolding = false;
    // Whoever set another scale meanwhile (leaving play, the pause) keeps it.
    if (platform::Time::timeScale() == 0.0f) platform::Time::SetTimeScale(pHeldTimeScale);
}

// With no steps at all, the first call already closes the overlay.
void Tutorial::NextTask() {
    const int count = static_cast<int>(arrows.size());
    if (currentTask >= count) {
        sceneObject().SetActive(false);
        platform::KeyValueStore::SetInt("Tutorial", 0);
        return;
    }
    // Hides only the arrows; their groups stay visible unless hidden below. With four steps, the
    // third hides the second group, the last hides the third, and the first group remains.
    for (const auto& arrow : arrows) panel::Show(arrow.Get(), false);
    if (platform::SceneObject* arrow = arrows[currentTask].Get()) {
        panel::Show(arrow->parent(), true);
        arrow->SetActive(true);
    }
    if (platform::Text* title = titleText.Get()) title->SetText(descriptions[currentTask]);
    if (currentTask == 2 && arrows[1]) panel::Show(arrows[1]->parent(), false);
    if (currentTask == count - 1) {
        if (platform::Text* label = buttonText.Get()) label->SetText("Continue");
        if (currentTask > 0 && arrows[currentTask - 1]) panel::Show(arrows[currentTask - 1]->parent(), false);
    }
    ++currentTask;
}
