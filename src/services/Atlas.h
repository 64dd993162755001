#pragma once
// The sprites of one sprite sheet, fetched by name, ready for the interface's images: all share one
// interface texture made from the sheet's picture.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiTexture.h"

class Atlas {
public:
    // Every sprite of the sheet at that resource path, in sheet order (none when the sheet is
    // missing; without its picture the sprites have no texture).
    explicit Atlas(std::string_view aSpritesheet);

    std::vector<std::shared_ptr<const platform::Sprite>> sprites;
    std::vector<std::string> names;  // names[i] is the name of sprites[i]

    // The first sprite of that name; nothing (and a warning) when there is none.
    std::shared_ptr<const platform::Sprite> Get(std::string_view aName) const;
};
