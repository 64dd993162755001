#pragma once
// What the interface draws from: a picture held in memory (RGBA, or one alpha channel for glyph
// atlases) that a renderer uploads and uploads again when its revision changes. The resource
// module's textures and atlases hand their pictures to the interface through this; a sprite is a
// rectangle of one texture.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace platform {

class UiTexture {
public:
    enum class Format { Rgba8, Alpha8 };

    virtual ~UiTexture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual Format format() const = 0;
    // Rows from the top, width() x height() pixels of 4 or 1 bytes.
    virtual std::span<const std::uint8_t> pixels() const = 0;
    // Changes whenever the pixels change.
    virtual std::uint32_t revision() const = 0;

    // A number no other texture of this run has: renderers key their uploads on it.
    std::uint64_t id() const { return pId; }
    // The resource path of a picture from the store (see AssetSprites.h); empty otherwise.
    std::string key;

protected:
    UiTexture();

private:
    std::uint64_t pId;
};

// A texture whose pixels the program fills (tests, generated pictures, downloaded images).
class PixelTexture final : public UiTexture {
public:
    PixelTexture(int aWidth, int aHeight, Format aFormat = Format::Rgba8);
    int width() const override { return pWidth; }
    int height() const override { return pHeight; }
    Format format() const override { return pFormat; }
    std::span<const std::uint8_t> pixels() const override { return pPixels; }
    std::uint32_t revision() const override { return pRevision; }

    // Writable pixels; call Touch() after changing them.
    std::vector<std::uint8_t>& data() { return pPixels; }
    void Touch() { ++pRevision; }
    void Fill(Color aColor);
    void SetPixel(int aX, int aY, Color aColor);  // aY from the top

private:
    int pWidth;
    int pHeight;
    Format pFormat;
    std::vector<std::uint8_t> pPixels;
    std::uint32_t pRevision = 1;
};

// A rectangle of a texture, in texture pixels from the bottom-left corner.
struct Sprite {
    std::string name;
    // "sheet#sprite" for a sprite a document named so (see AssetSprites.h); empty otherwise.
    std::string key;
    std::shared_ptr<const UiTexture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};

    // The whole texture, pivot in the centre (a downloaded picture).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const UiTexture> aTexture, std::string aName = {});
    // Size in pixels (what "set native size" gives an image).
    Vector2 nativeSize() const { return rect.size(); }
    // Texture coordinates of the rectangle (0..1, v up from the bottom).
    Rect uv() const;
};

}  // namespace platform
