/*
 * Turns text keys into sprites and textures, and reads the key back from such an object. A sprite
 * key leads through its sheet to the entry of that name, from which a new Sprite is made; a
 * picture key loads its file directly. Both paths end in one decoder, whose cache lets sprites cut
 * from the same loaded file share a texture. A failure gives a null pointer.
 */
#include "platform/ui/AssetSprites.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Texture.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// Both pointers are weak, so the cache keeps neither file nor pixels alive: once the last user
// drops the texture, the next request decodes again.
struct Decoded {
    std::weak_ptr<const TextureFile> file;
    std::weak_ptr<const UiTexture> texture;
};

std::shared_ptr<const UiTexture> Decode(const std::shared_ptr<const TextureFile>& aFile) {
    static std::map<const TextureFile*, Decoded> decoded;
    static std::set<std::string> reported;
    Decoded& entry = decoded[aFile.get()];
    // The map is keyed by address, and a new file may get the address of a freed one; this
    // comparison keeps it from receiving the old file's texture.
    if (entry.file.lock() == aFile)
        if (std::shared_ptr<const UiTexture> kept = entry.texture.lock()) return kept;

    DecodedImage image;
    const std::string problem = DecodeImage(aFile->bytes, Texture::kMaximumSize, RowOrder::TopDown, image);
    if (!problem.empty()) {
        // A failure is not cached, so each request decodes again, but the warning comes once per
        // path.
        if (reported.insert(aFile->path).second)
            Log::Warning("[Image] Cannot decode the picture " + aFile->path + ": " + problem);
        return nullptr;
    }
    auto texture = std::make_shared<PixelTexture>(image.width, image.height);
    texture->key = aFile->path;
    std::copy(image.rgba.begin(), image.rgba.end(), texture->data().begin());
    texture->Touch();
    entry = {aFile, texture};
    return texture;
}

std::shared_ptr<Sprite> MakeSprite(const SheetSprite& aSprite) {
    if (!aSprite.texture) return nullptr;
    std::shared_ptr<const UiTexture> texture = Decode(aSprite.texture);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = aSprite.name;
    sprite->texture = std::move(texture);
    sprite->rect = {aSprite.rect.x, aSprite.rect.y, aSprite.rect.width, aSprite.rect.height};
    sprite->pivot = aSprite.pivot;
    return sprite;
}

}  // namespace

std::string SpriteKey(const std::shared_ptr<const Sprite>& aSprite) {
    return aSprite ? aSprite->key : std::string();
}

std::shared_ptr<const Sprite> SpriteFromKey(std::string_view aKey) {
    if (aKey.empty()) return nullptr;
    // The last '#' divides the key: "a#b#c" gives sheet "a#b" and sprite "c", while "#c" and "a#"
    // are refused for an empty half.
    const std::size_t mark = aKey.rfind('#');
    if (mark == std::string_view::npos || mark == 0 || mark + 1 == aKey.size()) {
        Log::Warning("[Image] A sprite is named sheet#sprite, not " + std::string(aKey));
        return nullptr;
    }
    const std::string_view sheetPath = aKey.substr(0, mark);
    const std::string_view name = aKey.substr(mark + 1);
    const std::shared_ptr<const SpriteSheet> sheet = Resources::LoadSpriteSheet(sheetPath);
    if (sheet)
        for (const SheetSprite& sprite : sheet->sprites)
            if (sprite.name == name) {
                std::shared_ptr<Sprite> made = MakeSprite(sprite);
                // MakeSprite does not know the sheet path, so the full key that SpriteKey hands
                // back is set here.
                if (made) made->key = std::string(aKey);
                return made;
            }
    Log::Warning("[Image] No sprite " + std::string(name) + " in the sheet " + std::string(sheetPath));
    return nullptr;
}

std::string TextureKey(const std::shared_ptr<const UiTexture>& aTexture) {
    return aTexture ? aTexture->key : std::string();
}

std::shared_ptr<const UiTexture> TextureFromKey(std::string_view aKey) {
    if (aKey.empty()) return nullptr;
    const std::shared_ptr<const TextureFile> file = Resources::LoadTexture(aKey);
    if (!file) {
        Log::Warning("[RawImage] No picture " + std::string(aKey));
        return nullptr;
    }
    return Decode(file);
}

}  // namespace platform
