#include "services/Atlas.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

Atlas::Atlas(std::string_view aSpritesheet) : pSheet(platform::Resources::LoadSpriteSheet(aSpritesheet)) {
    if (!pSheet) return;
    for (const platform::Sprite& sprite : pSheet->sprites) {
        sprites.push_back(&sprite);
        names.push_back(sprite.name);
    }
}

const platform::Sprite* Atlas::Get(std::string_view aName) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == aName) return sprites[i];
    platform::Log::Warning("[AtAtlas failed to get: " + std::string(aName) + ", returning NULL.");
    return nullptr;
}
