/*
 * Looks up three icons once on creation; Refresh then picks a sprite for each from the mute flag,
 * the screen mode and the quality setting. Refresh runs on enabling, on each update and from a
 * listener on the audio manager's sound toggle, which pListening pairs with its removal on
 * disabling.
 */
#include "ui/OptionsPanel.h"

#include "audio/AudioManager.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "services/Atlas.h"
#include "services/AtlasManager.h"
#include "ui/PanelParts.h"

namespace {

// A missing icon, atlas or sprite leaves the present picture in place.
void SetIcon(const platform::Ref<platform::Image>& aIcon, const std::string& aSprite) {
    if (platform::Image* icon = aIcon.Get(); icon && AtlasManager::tolvek2OptionsAtlas)
        if (auto sprite = AtlasManager::tolvek2OptionsAtlas->Get(aSprite)) icon->SetSprite(std::move(sprite));
}

}  // namespace

void OptionsPanel::OnCreate() {
    sceneObject().transform().SetLocalScale({1, 1, 1});
    audioToggleIcon = panel::ImageOf(sceneObject(), "OptionsButtons/AudioToggleButton/Icon");
    fullscreenIcon = panel::ImageOf(sceneObject(), "OptionsButtons/FullscreenToggleButton/Icon");
    qualityIcon = panel::ImageOf(sceneObject(), "OptionsButtons/EffectsQualityToggleButton/Icon");
}

void OptionsPanel::OnEnable() {
    Refresh();
    if (AudioManager* audio = Scripts::audioManager.get(); audio && !pListening) {
        // The listener holds a reference and resolves it at each call, so it does nothing once the
        // panel can't be reached.
        const platform::Ref<OptionsPanel> self = this;
        pToggleListener = audio->onAllSoundToggled.AddListener([self] {
            if (OptionsPanel* strip = self.Get()) strip->Refresh();
        });
        pListening = true;
    }
}

void OptionsPanel::OnDisable() {
    if (AudioManager* audio = Scripts::audioManager.get(); audio && pListening)
        audio->onAllSoundToggled.RemoveListener(pToggleListener);
    // Cleared even without an audio manager, so the next enabling can register again.
    pListening = false;
}

void OptionsPanel::Update() { Refresh(); }

void OptionsPanel::Refresh() {
    SetIcon(audioToggleIcon, Data::muteAllSound ? "AudioOff" : "AudioOn");
    SetIcon(fullscreenIcon, platform::Screen::fullScreen() ? "FullscreenOff" : "FullscreenOn");
    // Any quality but "Fastest" and "Simple" shows as high.
    SetIcon(qualityIcon, Data::quality == "Fastest"  ? "QualityLow"
                         : Data::quality == "Simple" ? "QualityMedium"
                                                     : "QualityHigh");
}
