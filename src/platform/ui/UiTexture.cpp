/*
 * Holds pictures in memory for the interface and maps sprite rectangles to texture coordinates.
 * Each texture takes its number from one shared counter when constructed. Colours become bytes as
 * they are written, and Touch must follow the writes so that renderers see a new revision.
 */
#include "platform/ui/UiTexture.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::uint64_t gNextTextureId = 1;

// Clamping first keeps out-of-range channels from wrapping; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t ToByte(float aValue) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(aValue, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

UiTexture::UiTexture() : pId(gNextTextureId++) {}

PixelTexture::PixelTexture(int aWidth, int aHeight, Format aFormat)
    : pWidth(std::max(aWidth, 1)), pHeight(std::max(aHeight, 1)), pFormat(aFormat) {
    const std::size_t channels = aFormat == Format::Rgba8 ? 4 : 1;
    pPixels.assign(static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight) * channels, 0);
}

// Ignores positions outside the picture and leaves the revision alone, so a caller ends a run of
// writes with Touch(), as Fill does.
void PixelTexture::SetPixel(int aX, int aY, Color aColor) {
    if (aX < 0 || aY < 0 || aX >= pWidth || aY >= pHeight) return;
    const std::size_t index = static_cast<std::size_t>(aY) * static_cast<std::size_t>(pWidth) + static_cast<std::size_t>(aX);
    if (pFormat == Format::Alpha8) {
        pPixels[index] = ToByte(aColor.a);
        return;
    }
    pPixels[index * 4 + 0] = ToByte(aColor.r);
    pPixels[index * 4 + 1] = ToByte(aColor.g);
    pPixels[index * 4 + 2] = ToByte(aColor.b);
    pPixels[index * 4 + 3] = ToByte(aColor.a);
}

void PixelTexture::Fill(Color aColor) {
    for (int y = 0; y < pHeight; ++y)
        for (int x = 0; x < pWidth; ++x) SetPixel(x, y, aColor);
    Touch();
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const UiTexture> aTexture, std::string aName) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(aName);
    // The size must be read before aTexture is moved away below.
    if (aTexture) sprite->rect = {0, 0, static_cast<float>(aTexture->width()), static_cast<float>(aTexture->height())};
    sprite->texture = std::move(aTexture);
    return sprite;
}

// In a texture 256 wide, x 64 and width 32 give 0.25 and 0.125.
Rect Sprite::uv() const {
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace platform
