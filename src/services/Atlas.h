#pragma once
// The sprites of one sprite sheet, fetched by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Assets.h"

class Atlas {
public:
    // Every sprite of the sheet at that resource path, in sheet order (none when it is missing).
    explicit Atlas(std::string_view aSpritesheet);

    std::vector<const platform::Sprite*> sprites;
    std::vector<std::string> names;  // names[i] is the name of sprites[i]

    // The first sprite of that name; nothing (and a warning) when there is none.
    const platform::Sprite* Get(std::string_view aName) const;

private:
    std::shared_ptr<const platform::SpriteSheet> pSheet;
};
