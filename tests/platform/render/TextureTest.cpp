#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

TEST(Texture, LoadsPngWithTheBottomRowFirstAndNamesBadFiles) {
    test::TempDir folder;
    // 2 x 2, rows from the top: red green / blue white (half transparent).
    const std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                              0,   0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(Screenshot::WritePng(folder.Path() / "Skybox1_Texture.png", pixels, 2, 2));
    const auto texture = Texture::LoadFromFile(folder.Path() / "Skybox1_Texture.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));  // bottom-left
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));  // top-left
    EXPECT_NEAR(texture->GetPixel(1, 0).a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(texture->GetPixel(2, 0), Color::Clear());

    LogCapture log;
    EXPECT_FALSE(Texture::LoadFromFile(folder.Path() / "missing.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.png: cannot be read."));
    EXPECT_FALSE(Texture::LoadFromMemory({'n', 'o', 't', ' ', 'p', 'n', 'g'}, "Textures/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Texture] Textures/Broken: cannot be decoded"));
    EXPECT_FALSE(Texture::LoadFromMemory({}, "Textures/Empty"));
    // A picture that claims to be 100000 pixels wide is refused before it is decoded.
    std::vector<std::uint8_t> huge;
    {
        const std::vector<std::uint8_t> one = {0, 0, 0, 255};
        ASSERT_TRUE(Screenshot::WritePng(folder.Path() / "one.png", one, 1, 1));
        const std::string bytes = test::ReadFile(folder.Path() / "one.png");
        huge.assign(bytes.begin(), bytes.end());
        ASSERT_GT(huge.size(), 24u);
        huge[16] = 0x00;  // the header's width, big-endian at bytes 16..19
        huge[17] = 0x01;
        huge[18] = 0x86;
        huge[19] = 0xA0;
        // The header's checksum over its type and data (bytes 12..28), so that only the size is wrong.
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t at = 12; at < 29; ++at) {
            crc ^= huge[at];
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        for (int k = 0; k < 4; ++k)
            huge[29 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    }
    EXPECT_FALSE(Texture::LoadFromMemory(huge, "Downloads/Banner"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Texture] Downloads/Banner: 100000 x 1 pixels is beyond the largest texture"));
    // A small file claiming a large picture (here 8000 x 8000 in 70 bytes) is cut or crafted: refused
    // before 256 MB are set aside for it.
    std::vector<std::uint8_t> claiming(huge);
    claiming[16] = 0, claiming[17] = 0, claiming[18] = 0x1F, claiming[19] = 0x40;  // 8000 wide
    claiming[20] = 0, claiming[21] = 0, claiming[22] = 0x1F, claiming[23] = 0x40;  // 8000 high
    {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t at = 12; at < 29; ++at) {
            crc ^= claiming[at];
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        for (int k = 0; k < 4; ++k)
            claiming[29 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    }
    EXPECT_FALSE(Texture::LoadFromMemory(claiming, "Downloads/Claiming"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Texture] Downloads/Claiming: it claims 8000 x 8000 pixels"));
    // Bytes of no picture format the game reads (once taken for a 6168 x 6168 TGA picture).
    EXPECT_FALSE(Texture::LoadFromMemory(
        {'R', 0, 2, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x9A, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18},
        "Downloads/Crafted"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[Texture] Downloads/Crafted: cannot be decoded (not a PNG or JPEG"));
    // A chunk that claims more bytes than the file has (the decoder would reserve them first).
    std::vector<std::uint8_t> damaged(huge);
    damaged[18] = 0;  // back to 1 x 1
    damaged[19] = 1;
    damaged[33] = 0x7F;  // the length of the chunk after the header: about two gigabytes
    EXPECT_FALSE(Texture::LoadFromMemory(damaged, "Downloads/Damaged"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[Texture] Downloads/Damaged: cannot be decoded (a damaged PNG"));
    // A texture changed by code is uploaded again.
    const auto version = texture->version();
    texture->SetPixel(1, 1, Color::Black());
    EXPECT_GT(texture->version(), version);
}

TEST(Screenshot, OptionsAreTakenOutOfTheArguments) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        std::vector<std::string> rest;
        std::string error;
    };
    const Case cases[] = {
        {{"--mission", "3", "--screenshot-after", "10", "shot.png", "--headless"},
         true,
         {"--mission", "3", "--headless"},
         ""},
        {{"--screenshot-dir", "pictures"}, true, {}, ""},
        {{"--screenshot-after", "10"}, false, {}, "--screenshot-after needs a number of frames and a file"},
        {{"--screenshot-after", "-1", "a.png"}, false, {}, "--screenshot-after: not a number of frames: -1"},
        {{"--screenshot-after", "1x", "a.png"}, false, {}, "--screenshot-after: not a number of frames: 1x"},
        {{"--screenshot-dir"}, false, {}, "--screenshot-dir needs a folder"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        ScreenshotOptions options;
        std::string error;
        EXPECT_EQ(Screenshot::TakeOptions(arguments, options, error), c.ok) << c.arguments.front();
        EXPECT_EQ(error, c.error);
        if (c.ok) {
            EXPECT_EQ(arguments, c.rest);
        }
    }
    std::vector<std::string> arguments = {"--screenshot-after", "10", "shot.png", "--screenshot-dir",
                                          "pictures"};
    ScreenshotOptions options;
    std::string error;
    ASSERT_TRUE(Screenshot::TakeOptions(arguments, options, error));
    EXPECT_EQ(options.afterFrames, 10);
    EXPECT_EQ(options.afterFile, "shot.png");
    EXPECT_EQ(options.folder, "pictures");
}

TEST(Screenshot, NamesDoNotOverwriteEarlierShots) {
    test::TempDir folder;
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 255};
    const auto first = Screenshot::NextPath(folder.Path() / "Screenshots");
    // The first picture is written before the second name is asked for, since a repeated name
    // would overwrite it at that point.
    ASSERT_TRUE(Screenshot::WritePng(first, pixel, 1, 1));  // creates the folder
    const auto second = Screenshot::NextPath(folder.Path() / "Screenshots");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.extension(), ".png");
    LogCapture log;
    // A 1 x 1 picture needs four bytes. With none given, the call fails and logs an error.
    EXPECT_FALSE(Screenshot::WritePng(folder.Path() / "empty.png", {}, 1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Screenshot] No picture to write to"));
}

}  // namespace
