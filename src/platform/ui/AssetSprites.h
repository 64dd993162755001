#pragma once
// Sprites of the resource store's sprite sheets (platform/resources/Assets.h) as the interface
// draws them. The sheet's image file is decoded once into a texture, kept while any sprite drawn
// from it is in use; a file that does not decode is logged once and its sprites draw nothing.
#include <memory>

#include "platform/ui/UiTexture.h"

namespace platform {

struct Sprite;

// nullptr when the sprite's image cannot be decoded.
std::shared_ptr<const UiSprite> InterfaceSprite(const Sprite& aSprite);

}  // namespace platform
