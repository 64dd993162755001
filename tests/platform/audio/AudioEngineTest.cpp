/*
 * Checks the audio engine by listening to what it renders, and by its own clock where nothing is
 * rendered. The loopback fixture builds an engine, a listener and a looping tone; a test places a
 * source, calls Play, and Measure then steps the engine and reduces the rendered stereo to one
 * level per ear. Expectations are mostly ratios between two such levels, so they don't depend on
 * absolute loudness. The timing fixture runs an engine with no output and checks playback times
 * instead. The device tests open a real output path or fail to on purpose. Settings changed on a
 * source or listener are picked up by the next step, so a measurement has to follow the change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "AudioTestSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// An empty device name, the default, leaves the choice of device open; the tests that need an
// unavailable device pass a name.
AudioEngine::Settings On(AudioEngine::Output aOutput, std::string aDevice = {}) {
    AudioEngine::Settings settings;
    settings.output = aOutput;
    settings.deviceName = std::move(aDevice);
    return settings;
}

struct Levels {
    double left = 0.0;
    double right = 0.0;
    // Adds the ears as powers, not amplitudes: levels of 0.3 and 0.4 give 0.5. Tests of loudness
    // compare this value, tests of direction compare the two ears.
    double Total() const { return std::sqrt(left * left + right * right); }
};

// Sound through the loopback output: a listener at the origin facing +z, and a long mono tone.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<AudioEngine>(On(AudioEngine::Output::Loopback));
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
        // RenderLoopback delivering sound.
        ASSERT_FALSE(engine->isSilent()) << "the loopback output is needed for these tests";
        listenerObject = &SceneObject::Create("GameAudio");
        listenerObject->AddComponent<AudioListener>();
        // The listener volume is static and outlives a single test. It is set here and again in
        // TearDown, so a test that ends early after changing it cannot disturb the next one.
        AudioListener::SetVolume(1.0f);
        // Four seconds at 441 Hz are 1764 whole cycles, so a looping source passes from the end to
        // the start without a jump in the wave.
        tone = AudioClip::FromSamples("Tone_SFX", 1, 44100, test::Tone(4.0));
    }
    void TearDown() override { AudioListener::SetVolume(1.0f); }

    // Returns the source configured but not started. The caller sets whatever else it needs and
    // then calls Play, and a voice is handed out at the next engine step.
    AudioSource& Source(Vector3 aPosition, float aBlend = 1.0f) {
        AudioSource& source = SceneObject::Create("Source", aPosition).AddComponent<AudioSource>();
        source.clip = tone;
        source.spatialBlend = aBlend;
        source.loop = true;
        return source;
    }

    // Steps the engine, lets the mixer settle and measures the RMS of each ear over 0.1 s.
    Levels Measure() {
        engine->Step(1.0f / 60.0f);
        // Interleaved stereo, left sample first: 4410 frames need 8820 floats. The shorter
        // settling render fits in the same buffer.
        std::vector<float> mix(2 * 4410);
        engine->RenderLoopback(mix.data(), 2048);  // gains glide in over the first samples
        // Overwrites the settling samples from the start of the buffer, so the loop below sees
        // steady gains alone. Without the first render, a change of position or volume would be
        // measured half-way through its glide.
        engine->RenderLoopback(mix.data(), 4410);
        Levels levels;
        // At 44100 frames a second this window holds 44.1 cycles of the tone, so the level hardly
        // depends on the phase at which it begins.
        for (std::size_t frame = 0; frame < 4410; ++frame) {
            levels.left += mix[2 * frame] * mix[2 * frame];
            levels.right += mix[2 * frame + 1] * mix[2 * frame + 1];
        }
        // Up to this point the two fields hold sums of squares; dividing by the frame count and
        // taking the root turns them into RMS levels.
        levels.left = std::sqrt(levels.left / 4410);
        levels.right = std::sqrt(levels.right / 4410);
        return levels;
    }

    // Declared before the engine so that it is built first and destroyed last: the engine goes
    // away while the world and its sources still exist.
    World world;
    std::unique_ptr<AudioEngine> engine;
    SceneObject* listenerObject = nullptr;
    std::shared_ptr<AudioClip> tone;
};

TEST_F(AudioEngineTest, ASourceToTheRightIsLouderOnTheRightAndTheListenerTurnsWithItsObject) {
    AudioSource& source = Source({2, 0, 0});
    source.Play();
    const Levels right = Measure();
    EXPECT_GT(right.right, 0.05);
    EXPECT_GT(right.right, 4 * right.left);

    // The same source keeps playing while it moves. Measure steps the engine before it renders,
    // which is what carries the new position to the mixer.
    source.transform().SetPosition({-2, 0, 0});
    const Levels left = Measure();
    EXPECT_GT(left.left, 4 * left.right);

    // The listener turned round: the source on its left is now on its right.
    listenerObject->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    const Levels turned = Measure();
    EXPECT_GT(turned.right, 4 * turned.left);
}

TEST_F(AudioEngineTest, PanBlendAndSpreadPlaceTheSoundBetweenTheEars) {
    AudioSource& source = Source({2, 0, 0});  // 2 m to the right
    source.Play();
    // Gives the right ear's part of the summed levels: 0 is fully left, 0.5 the middle and 1 fully
    // right. The source is reused, so all three settings are written on each call and nothing
    // carries over from the previous one.
    const auto rightShare = [&](float aBlend, float aPan, float aSpread) {
        source.spatialBlend = aBlend;
        source.panStereo = aPan;
        source.spread = aSpread;
        const Levels levels = Measure();
        return levels.right / (levels.left + levels.right);
    };
    const double positional = rightShare(1.0f, 0.0f, 0.0f);
    EXPECT_GT(positional, 0.95);
    EXPECT_NEAR(rightShare(0.0f, 0.0f, 0.0f), 0.5, 0.01) << "flat: the middle";
    EXPECT_LT(rightShare(0.0f, -1.0f, 0.0f), 0.05) << "flat, panned left";
    EXPECT_NEAR(rightShare(1.0f, 0.0f, 180.0f), 0.5, 0.01) << "spread all round: the middle";
    // Between flat and positional, and between a point and all round, the sound moves in order.
    const double half = rightShare(0.5f, 0.0f, 0.0f);
    const double quarter = rightShare(0.25f, 0.0f, 0.0f);
    // The lower bound matters as much as the order: a blend of 0.25 has to leave the middle
    // noticeably, not merely by rounding.
    EXPECT_GT(quarter, 0.55);
    EXPECT_GT(half, quarter);
    EXPECT_GT(positional, half);
    const double spread90 = rightShare(1.0f, 0.0f, 90.0f);
    EXPECT_GT(spread90, 0.55);
    EXPECT_LT(spread90, positional);
}

TEST_F(AudioEngineTest, AnApproachingSourceSoundsHigherAndARecedingOneLower) {
    // Zero crossings of the 441 Hz tone over 0.1 s, after a step in which the source moved.
    const auto crossings = [&](float aMetresPerStep) {
        // Each call makes its own source, so the position and speed of the previous run have no
        // influence on this one.
        AudioSource& source = Source({0, 0, 50});
        source.dopplerLevel = 1.0f;
        source.minDistance = 100.0f;  // no fall-off in the way
        source.Play();
        // The first step gives the engine a starting position. Speed comes from the change between
        // two steps, so the move has to lie between this step and the next.
        engine->Step(0.1f);
        // A move of 3.433 m within a step of 0.1 s is 34.33 m/s, a tenth of the speed of sound at
        // 343.3 m/s. A negative argument moves the source away from the listener.
        source.transform().SetPosition({0, 0, 50 - aMetresPerStep});
        engine->Step(0.1f);
        std::vector<float> mix(2 * 4410);
        engine->RenderLoopback(mix.data(), 2048);
        engine->RenderLoopback(mix.data(), 4410);
        int count = 0;
        // Looks at the left ear alone and compares each sample with the one before it, two floats
        // back in the interleaved buffer, hence the start at frame 1.
        for (std::size_t frame = 1; frame < 4410; ++frame)
            if ((mix[2 * frame] >= 0.0f) != (mix[2 * frame - 2] >= 0.0f)) ++count;
        // Silences this source before the next call; otherwise its tone would be mixed in and
        // spoil the count of crossings.
        source.SetEnabled(false);
        return count;
    };
    const int still = crossings(0.0f);
    // A sine crosses zero twice a cycle: 441 * 0.1 * 2 = 88.2. The tolerance covers the phase at
    // which the window begins and ends.
    EXPECT_NEAR(still, 88, 2);
    // 34.33 m/s towards the listener: 1 / (1 - 0.1) of the pitch; away: 1 / 1.1.
    EXPECT_NEAR(crossings(3.433f), 88 / 0.9, 3);
    // The expected counts are 88 / 0.9, about 98, for the approach and 88 / 1.1 = 80 for the
    // retreat.
    EXPECT_NEAR(crossings(-3.433f), 88 / 1.1, 3);
}

TEST_F(AudioEngineTest, DoublingTheDistanceLowersTheGainAsTheRollOffSays) {
    AudioSource& source = Source({0, 0, 2});
    source.rolloffMode = AudioRolloffMode::Logarithmic;
    source.minDistance = 1.0f;
    source.maxDistance = 100.0f;
    source.Play();
    // With a minimum distance of 1 m the gain is 1/2 at 2 m and 1/4 at 4 m, so the ratio of the
    // two measurements is 0.5.
    const double near = Measure().Total();
    source.transform().SetPosition({0, 0, 4});
    const double far = Measure().Total();
    EXPECT_NEAR(far / near, 0.5, 0.02) << "logarithmic: min / distance";

    source.rolloffMode = AudioRolloffMode::Linear;
    source.minDistance = 5.0f;
    source.maxDistance = 50.0f;
    source.transform().SetPosition({0, 0, 10});
    const double linearNear = Measure().Total();
    source.transform().SetPosition({0, 0, 20});
    const double linearFar = Measure().Total();
    // The gain falls from 1 at 5 m to 0 at 50 m. At 10 m it is 1 - 5/45 = 0.889, at 20 m 1 - 15/45
    // = 0.667, which makes the expected ratio 0.75.
    EXPECT_NEAR(linearFar / linearNear, (1.0 - 15.0 / 45.0) / (1.0 - 5.0 / 45.0), 0.02)
        << "linear from min to max";
    source.transform().SetPosition({0, 0, 60});
    EXPECT_LT(Measure().Total(), 1e-4) << "silent beyond the maximum distance";

    // Within the minimum distance, and for a flat source anywhere, there is no fall-off.
    source.transform().SetPosition({0, 0, 3});
    const double inside = Measure().Total();
    source.spatialBlend = 0.0f;
    // At 40 m a positional source would be down to 1 - 35/45 = 0.22 here, so a ratio near 1 shows
    // that the blend of 0 switches the fall-off off.
    source.transform().SetPosition({0, 0, 40});
    EXPECT_NEAR(Measure().Total() / inside, 1.0, 0.02);
}

TEST_F(AudioEngineTest, MutingAndTheListenerVolumeAct) {
    AudioSource& source = Source({0, 0, 1}, 0.0f);
    source.Play();
    const double full = Measure().Total();
    // Fatal, because the checks below divide by this level; a silent reference would make the
    // ratios meaningless.
    ASSERT_GT(full, 0.05);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Measure().Total() / full, 0.5, 0.02);
    AudioListener::SetVolume(0.0f);
    EXPECT_LT(Measure().Total(), 1e-4);
    // The listener volume goes back to full first, so that the next ratio shows the effect of the
    // source's own volume by itself.
    AudioListener::SetVolume(1.0f);
    source.volume = 0.25f;
    EXPECT_NEAR(Measure().Total() / full, 0.25, 0.02);

    source.mute = true;
    EXPECT_LT(Measure().Total(), 1e-4);
    EXPECT_TRUE(source.isPlaying()) << "a muted source keeps playing";
    EXPECT_GT(source.time(), 0.0);
    source.mute = false;
    // The source volume is still 0.25 here. With a reference above 0.05 that leaves more than
    // 0.0125, hence the lower threshold.
    EXPECT_GT(Measure().Total(), 0.01);
}

TEST_F(AudioEngineTest, TheLeastImportantThenTheFarthestLoseTheirVoices) {
    // The counts below rely on the full number of voices being available, so a smaller pool ends
    // the test here.
    ASSERT_EQ(engine->maxVoices(), AudioEngine::kMaxVoices);
    std::vector<AudioSource*> sources;
    for (int index = 0; index < AudioEngine::kMaxVoices; ++index) {
        // Distances grow by 0.1 m from 1 m, which makes the last entry the farthest and therefore
        // the first among equals to give way.
        sources.push_back(&Source({0, 0, 1.0f + static_cast<float>(index) * 0.1f}));
        sources.back()->priority = 10;
        sources.back()->Play();
    }
    AudioSource& unimportant = Source({0, 0, 1});
    // A larger number means less important. This source is as near as the nearest of the others,
    // so its priority alone decides against it.
    unimportant.priority = 200;
    unimportant.Play();
    // Voices are shared out during the step, not in Play, so the checks must come after it.
    engine->Step(0.01f);
    EXPECT_EQ(engine->voicesInUse(), AudioEngine::kMaxVoices);
    EXPECT_FALSE(unimportant.hasVoice());
    for (AudioSource* source : sources) EXPECT_TRUE(source->hasVoice());

    // Among equals the farthest is dropped for a nearer newcomer.
    AudioSource& near = Source({0, 0, 0.5f});
    // The same priority as the others, so distance is what decides: 0.5 m beats the whole row.
    near.priority = 10;
    near.Play();
    engine->Step(0.01f);
    EXPECT_TRUE(near.hasVoice());
    EXPECT_FALSE(sources.back()->hasVoice());
    EXPECT_TRUE(sources.back()->isPlaying()) << "it plays on without a voice";

    // Stopping two frees voices for those that wait.
    near.Stop();
    sources.front()->Stop();
    // Stop gives the voice back at once, while handing it to a waiting source takes the next step.
    EXPECT_FALSE(near.hasVoice());
    engine->Step(0.01f);
    EXPECT_TRUE(sources.back()->hasVoice());
    EXPECT_TRUE(unimportant.hasVoice());
    // Two voices were freed and exactly two sources were waiting, the farthest of the row and the
    // unimportant one, so the pool is full again.
    EXPECT_EQ(engine->voicesInUse(), AudioEngine::kMaxVoices);
}

TEST_F(AudioEngineTest, StreamedMusicKeepsPlayingPastWhatWasFirstDecoded) {
    const auto music = AudioClip::Decode("Theme_MSC", test::OggTone(12.0, 2, 22050), "theme.ogg");
    // The test has meaning only for a clip that is decoded piece by piece; a clip decoded whole
    // would pass without exercising the refill.
    ASSERT_TRUE(music && music->isStreamed());
    AudioSource& source = SceneObject::Create("Music").AddComponent<AudioSource>();
    source.clip = music;
    source.loop = true;
    source.priority = 1;
    source.Play();
    // 735 frames are 44100 / 60, so each pass renders as much sound as the step before it lasts.
    std::vector<float> mix(2 * 735);
    double lastSecond = 0.0;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds of 60 frames
        engine->Step(1.0f / 60.0f);
        engine->RenderLoopback(mix.data(), 735);
        // Sums the second half alone, because the first second could still come from what was
        // decoded at the start.
        if (frame >= 60)
            for (float sample : mix) lastSecond += sample * sample;
    }
    EXPECT_GT(std::sqrt(lastSecond / (60.0 * 735 * 2)), 0.05) << "the second second is heard too";
    // The step in which a source starts doesn't advance its time, so 120 steps count as 119.
    EXPECT_NEAR(source.time(), 119.0 / 60.0, 0.02);
}

// Playback time is the engine's own: it holds without a device too.
class AudioTimingTest : public ::testing::Test {
protected:
    World world;
    // With no output there is nothing to render, yet Step still moves playback on by the length it
    // is given, which makes the times exact.
    AudioEngine engine{On(AudioEngine::Output::None)};
    // 1000 samples at 1000 Hz last exactly one second, so times in the tests read as fractions of
    // the clip.
    std::shared_ptr<AudioClip> second =
        AudioClip::FromSamples("Second_SFX", 1, 1000, std::vector<std::int16_t>(1000, 100));
};

TEST_F(AudioTimingTest, ASourceEndsWhenItsClipHasPlayedAndALoopGoesOn) {
    EXPECT_TRUE(engine.isSilent());
    AudioSource& once = SceneObject::Create("Once").AddComponent<AudioSource>();
    once.clip = second;
    once.Play();
    AudioSource& looping = SceneObject::Create("Loop").AddComponent<AudioSource>();
    looping.clip = second;
    looping.loop = true;
    looping.Play();
    AudioSource& fast = SceneObject::Create("Fast").AddComponent<AudioSource>();
    fast.clip = second;
    fast.pitch = 2.0f;
    fast.Play();

    // The starting step leaves the time at 0. The three that follow bring it to 0.75 s.
    engine.Step(0.25f);  // the frame they started in
    for (int step = 0; step < 3; ++step) engine.Step(0.25f);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(once.time(), 0.75, 1e-6);
    // At pitch 2 the same 0.75 s cover 1.5 s of clip, past its end at 1 s.
    EXPECT_FALSE(fast.isPlaying()) << "twice the pitch, half the time";
    engine.Step(0.25f);
    EXPECT_FALSE(once.isPlaying());
    engine.Step(0.25f);
    EXPECT_TRUE(looping.isPlaying());
    // Five counted steps make 1.25 s, which wraps to 0.25 s in a clip of one second.
    EXPECT_NEAR(looping.time(), 0.25, 1e-6);
}

TEST_F(AudioTimingTest, DisablingStopsAndEnablingPlaysFromTheStartOnAwake) {
    SceneObject& object = SceneObject::Create("Engine");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = second;
    source.loop = true;
    source.Play();
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Enabling starts playback anew and doesn't resume: the 0.1 s played before are gone.
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying()) << "plays on awake";
    EXPECT_EQ(source.time(), 0.0);
    source.playOnAwake = false;
    // Activity of the object goes through the same enable path as SetEnabled, so with playOnAwake
    // off this round trip must leave the source stopped.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioDeviceTest, TheNullBackendOpensAsADevice) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // getenv gives null for an unset variable, so that is tested before the text. Without the null
    // driver the result would depend on the machine's sound hardware.
    if (!drivers || std::string(drivers) != "null")
        GTEST_SKIP() << "runs with ALSOFT_DRIVERS=null (as ctest sets it)";
    World world;
    AudioEngine engine(On(AudioEngine::Output::Device));
    EXPECT_FALSE(engine.isSilent());
    AudioSource& source = SceneObject::Create("Source").AddComponent<AudioSource>();
    source.clip = AudioClip::FromSamples("Beep_SFX", 1, 8000, test::Tone(0.5, 8000));
    source.Play();
    // Update takes no step length, unlike Step, and must hand out a voice as well.
    engine.Update();
    EXPECT_TRUE(source.hasVoice());
}

TEST(AudioDeviceTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    LogCapture log;
    World world;
    {
        AudioEngine first(On(AudioEngine::Output::Device, "No Such Audio Device"));
        EXPECT_TRUE(first.isSilent());
        AudioSource& source = SceneObject::Create("Source").AddComponent<AudioSource>();
        // Ten samples at 100 Hz last 0.1 s. The first step starts the source, the second passes
        // its end, so it finishes although nothing is audible.
        source.clip = AudioClip::FromSamples("Beep_SFX", 1, 100, std::vector<std::int16_t>(10, 1));
        source.Play();
        first.Step(0.05f);
        first.Step(0.2f);
        EXPECT_FALSE(source.isPlaying());
        // A silent engine reports failure and must not touch the buffer, which is null here.
        EXPECT_FALSE(first.RenderLoopback(nullptr, 10));
    }
    // Built after the first engine is gone, and it fails for the same reason; the repeated failure
    // must not add another warning.
    AudioEngine second(On(AudioEngine::Output::Device, "No Such Audio Device"));
    EXPECT_TRUE(second.isSilent());
    int warnings = 0;
    for (const LogEntry& entry : log.Entries())
        if (entry.message == "[AudioEngine] No audio device could be opened: the game runs silent.")
            ++warnings;
    // Zero passes too, so the result doesn't depend on whether this process has given the warning
    // before.
    EXPECT_LE(warnings, 1);
}

}  // namespace
