/*
 * Finds two groups of bars on creation and switches between them by name: the opposite group is
 * hidden first, then the requested one is activated and its tweens restarted. A path that finds
 * nothing leaves an empty reference, which the show helpers skip.
 */
#include "ui/OverlayPanel.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tweens/VTweener.h"
#include "ui/PanelParts.h"

namespace {

void ShowAndReplay(platform::SceneObject* aGroup) {
    if (!aGroup) return;
    aGroup->SetActive(true);
    for (VTweener* tween : aGroup->GetComponentsInChildren<VTweener>()) {
        // Off and on again, so that a tween that was already enabled is enabled afresh too.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
}

}  // namespace

void OverlayPanel::OnCreate() {
    platform::SceneObject& self = sceneObject();
    const auto find = [&](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    barsIn = find("BarsIn");
    barsInTop = find("BarsIn/Top");
    barsInBottom = find("BarsIn/Bottom");
    barsOut = find("BarsOut");
    barsOutTop = find("BarsOut/Top");
    barsOutBottom = find("BarsOut/Bottom");
}

void OverlayPanel::ActivateOverlay(std::string_view aType) {
    if (aType == "BarsIn") {
        panel::Show(barsOut.Get(), false);
        ShowAndReplay(barsIn.Get());
    } else if (aType == "BarsOut") {
        panel::Show(barsIn.Get(), false);
        ShowAndReplay(barsOut.Get());
    } else {
        platform::Log::Warning("[OverlayPanel] ActivateOverlay with unknown type called: " +
                               std::string(aType));
    }
}
