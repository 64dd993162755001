#pragma once
// Sprites and pictures of the resource store as the interface draws them. A sheet's image file
// (platform/resources/Assets.h) is decoded once into a texture, kept while anything drawn from it
// is in use; a file that does not decode is logged once and draws nothing.
//
// Documents and clones name sprites and pictures by key: "Sprites/Tolvek2Icons#Hit1" is the sprite
// "Hit1" of that sheet, "Textures/Splash" a picture by its resource path. A sprite or texture that
// code made gets a key of its own ("#3") that names it while it is in use, so a copy of an element
// shows what the original shows.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/UiTexture.h"

namespace platform {

struct SheetSprite;

// nullptr when the sprite's image cannot be decoded.
std::shared_ptr<const UiSprite> InterfaceSprite(const SheetSprite& aSprite);

std::string SpriteKey(const std::shared_ptr<const UiSprite>& aSprite);
// nullptr (with a warning naming the key) when nothing has that key; "" is no sprite.
std::shared_ptr<const UiSprite> SpriteFromKey(std::string_view aKey);
std::string TextureKey(const std::shared_ptr<const UiTexture>& aTexture);
std::shared_ptr<const UiTexture> TextureFromKey(std::string_view aKey);

}  // namespace platform
