/*
 * Checks how the resource store turns a path without an extension into a loaded asset. Each test
 * writes small files into the fixture's temporary folder, loads them through the static Resources
 * functions and looks at the result or at the captured log. Together they cover the choice of
 * file, sharing, the order of the two root folders, default values and the report for a bad
 * document. A failed load gives an empty pointer and a warning, not a request to quit.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Fixtures.h"
#include "platform/core/Log.h"

namespace {

using platform::LogLevel;
using platform::Resources;

struct Store : test::AssetsFixture {};

TEST_F(Store, EachKindIsFoundByItsExtensionAndSharedOnceLoaded) {
    Write("Localization/English (US).txt", "Play = Play\r\n");
    // The length is passed because the text holds a zero byte: one byte, then PNG, the zero and
    // data make 9. Without it the string would end after 4.
    Write("Sprites/Tolvek2Icons.png", std::string("\x89PNG\0data", 9));
    Write("Audio/SFX/Interface/Buy_SFX.ogg", "OggS");
    // Shares its path with the clip apart from the extension, so a loader that took whichever file
    // matched the name could return this text instead.
    Write("Audio/SFX/Interface/Buy_SFX.txt", "not a clip");
    const auto text = Resources::LoadText("Localization/English (US)");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Play = Play\r\n");
    EXPECT_EQ(text->path, "Localization/English (US)");
    // Compares pointers, not contents: the second load has to return the very same asset.
    EXPECT_EQ(text, Resources::LoadText("Localization/English (US)"));
    const auto texture = Resources::LoadTexture("Sprites/Tolvek2Icons");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format, "png");
    EXPECT_EQ(texture->bytes.size(), 9u);
    const auto clip = Resources::LoadAudioClip("Audio/SFX/Interface/Buy_SFX");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format, "ogg");
    EXPECT_EQ(std::string(clip->bytes.begin(), clip->bytes.end()), "OggS");
}

TEST_F(Store, AMissingAssetIsALoggedGapThatDoesNotQuit) {
    Write("Sprites/Tolvek2Icons.png", "x");
    platform::LogCapture log;
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Effects/Missing_Prefab"));
    EXPECT_FALSE(Resources::LoadMaterial("Sprites/Tolvek2Icons"));  // a texture is not a material
    // A path that climbs out of the assets folder and an absolute path both give nothing.
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_FALSE(Resources::LoadText("/etc/hostname"));
    // The capture starts before the loads, so it holds their messages. The warning names the path
    // as it was asked for, without an extension.
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Resources] No template at Prefabs/Effects/Missing_Prefab."));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(platform::Application::isQuitRequested());
}

TEST_F(Store, ANameInOtherLetterCaseIsFound) {
    // The file ends in _Prefab and the request in _prefab. The name checked below comes from the
    // document, not from the request.
    Write("Prefabs/Effects/VehicleSmoke_Prefab.json", R"({"name": "VehicleSmoke_Prefab"})");
    const auto smoke = Resources::LoadTemplate("Prefabs/Effects/VehicleSmoke_prefab");
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->name(), "VehicleSmoke_Prefab");
}

TEST_F(Store, GeneratedContentIsFoundAfterTheAssetsFolderWhichOverridesIt) {
    test::TempDir generated;
    // Does for the generated folder what the fixture's Write does for the assets folder.
    const auto put = [&](const std::string& aRelative, const std::string& aContent) {
        std::filesystem::create_directories((generated.Path() / aRelative).parent_path());
        std::ofstream(generated.Path() / aRelative, std::ios::binary) << aContent;
    };
    put("Prefabs/Vehicles/Tank_Prefab.json", R"({"name": "Tank_Prefab"})");
    // The same path is written to both folders with different names inside, so the loaded name
    // tells which folder won.
    put("Prefabs/Props/RedBarrel_Prefab.json", R"({"name": "Generated"})");
    put("Prefabs/Effects/Broken_Prefab.json", R"({"name": 3})");
    Write("Prefabs/Props/RedBarrel_Prefab.json", R"({"name": "Committed"})");
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Vehicles/Tank_Prefab"));  // not searched until set
    Resources::SetGeneratedRoot(generated.Path());
    // Asked for in lower case, which shows that letter case is also ignored in the generated
    // folder.
    const auto tank = Resources::LoadTemplate("Prefabs/Vehicles/tank_prefab");
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->name(), "Tank_Prefab");
    ASSERT_TRUE(Resources::LoadTemplate("Prefabs/Props/RedBarrel_Prefab"));
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Props/RedBarrel_Prefab")->name(), "Committed");
    platform::LogCapture log;
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Effects/Broken_Prefab"));
    // The file is named relative to its root folder, and the place inside it follows: /name holds
    // a number where text is expected.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Resources] Prefabs/Effects/Broken_Prefab.json: /name:"));
    platform::Application::ResetQuit();
    // Setting the root also drops the generated folder and what was loaded from it, so the tank
    // found above is gone.
    Resources::SetRoot(folder.Path());  // a store pointed at one folder sees only that folder
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Vehicles/Tank_Prefab"));
}

TEST_F(Store, MaterialsAndPhysicsMaterialsAreReadWithTheirDefaults) {
    // Kind, texture scale and the fourth colour number are left out on purpose of the checks
    // below: they must come back as "Lit", 1 and an alpha of 1.
    Write(
        "Materials/Effects/Debris_Material.material",
        R"({"color": [0.5, 0.5, 0.5], "mainTexture": "Textures/Debris_Texture", "textureOffset": [0.25, 0]})");
    Write("PhysicMaterials/ObjectPhysics_Material.physicmaterial",
          R"({"bounciness": 0.3, "frictionCombine": "Minimum"})");
    const auto material = Resources::LoadMaterial("Materials/Effects/Debris_Material");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->kind, "Lit");
    EXPECT_EQ(material->color, platform::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(material->mainTexture, "Textures/Debris_Texture");
    EXPECT_FLOAT_EQ(material->textureOffset.x, 0.25f);
    EXPECT_FLOAT_EQ(material->textureScale.y, 1.0f);
    const auto surface = Resources::LoadPhysicMaterial("PhysicMaterials/ObjectPhysics_Material");
    ASSERT_TRUE(surface);
    EXPECT_FLOAT_EQ(surface->bounciness, 0.3f);
    // Friction and bounceCombine are not in the document, so 0.6 and "Average" are the defaults,
    // while the given 0.3 and "Minimum" are kept.
    EXPECT_FLOAT_EQ(surface->dynamicFriction, 0.6f);
    EXPECT_EQ(surface->frictionCombine, "Minimum");
    EXPECT_EQ(surface->bounceCombine, "Average");

    Write("PhysicMaterials/Bad.physicmaterial", R"({"bounceCombine": "Sum"})");
    platform::LogCapture log;
    EXPECT_FALSE(Resources::LoadPhysicMaterial("PhysicMaterials/Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "PhysicMaterials/Bad.physicmaterial: /bounceCombine: \"Sum\" is not"));
}

TEST_F(Store, ASpriteSheetListsItsSpritesInSheetOrderOnItsTexture) {
    Write("Sprites/Tolvek2Icons.png", "png");
    // "Hit1" appears twice, and both entries must survive in their places. A list keyed by name
    // would end up with two sprites instead of three.
    Write("Sprites/Tolvek2Icons.sheet", R"({"sprites": [
        {"name": "Hit1", "rect": [0, 0, 64, 32]},
        {"name": "DoubleKill", "rect": [64, 0, 64, 64], "pivot": [0, 1]},
        {"name": "Hit1", "rect": [128, 0, 8, 8]}]})");
    const auto sheet = Resources::LoadSpriteSheet("Sprites/Tolvek2Icons");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->texture);
    // The sheet finds its picture by its own path, and it is the same shared texture that a direct
    // load returns.
    EXPECT_EQ(sheet->texture, Resources::LoadTexture("Sprites/Tolvek2Icons"));
    ASSERT_EQ(sheet->sprites.size(), 3u);
    EXPECT_EQ(sheet->sprites[1].name, "DoubleKill");
    EXPECT_EQ(sheet->sprites[1].rect, (platform::SpriteRect{64, 0, 64, 64}));
    EXPECT_FLOAT_EQ(sheet->sprites[1].pivot.y, 1.0f);
    // The first sprite gives no pivot, so it gets the middle, 0.5; the second one's [0, 1] is
    // kept.
    EXPECT_FLOAT_EQ(sheet->sprites[0].pivot.x, 0.5f);
    EXPECT_EQ(sheet->sprites[2].texture, sheet->texture);

    // The rect has three numbers instead of four. Entries are counted from 0, hence
    // /sprites/0/rect in the message.
    Write("Sprites/Broken.sheet", R"({"sprites": [{"name": "A", "rect": [0, 0, 1]}]})");
    platform::LogCapture log;
    EXPECT_FALSE(Resources::LoadSpriteSheet("Sprites/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Sprites/Broken.sheet: /sprites/0/rect: expected [x, y, width, height]"));
}

}  // namespace
