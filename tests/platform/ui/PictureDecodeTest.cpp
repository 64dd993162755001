#include <gtest/gtest.h>

#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/AssetSprites.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// The interface keeps pictures top row first whatever the renderer decoded before: the two
// decoders once shared the picture decoder's flip switch, and interface pictures came out
// upside down once a scene texture had loaded.
TEST(InterfacePictures, KeepTheirRowOrderAfterTheRendererDecodedATexture) {
    test::TempDir folder;
    // 1 x 2, rows from the top: red, blue.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(Screenshot::WritePng(folder.Path() / "Textures" / "Pair.png", pixels, 1, 2));
    ASSERT_TRUE(Screenshot::WritePng(folder.Path() / "Textures" / "World.png", pixels, 1, 2));
    Resources::SetRoot(folder.Path());

    const auto world = Texture::LoadFromFile(folder.Path() / "Textures" / "World.png");
    ASSERT_TRUE(world);
    EXPECT_EQ(world->GetPixel(0, 0), Color(0, 0, 1, 1)) << "the renderer's textures start at the bottom";

    const auto picture = TextureFromKey("Textures/Pair");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->pixels().size(), 8u);
    EXPECT_EQ(picture->pixels()[0], 255) << "the interface's pictures start at the top (red)";
    EXPECT_EQ(picture->pixels()[6], 255) << "and end at the bottom (blue)";
    Resources::SetRoot({});
}

}  // namespace
