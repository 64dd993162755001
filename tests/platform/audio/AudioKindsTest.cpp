/*
 * Follows an audio source from template to clone: a JSON template written to a temporary folder is
 * loaded, made into an object and then cloned. The resource root is shared by everything that
 * loads, so the fixture saves it, points it at the temporary folder for the test and puts the old
 * one back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AudioTestSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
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
        std::filesystem::create_directories(assets.Path() / "Prefabs");
        assets.Write("Prefabs/Car_Prefab.json", R"({
  "name": "Car_Prefab",
  "components": [ { "kind": "AudioSource", "loop": true, "volume": 0.5, "spatialBlend": 1,
                    "rolloffMode": "Linear", "minDistance": 5, "maxDistance": 50, "priority": 10,
                    "playOnAwake": false } ]
})");
        Resources::SetRoot(assets.Path());
        Resources::Clear();
        RegisterAudioComponents();
    }
    void TearDown() override {
        Resources::Clear();
        Resources::SetRoot(oldRoot);
    }

    test::TempDir assets;
    std::filesystem::path oldRoot;
    World world;
    // Declared after the world, so the engine is built once the world exists and is destroyed
    // before it.
    AudioEngine engine{[] {
        AudioEngine::Settings settings;
        settings.output = AudioEngine::Output::None;
        return settings;
    }()};
};

TEST_F(AudioKindsTest, ATemplatesSourceTakesItsFieldsAndACloneSharesItsClipAndPlaysOnAwake) {
    const auto car = Resources::LoadTemplate("Prefabs/Car_Prefab");
    ASSERT_TRUE(car);
    SceneObject& object = Instantiate(*car);
    AudioSource* source = object.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->volume, 0.5f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(source->priority, 10);
    EXPECT_FALSE(source->isPlaying());

    // The clip and the flag have to be set before Clone, because the copy is expected to be
    // playing as soon as Clone returns, without a frame run in between.
    source->clip = AudioClip::FromSamples("Engine_SFX", 1, 8000, test::Tone(1.0, 8000));
    source->playOnAwake = true;
    SceneObject& copy = Clone(object);
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, source->clip) << "clips are shared";
    EXPECT_EQ(copied->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(copied->maxDistance, 50.0f);
    EXPECT_TRUE(copied->isPlaying()) << "plays on awake";
}

}  // namespace
