#pragma once
// Decodes PNG (libpng) and JPEG (libjpeg) pictures into 8-bit RGBA, safe on any bytes: a damaged,
// cut or crafted file is refused with the reason, and a picture larger than aMaxSide on a side, or
// one that claims more pixels than its bytes could hold, is refused before any pixel is decoded.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    bool tooLarge = false;           // refused for its size, not for damage
};

enum class RowOrder { TopDown, BottomUp };

// An empty string on success (aImage filled), else what is wrong with the bytes.
std::string DecodeImage(std::span<const std::uint8_t> aBytes, int aMaxSide, RowOrder aOrder,
                        DecodedImage& aImage);

}  // namespace platform
