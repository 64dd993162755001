#pragma once
// An image for materials: 8-bit RGBA pixels kept on the CPU (so headless runs read sizes and
// colours) and uploaded by the back end when drawn. Rows run from the bottom of the image up, as
// the graphics interface takes them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/GpuResource.h"

namespace platform {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear };

class Texture {
public:
    Texture(std::string aName, int aWidth, int aHeight, Color aFill = Color::White());
    static constexpr int kMaximumSize = 8192;

    // Decodes a PNG or JPEG picture from memory or a file; null on a fault, which is logged with
    // aName or the path and the decoder's reason. Pictures larger than kMaximumSize on a side, or
    // claiming more pixels than the file can hold, are refused before they are decoded.
    static std::shared_ptr<Texture> LoadFromMemory(const std::vector<std::uint8_t>& aBytes,
                                                   std::string aName);
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& aPath);
    // A 1 x 1 white texture (materials without a texture).
    static const std::shared_ptr<Texture>& White();

    const std::string& name() const { return pName; }
    int width() const { return pWidth; }
    int height() const { return pHeight; }
    // Pixel (0, 0) is the bottom-left one. Out-of-range reads give clear black; writes are ignored.
    Color GetPixel(int aX, int aY) const;
    void SetPixel(int aX, int aY, Color aColor);
    const std::vector<std::uint8_t>& pixels() const { return pPixels; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;

    std::uint64_t version() const { return pVersion; }
    GpuSlot& gpu() const { return pGpu; }

private:
    std::string pName;
    int pWidth;
    int pHeight;
    std::vector<std::uint8_t> pPixels;
    std::uint64_t pVersion = 1;
    mutable GpuSlot pGpu;
};

}  // namespace platform
