// Input and sound in a headless run: the same systems as the real game, with scripted input and no
// audio device.
#include <gtest/gtest.h>

#include "platform/app/HeadlessDriver.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapper.h"
#include "platform/input/KeyCodes.h"

using namespace platform;

namespace {

// Jumps on "Jump" pressed: counts the presses and plays its sound each time.
class Jumper : public Component {
public:
    int jumps = 0;
    std::vector<std::int64_t> frames;

private:
    void Update() override {
        if (!Input::GetButtonDown("Jump")) return;
        ++jumps;
        frames.push_back(Time::frameCount());
        GetComponent<AudioSource>()->Play();
    }
};

}  // namespace

TEST(HeadlessMedia, ScriptedInputReachesTheGameOnceAndItsSoundsKeepTime) {
    World world;
    InputMapper input(InputMap::Parse(R"({"buttons": [{"name": "Jump", "sources": ["Space", "Gamepad A"]}]})",
                                      "test.json"));
    AudioEngine::Settings silent;
    silent.output = AudioEngine::Output::None;
    AudioEngine audio(silent);
    SceneObject& hero = SceneObject::Create("Hero");
    AudioSource& sound = hero.AddComponent<AudioSource>();
    sound.clip = AudioClip::FromSamples("Jump_SFX", 1, 1000, std::vector<std::int16_t>(100, 1));  // 0.1 s
    Jumper& jumper = hero.AddComponent<Jumper>();

    FrameSystems systems;
    systems.input = &input;
    systems.audio = &audio;
    FrameLoop loop(world, systems);
    HeadlessDriver::Settings settings;
    settings.frames = 30;
    settings.frameSeconds = 1.0 / 60.0;
    std::vector<bool> playing;
    settings.beforeFrame = [&](std::int64_t aFrame, FrameLoop& aLoop) {
        playing.push_back(sound.isPlaying());
        InputQueue& queue = aLoop.world().inputQueue();
        if (aFrame == 2) queue.PressKey(Key::Space);
        if (aFrame == 5) queue.PressGamepadButton(static_cast<int>(GamepadButton::A));  // still held: no jump
        if (aFrame == 6) queue.ReleaseKey(Key::Space);
        if (aFrame == 7) queue.ReleaseGamepadButton(static_cast<int>(GamepadButton::A));
        if (aFrame == 20) {
            queue.PressKey(Key::Space);  // a tap within one frame
            queue.ReleaseKey(Key::Space);
        }
    };
    HeadlessDriver driver(settings);
    EXPECT_EQ(driver.Run(loop), 30);

    EXPECT_EQ(jumper.jumps, 2);
    ASSERT_EQ(jumper.frames.size(), 2u);
    EXPECT_EQ(jumper.frames[1] - jumper.frames[0], 18);
    // The 0.1 s sound plays for six frames of 1/60 s after each jump, with no device.
    int framesPlaying = 0;
    for (bool isPlaying : playing) framesPlaying += isPlaying ? 1 : 0;
    EXPECT_EQ(framesPlaying, 12);
    EXPECT_TRUE(audio.isSilent());
}
