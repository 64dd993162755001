/*
 * Fills one interface element through VLocalization::Get, passing its own scene object so that a
 * language change reaches it again.
 */
#include "localization/VLocalize.h"

#include "localization/VLocalization.h"
#include "platform/ui/AssetSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void VLocalize::LoadKey() {
    if (Key.empty()) return;  // added by code, its key not set yet
    platform::SceneObject& self = sceneObject();
    if (auto* text = GetComponent<platform::Text>()) {
        text->SetText(VLocalization::Get(self, Key));
    } else if (auto* image = GetComponent<platform::Image>()) {
        // The folder is itself a localized text, so it is read anew each time: "Art/" and "Logo"
        // give the sprite key "Art/Logo".
        filePath = VLocalization::Get(self, "FilePath");
        image->SetSprite(platform::SpriteFromKey(filePath + VLocalization::Get(self, Key)));
    } else if (auto* raw = GetComponent<platform::RawImage>()) {
        filePath = VLocalization::Get(self, "FilePath");
        raw->SetTexture(platform::TextureFromKey(filePath + VLocalization::Get(self, Key)));
    }
}
