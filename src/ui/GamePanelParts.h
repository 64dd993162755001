#pragma once
// Small helpers of the HUD's source files (GamePanel*.cpp): showing a part only when it changes,
// labels set only when their text changes, sprites by atlas name, the bought items.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Atlas.h"

namespace hud {

constexpr platform::Color kAimYellow{255.0f / 255.0f, 210.0f / 255.0f, 84.0f / 255.0f, 1.0f};
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

inline void Show(const platform::Ref<platform::SceneObject>& anObject, bool aShow) {
    if (platform::SceneObject* object = anObject.Get(); object && object->activeSelf() != aShow)
        object->SetActive(aShow);
}

// Sets a label only when its text changes (the interface rebuilds a label's mesh on a change).
inline void SetText(const platform::Ref<platform::Text>& aText, const std::string& aValue) {
    if (platform::Text* text = aText.Get(); text && text->text() != aValue) text->SetText(aValue);
}

template <class T>
platform::Ref<T> FirstOn(const platform::Ref<platform::SceneObject>& anObject) {
    platform::SceneObject* object = anObject.Get();
    return object ? platform::Ref<T>(object->GetComponent<T>()) : platform::Ref<T>();
}

inline std::shared_ptr<const platform::Sprite> SpriteOf(const std::shared_ptr<Atlas>& anAtlas,
                                                        std::string_view aName) {
    return anAtlas ? anAtlas->Get(aName) : nullptr;
}

inline void SetSprite(const platform::Ref<platform::Image>& anImage, const std::shared_ptr<Atlas>& anAtlas,
                      std::string_view aName, bool aNativeSize) {
    platform::Image* image = anImage.Get();
    if (!image) return;
    image->SetSprite(SpriteOf(anAtlas, aName));
    if (aNativeSize) image->SetNativeSize();
}

inline void PlaySound(std::string_view aName) {
    if (AudioManager* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

inline bool Bought(std::string_view anItem) {
    const auto& bought = GameData::boughtShopItems;
    return std::find(bought.begin(), bought.end(), anItem) != bought.end();
}

}  // namespace hud
