/*
 * Turns a sprite sheet into interface sprites. The constructor loads the sheet, converts its
 * picture once and hands that texture to each sprite; Get later searches the names and answers
 * with the sprite at the same index.
 */
#include "services/Atlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "services/Loader.h"

namespace {

// The interface's form of a decoded picture: the same pixels, rows from the top.
std::shared_ptr<const platform::UiTexture> ToInterfaceTexture(const platform::Texture& aTexture) {
    auto picture = std::make_shared<platform::PixelTexture>(aTexture.width(), aTexture.height());
    // Four bytes per pixel, matching the Rgba8 format PixelTexture takes by default.
    const std::size_t row = static_cast<std::size_t>(aTexture.width()) * 4;
    const std::vector<std::uint8_t>& from = aTexture.pixels();
    std::vector<std::uint8_t>& to = picture->data();
    for (int y = 0; y < aTexture.height(); ++y) {
        // Reverses the row order: with a height of 4, target row 0 reads source row 3 and target
        // row 3 reads source row 0.
        const std::size_t source = static_cast<std::size_t>(aTexture.height() - 1 - y) * row;
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), row,
                    to.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    // The bytes were written directly, so the revision must be raised for a renderer to notice.
    picture->Touch();
    return picture;
}

}  // namespace

Atlas::Atlas(std::string_view aSpritesheet) {
    const auto sheet = platform::Resources::LoadSpriteSheet(aSpritesheet);
    if (!sheet) return;
    std::shared_ptr<const platform::UiTexture> picture;
    if (sheet->texture) {
        if (const auto decoded = Loader::LoadTexture(sheet->texture->path))
            picture = ToInterfaceTexture(*decoded);
    }
    for (const platform::SheetSprite& entry : sheet->sprites) {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = entry.name;
        sprite->texture = picture;
        sprite->rect = platform::Rect(entry.rect.x, entry.rect.y, entry.rect.width, entry.rect.height);
        sprite->pivot = entry.pivot;
        // Both lists grow together, since Get relies on equal indexes.
        sprites.push_back(std::move(sprite));
        names.push_back(entry.name);
    }
}

std::shared_ptr<const platform::Sprite> Atlas::Get(std::string_view aName) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == aName) return sprites[i];
    platform::Log::Warning("[AtAtlas failed to get: " + std::string(aName) + ", returning NULL.");
    return nullptr;
}
