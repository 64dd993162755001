/*
 * Holds pictures as rows of four bytes per pixel, made from a fill colour or decoded from memory.
 * Loading a file only reads its bytes and hands them to the memory path, so both get the same
 * checks: data size, PNG chunk lengths, then the decoder with its size limit. Failures are logged
 * and give null. Pixel access converts between bytes and colour values from 0 to 1.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/ImageDecoder.h"

namespace platform {
namespace {

std::uint8_t ToByte(float aValue) {
    // Clamping comes first because values outside 0 to 1 would wrap in the cast. Rounding makes
    // 0.5 become 128, not 127.
    return static_cast<std::uint8_t>(std::lround(std::clamp(aValue, 0.0f, 1.0f) * 255.0f));
}

// A PNG whose chunks claim more bytes than the file holds would make the decoder reserve that much
// memory before it finds out (a few bytes could ask for gigabytes): such files are refused first.
bool PngChunksFit(const std::vector<std::uint8_t>& aBytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Other formats pass unchecked and are left to the decoder.
    if (aBytes.size() < 8 || std::memcmp(aBytes.data(), kSignature, 8) != 0) return true;  // not a PNG
    std::size_t at = 8;
    // A chunk takes 12 bytes besides its data: four each for length, type and checksum.
    while (at + 12 <= aBytes.size()) {
        // The length is stored with its highest byte first.
        const std::size_t length = (std::size_t{aBytes[at]} << 24) | (std::size_t{aBytes[at + 1]} << 16) |
                                   (std::size_t{aBytes[at + 2]} << 8) | std::size_t{aBytes[at + 3]};
        // The loop condition keeps this subtraction from going below zero. In a 40-byte file the
        // chunk at 8 has room for 20 data bytes, so a claimed 21 is refused.
        if (length > aBytes.size() - at - 12) return false;
        if (std::memcmp(&aBytes[at + 4], "IEND", 4) == 0) return true;
        // A first chunk with 13 data bytes moves from 8 to 33, the length field of the next one.
        at += 12 + length;
    }
    return false;  // ends inside a chunk header or without IEND
}

}  // namespace

Texture::Texture(std::string aName, int aWidth, int aHeight, Color aFill)
    : pName(std::move(aName)), pWidth(std::max(aWidth, 1)), pHeight(std::max(aHeight, 1)) {
    // Both sides were raised to at least 1, so there is at least one pixel even for a zero or
    // negative size.
    pPixels.resize(static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight) * 4);
    for (std::size_t i = 0; i < pPixels.size(); i += 4) {
        pPixels[i] = ToByte(aFill.r);
        pPixels[i + 1] = ToByte(aFill.g);
        pPixels[i + 2] = ToByte(aFill.b);
        pPixels[i + 3] = ToByte(aFill.a);
    }
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const std::vector<std::uint8_t>& aBytes, std::string aName) {
    // The upper bound keeps the byte count within a signed 32-bit integer.
    if (aBytes.empty() || aBytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("[Texture] " + aName + ": no image data.");
        return nullptr;
    }
    // The size is checked before decoding: a downloaded picture must not claim gigabytes.
    if (!PngChunksFit(aBytes)) {
        Log::Error("[Texture] " + aName + ": cannot be decoded (a damaged PNG: a chunk runs past the end).");
        return nullptr;
    }
    DecodedImage image;
    if (const std::string problem = DecodeImage(aBytes, kMaximumSize, RowOrder::BottomUp, image);
        !problem.empty()) {
        Log::Error("[Texture] " + aName + ": " +
                   (image.tooLarge ? problem : "cannot be decoded (" + problem + ")") + ".");
        return nullptr;
    }
    // The 1 x 1 picture is a placeholder; size and pixels are replaced together so that they keep
    // matching.
    auto texture = std::make_shared<Texture>(std::move(aName), 1, 1);
    texture->pWidth = image.width;
    texture->pHeight = image.height;
    texture->pPixels = std::move(image.rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& aPath) {
    std::ifstream file(aPath, std::ios::binary);
    if (!file) {
        Log::Error("[Texture] " + aPath.string() + ": cannot be read.");
        return nullptr;
    }
    // The extra parentheses around the first argument stop the line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadFromMemory(bytes, aPath.string());
}

const std::shared_ptr<Texture>& Texture::White() {
    // One texture is shared by all callers, so writing a pixel to it would show everywhere it is
    // used.
    static const std::shared_ptr<Texture> white = std::make_shared<Texture>("White", 1, 1);
    return white;
}

Color Texture::GetPixel(int aX, int aY) const {
    if (aX < 0 || aY < 0 || aX >= pWidth || aY >= pHeight) return Color::Clear();
    // Rows follow each other without padding: in a texture 4 wide, pixel (2, 1) starts at (1 * 4 +
    // 2) * 4 = 24. Row 0 of a loaded picture is its bottom row.
    const std::size_t at =
        (static_cast<std::size_t>(aY) * static_cast<std::size_t>(pWidth) + static_cast<std::size_t>(aX)) * 4;
    return {pPixels[at] / 255.0f, pPixels[at + 1] / 255.0f, pPixels[at + 2] / 255.0f,
            pPixels[at + 3] / 255.0f};
}

void Texture::SetPixel(int aX, int aY, Color aColor) {
    if (aX < 0 || aY < 0 || aX >= pWidth || aY >= pHeight) return;
    const std::size_t at =
        (static_cast<std::size_t>(aY) * static_cast<std::size_t>(pWidth) + static_cast<std::size_t>(aX)) * 4;
    pPixels[at] = ToByte(aColor.r);
    pPixels[at + 1] = ToByte(aColor.g);
    pPixels[at + 2] = ToByte(aColor.b);
    pPixels[at + 3] = ToByte(aColor.a);
    // Writes outside the picture return earlier, so they do not raise the version.
    ++pVersion;
}

}  // namespace platform
