#include "ui/OverlayPanel.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tweens/VTweener.h"

void OverlayPanel::ActivateOverlay(std::string_view aName) {
    bool found = false;
    for (platform::SceneObject* child : sceneObject().children()) {
        const bool shown = child->name() == aName;
        child->SetActive(shown);
        if (!shown) continue;
        found = true;
        for (VTweener* tween : child->GetComponentsInChildren<VTweener>()) {
            tween->SetEnabled(false);
            tween->SetEnabled(true);
        }
    }
    if (!found) platform::Log::Warning("[OverlayPanel] No overlay " + std::string(aName));
}
