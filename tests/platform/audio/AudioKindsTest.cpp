#include <gtest/gtest.h>

#include <filesystem>

#include "AudioTestSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

class AudioKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = Resources::root();
        const std::vector<std::uint8_t> wav = test::Wav(std::vector<std::int16_t>(8000, 100), 1, 8000);
        std::filesystem::create_directories(assets.Path() / "Audio/SFX/Vehicles");
        std::filesystem::create_directories(assets.Path() / "Prefabs");
        assets.Write("Audio/SFX/Vehicles/Engine_SFX.wav", std::string(wav.begin(), wav.end()));
        assets.Write("Prefabs/Car_Prefab.json", R"({
  "name": "Car_Prefab",
  "components": [ { "kind": "AudioSource", "clip": "Audio/SFX/Vehicles/Engine_SFX", "loop": true,
                    "volume": 0.5, "spatialBlend": 1, "rolloffMode": "Linear", "minDistance": 5,
                    "maxDistance": 50, "priority": 10 } ]
})");
        Resources::SetRoot(assets.Path());
        Resources::Clear();
        AudioClip::ClearLoaded();
        RegisterAudioComponents();
    }
    void TearDown() override {
        AudioClip::ClearLoaded();
        Resources::Clear();
        Resources::SetRoot(oldRoot);
    }

    test::TempDir assets;
    std::filesystem::path oldRoot;
    World world;
    AudioEngine engine{[] {
        AudioEngine::Settings settings;
        settings.output = AudioEngine::Output::None;
        return settings;
    }()};
};

TEST_F(AudioKindsTest, ATemplatesSourceGetsItsClipAndFieldsAndPlaysOnAwakeAsDoesItsClone) {
    const auto car = Resources::LoadTemplate("Prefabs/Car_Prefab");
    ASSERT_TRUE(car);
    SceneObject& object = Instantiate(*car);
    AudioSource* source = object.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name(), "Engine_SFX");
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->volume, 0.5f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(source->priority, 10);
    EXPECT_TRUE(source->isPlaying()) << "plays on awake";

    SceneObject& copy = Clone(object);
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, source->clip) << "the clip is shared, by its resource path";
    EXPECT_EQ(copied->maxDistance, 50.0f);
    EXPECT_TRUE(copied->isPlaying());
}

}  // namespace
