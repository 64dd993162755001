#pragma once
// A screenshot read back for a test to look at: RGBA pixels, rows from the top. With
// TOLVEK_KEEP_SCREENSHOTS=DIR a copy of every picture read is kept in DIR.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/Vector.h"

namespace test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // x from the left, y from the top, in pixels.
    platform::Color At(int aX, int aY) const {
        if (aX < 0 || aY < 0 || aX >= width || aY >= height) {
            ADD_FAILURE() << "pixel (" << aX << ", " << aY << ") outside a " << width << "x" << height
                          << " picture";
            return {};
        }
        const std::size_t at =
            (static_cast<std::size_t>(aY) * static_cast<std::size_t>(width) + static_cast<std::size_t>(aX)) *
            4;
        return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f};
    }
};

// The picture in aPath (empty when it cannot be read), kept as asked.
inline Picture ReadScreenshot(const std::filesystem::path& aPath) {
    if (const char* keep = std::getenv("TOLVEK_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(aPath, std::filesystem::path(keep) / aPath.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    Picture picture;
    int channels = 0;
    stbi_uc* data = stbi_load(aPath.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return picture;
    picture.rgba.assign(
        data, data + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
    stbi_image_free(data);
    return picture;
}

}  // namespace test
