/*
 * Small helpers without state of their own that act directly on the scene objects they are given.
 * The two that fill labels work from a localization key, and the sound is reached through the
 * shared audio manager, with nothing done when there is none.
 */
#include "ui/EndPanelParts.h"

#include <vector>

#include "audio/AudioManager.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "localization/VLocalize.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/ui/Text.h"
#include "ui/PanelParts.h"

namespace endpanel {

void Silence() {
    if (AudioManager* audio = Scripts::audioManager.get()) {
        audio->StopAllSFX();
        audio->StopAllMusic();
    }
}

void HideChildren(platform::SceneObject& aObject) {
    // Held as a copy, so callbacks run by SetActive cannot change the list under the loop.
    const std::vector<platform::SceneObject*> children = aObject.children();
    for (platform::SceneObject* child : children) child->SetActive(false);
}

void HideInShownGroups(platform::SceneObject& aPart, platform::SceneObject& aPanel) {
    aPart.SetActive(false);
    // Climbs from the parent and stops below aPanel, or at the root if aPart is not under it.
    // aPart itself stays hidden while its groups open.
    for (platform::SceneObject* group = aPart.parent(); group && group != &aPanel; group = group->parent())
        group->SetActive(true);
}

void ShowComment(platform::Text* aComment, const std::string& aKey) {
    if (!aComment) return;
    platform::SceneObject& label = aComment->sceneObject();
    label.SetActive(true);
    if (VLocalize* localize = label.GetComponent<VLocalize>()) {
        // LoadKey takes no argument, so the key has to be stored first.
        localize->Key = aKey;
        localize->LoadKey();
    } else {
        aComment->SetText(VLocalization::Get(aKey));
    }
}

void ShowObjective(platform::SceneObject& aRow, const std::string& aKey, bool aMet) {
    aRow.SetActive(true);
    panel::SetLocalized(aRow, "Text", aKey);
    if (platform::Text* text = panel::TextOf(aRow, "Text"))
        text->SetColor(aMet ? platform::Color::White() : platform::Color{0.5f, 0.5f, 0.5f, 1.0f});
    panel::Show(aRow, "Icon", aMet);
    panel::Show(aRow, "Circle", !aMet);
}

}  // namespace endpanel
