#pragma once
// Sprites and pictures of the resource store by key, for documents: "Sprites/Tolvek2Icons#Hit1" is
// the sprite "Hit1" of that sheet, "Textures/Splash" a picture by its resource path. A sheet's or
// picture's file is decoded once into a texture, kept while anything drawn from it is in use; a file
// that does not decode is logged once and draws nothing. Sprites and textures that code made have
// no key (copies of elements take them over directly).
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/UiTexture.h"

namespace platform {

std::string SpriteKey(const std::shared_ptr<const Sprite>& aSprite);
// nullptr (with a warning naming the key) when nothing has that key; "" is no sprite.
std::shared_ptr<const Sprite> SpriteFromKey(std::string_view aKey);
std::string TextureKey(const std::shared_ptr<const UiTexture>& aTexture);
std::shared_ptr<const UiTexture> TextureFromKey(std::string_view aKey);

}  // namespace platform
