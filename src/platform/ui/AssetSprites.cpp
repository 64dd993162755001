#include "platform/ui/AssetSprites.h"

#include <stb_image.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/resources/Assets.h"

namespace platform {
namespace {

struct Decoded {
    std::weak_ptr<const Texture> file;
    std::weak_ptr<const UiTexture> texture;
};

std::shared_ptr<const UiTexture> Decode(const std::shared_ptr<const Texture>& aFile) {
    static std::map<const Texture*, Decoded> decoded;
    static std::set<std::string> reported;
    Decoded& entry = decoded[aFile.get()];
    if (entry.file.lock() == aFile)
        if (std::shared_ptr<const UiTexture> kept = entry.texture.lock()) return kept;

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = aFile->bytes.empty() ? nullptr
                                           : stbi_load_from_memory(aFile->bytes.data(), static_cast<int>(aFile->bytes.size()),
                                                                   &width, &height, &channels, 4);
    if (!pixels) {
        if (reported.insert(aFile->path).second)
            Log::Warning("[Image] Cannot decode the picture " + aFile->path + ": " +
                         (aFile->bytes.empty() ? "no data" : stbi_failure_reason()));
        return nullptr;
    }
    auto texture = std::make_shared<PixelTexture>(width, height);
    std::copy(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, texture->data().begin());
    stbi_image_free(pixels);
    texture->Touch();
    entry = {aFile, texture};
    return texture;
}

}  // namespace

std::shared_ptr<const UiSprite> InterfaceSprite(const Sprite& aSprite) {
    if (!aSprite.texture) return nullptr;
    std::shared_ptr<const UiTexture> texture = Decode(aSprite.texture);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<UiSprite>();
    sprite->name = aSprite.name;
    sprite->texture = std::move(texture);
    sprite->rect = aSprite.rect;
    sprite->pivot = aSprite.pivot;
    return sprite;
}

}  // namespace platform
