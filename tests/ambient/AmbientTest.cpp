/*
 * Checks how a named ambient style is carried from the shared data into the render settings, the
 * sky material and the sun, and how the quality and full-screen options reach the platform. The
 * fixture loads two styles from text and writes one sky texture, so a test chooses between a
 * complete style and one whose texture is absent. Styles are applied in a fixed order, light and
 * sky before sun and fog, and the tests use this to see how far a failed call got. Nearly all of
 * this state is static, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ambient/AmbientManager.h"
#include "ambient/Options.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

using platform::Color;
using platform::LogLevel;
using platform::SceneObject;

struct Ambient : ::testing::Test {
    test::TempDir folder;
    platform::World world;
    platform::FrameLoop loop{world, {}};
    // Taken while the members are initialised, before the constructor body replaces Data::Shared,
    // so that the destructor can give the earlier dictionary back.
    std::shared_ptr<DataDictionary> savedShared = Data::Shared;

    // Points the resources at an empty temporary folder and builds the shared data from text.
    // Level1 names the sky "Day", for which a picture is written below; Level3 names "Nowhere",
    // for which there is none.
    Ambient() {
        platform::Resources::SetRoot(folder.Path());
        platform::RenderSettings::Reset();
        auto shared = std::make_shared<DataDictionary>();
        TextLoader::LoadText(
            "AmbientStyle_Begin\r\n"
            "Level1 [#ALC:[92, 104, 112, 255], #SBT:Day, #SLC:[255, 249, 228, 255], #SLI:0.9, #HSS:0.6, "
            "#FC:[178, 196, 214, 255], #FSD:150.0, #FED:900.0, #FD:0.0015]\r\n"
            "Level3 [#ALC:[30, 36, 62, 255], #SBT:Nowhere, #SLC:[120, 140, 210, 255], #SLI:0.35, #HSS:0.4, "
            "#FC:[16, 20, 36, 255], #FSD:60.0, #FED:450.0, #FD:0.004]\r\n"
            "AmbientStyle_End\r\n",
            *shared);
        Data::Shared = shared;
        std::filesystem::create_directories(folder.Path() / "Textures" / "World");
        // The name is the style's #SBT value set between "Skybox" and "_Texture", in the folder
        // Textures/World.
        std::ofstream(folder.Path() / "Textures" / "World" / "SkyboxDay_Texture.png", std::ios::binary)
            << test::kRedOverBluePng;
    }
    // Restores what the tests change outside their own world, including the quality name and the
    // screen mode, so that the order of tests does not matter.
    ~Ambient() override {
        Data::Shared = savedShared;
        Data::quality = "Simple";
        GameData::testWebGL = false;
        platform::RenderSettings::Reset();
        platform::Resources::SetRoot({});
        platform::Screen::Reset();
    }
    // The sky object and the sun, as the city scene has them.
    std::shared_ptr<platform::Material> Level() {
        // AmbientManager finds the sky and the sun by these object names. The material is returned
        // so that a test can watch its texture change.
        SceneObject& sky = SceneObject::Create("Skybox_Prefab");
        auto material = std::make_shared<platform::Material>("Sky", platform::MaterialKind::Unlit);
        sky.AddComponent<platform::MeshRenderer>().SetMaterial(material);
        SceneObject::Create("SunLight").AddComponent<platform::Light>();
        return material;
    }
};

TEST_F(Ambient, AStyleSetsTheLightTheSkyAndTheSunAndStoresTheFogSwitchedOff) {
    const auto sky = Level();
    AmbientManager::SetAmbientStyle("Level1");
    EXPECT_EQ(AmbientManager::ambientColor, (Color32{92, 104, 112, 255})) << "the 8-bit colour of the list";
    // The same colour as fractions of 255: 92 becomes about 0.361, and the alpha of 255 becomes 1.
    EXPECT_EQ(platform::RenderSettings::ambientLight, Color(92 / 255.0f, 104 / 255.0f, 112 / 255.0f, 1.0f));
    ASSERT_TRUE(sky->mainTexture);
    EXPECT_EQ(AmbientManager::skyboxTexture, sky->mainTexture);
    const platform::Light& sun = *SceneObject::Find("SunLight")->GetComponent<platform::Light>();
    EXPECT_EQ(sun.color, Color(1.0f, 249 / 255.0f, 228 / 255.0f, 1.0f));
    EXPECT_FLOAT_EQ(sun.intensity, 0.9f);
    EXPECT_FLOAT_EQ(sun.shadowStrength, 0.6f);
    // The style has no entry for the bias, so this value comes from the code that applies the
    // style.
    EXPECT_FLOAT_EQ(sun.shadowBias, 0.15f);
    // Fog stays off although the style gives distances and a density; the checks that follow show
    // that those values are stored all the same.
    EXPECT_FALSE(platform::RenderSettings::fog);
    EXPECT_EQ(platform::RenderSettings::fogMode, platform::FogMode::Linear);
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogStartDistance, 150.0f);
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance, 900.0f);
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogDensity, 0.0015f);

    // A sky texture that does not exist leaves the sky without one.
    AmbientManager::SetAmbientStyle("Level3");
    // Level1 had put a texture on this material, so an empty one means that it was taken away and
    // not merely never set.
    EXPECT_FALSE(sky->mainTexture);
    EXPECT_FALSE(platform::RenderSettings::fog);
    EXPECT_EQ(AmbientManager::ambientStyleString, "Level3");
}

TEST_F(Ambient, AMissingStyleOrSunStopsWhereItIsMissing) {
    platform::LogCapture log;
    const Color before = platform::RenderSettings::ambientLight;
    AmbientManager::SetAmbientStyle("Level9");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[AmbientManager] No ambient style Level9 in the shared data."));
    // An unknown name changes nothing: the lookup fails before the first setting is written.
    EXPECT_EQ(platform::RenderSettings::ambientLight, before);

    // No sun: the ambient light and the sky are applied, the sun and the fog are not.
    SceneObject::Create("Skybox_Prefab")
        .AddComponent<platform::MeshRenderer>()
        .SetMaterial(std::make_shared<platform::Material>());
    // Remembered before the call because Level1 would set 900. An unchanged value shows that the
    // call stopped at the missing sun, before the fog.
    const float fogEnd = platform::RenderSettings::fogEndDistance;
    AmbientManager::SetAmbientStyle("Level1");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No SunLight in the scene"));
    EXPECT_NE(platform::RenderSettings::ambientLight, before);
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance, fogEnd);
}

TEST_F(Ambient, TheQualitySettingPicksALevelAndSwitchesPostProcessingAtTheHighest) {
    SceneObject& eye = SceneObject::Create("Camera");
    eye.AddComponent<platform::Camera>();
    auto& effect = eye.AddComponent<platform::PostProcessing>();
    platform::LogCapture log;
    // The order matters: "Simple" comes after "Fantastic", so the effect has to be switched off
    // again and not just left off. It also leaves "Simple" as the level for the next check.
    for (const char* quality : {"Fastest", "Fantastic", "Simple"}) {
        Data::quality = quality;
        Options::SetVisuals();
        EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), platform::QualitySettings::IndexOf(quality))
            << quality;
        EXPECT_EQ(effect.enabled(), std::string(quality) == "Fantastic") << quality;
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("[Options] SetVisuals quality: ") + quality));
    }
    const int simple = platform::QualitySettings::GetQualityLevel();
    // A name that is not a quality level is logged, and the level chosen before stays in force.
    Data::quality = "Ultra";
    Options::SetVisuals();
    EXPECT_TRUE(log.Contains("Unknown quality setting!"));
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), simple);

    Data::fullScreenWidth = 1024;
    Data::fullScreenHeight = 768;
    // The first call enters full screen at the size taken from Data, and the second one leaves it.
    Options::ToggleFullScreen();
    EXPECT_TRUE(platform::Screen::fullScreen());
    EXPECT_EQ(platform::Screen::width(), 1024);
    Options::ToggleFullScreen();
    EXPECT_FALSE(platform::Screen::fullScreen());
}

}  // namespace
