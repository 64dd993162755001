/*
 * Builds WAV and Ogg Vorbis files in memory and checks what AudioClip::Decode makes of them:
 * 16-bit samples, a stream for long music, or no clip and an error that names the file. Good input
 * comes first, then files broken in chosen ways, and at last files damaged by a repeatable
 * pseudo-random sequence. Log messages are part of the contract here, so a LogCapture has to exist
 * before the call whose message is checked.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

using namespace platform;

TEST(AudioClipTest, WavFilesOfEachSampleWidthDecodeTo16Bits) {
    // Six interleaved values are three stereo frames, and they include both ends of the 16-bit
    // range.
    const std::vector<std::int16_t> stereo = {0, 1000, -1000, 32767, -32768, 256};
    const auto clip16 =
        AudioClip::Decode("Stereo_SFX", test::Wav(stereo, 2, 22050), "Audio/SFX/Stereo_SFX.wav");
    ASSERT_TRUE(clip16);
    EXPECT_EQ(clip16->name(), "Stereo_SFX");
    EXPECT_EQ(clip16->channels(), 2);
    EXPECT_EQ(clip16->sampleRate(), 22050);
    EXPECT_EQ(clip16->frames(), 3);
    EXPECT_EQ(clip16->samples(), stereo);
    EXPECT_FALSE(clip16->isStreamed());

    // 16384 is 64 * 256, so it passes through 8 bits without loss; a value such as 1000 would come
    // back rounded.
    const auto clip8 = AudioClip::Decode("Mono", test::Wav({0, 16384, -16384}, 1, 8000, 8), "mono.wav");
    ASSERT_TRUE(clip8);
    EXPECT_EQ(clip8->samples(), (std::vector<std::int16_t>{0, 16384, -16384}));

    // 24-bit integer and 32-bit float samples: half of full scale each.
    const auto clip24 =
        AudioClip::Decode("Deep", test::WavWith(1, 1, 48000, 24, {0x00, 0x00, 0x40}), "deep.wav");
    ASSERT_TRUE(clip24);
    // The bytes 00 00 40, lowest first, are 0x400000; dropping the low 8 bits leaves 0x4000 =
    // 16384.
    EXPECT_EQ(clip24->samples(), std::vector<std::int16_t>{16384});
    const float half = -0.5f;
    std::vector<std::uint8_t> floatData(4);
    std::memcpy(floatData.data(), &half, 4);
    // Format tag 3 marks float samples in a WAV file, where 1 marks integers, so the width of 32
    // bits alone does not decide how they are read.
    const auto clipFloat = AudioClip::Decode("Float", test::WavWith(3, 1, 48000, 32, floatData), "float.wav");
    ASSERT_TRUE(clipFloat);
    // Scaling by 32767 or by 32768 gives slightly different results, hence the tolerance of 1.
    EXPECT_NEAR(clipFloat->samples()[0], -16384, 1);
    EXPECT_NEAR(clipFloat->length(), 1.0 / 48000, 1e-9);
}

TEST(AudioClipTest, AFaultyFileIsRefusedWithItsNameAndNothingIsReadPastItsEnd) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // The data chunk follows straight after the WAVE mark, with no format chunk to say how it
    // should be read.
    std::vector<std::uint8_t> noFormat = {'R', 'I', 'F', 'F', 4,   0,   0, 0, 'W', 'A',
                                          'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0,   0};
    std::vector<std::uint8_t> truncatedFormat = test::WavWith(1, 1, 8000, 16, {});
    // The file header and the chunk header take 12 + 8 bytes, so 30 leaves only 10 of the 16 bytes
    // a plain format chunk needs.
    truncatedFormat.resize(30);
    // The last row shows that the leading bytes choose the decoder, not the extension: the name
    // ends in .wav, yet "OggS" brings the Ogg Vorbis message.
    const Case cases[] = {
        {{'M', 'Z', 0, 0}, "not a WAV file"},
        {{}, "not a WAV file"},
        {noFormat, "data before the format chunk"},
        {truncatedFormat, "broken format chunk"},
        {test::WavWith(2, 1, 8000, 4, {1, 2, 3, 4}), "unsupported sample format 2 with 4 bits"},
        {test::WavWith(1, 3, 8000, 16, {1, 2, 3, 4, 5, 6}), "3 channels"},
        {test::WavWith(1, 1, 0, 16, {1, 2}), "sample rate 0"},
        {{'O', 'g', 'g', 'S', 1, 2, 3}, "not a readable Ogg Vorbis file"},
    };
    for (const Case& testCase : cases) {
        // A fresh capture for each case keeps the message of one from satisfying the check of
        // another.
        LogCapture log;
        EXPECT_FALSE(AudioClip::Decode("Bad", testCase.bytes, "Audio/SFX/Bad_SFX.wav")) << testCase.message;
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 std::string("[AudioClip] Audio/SFX/Bad_SFX.wav: ") + testCase.message))
            << testCase.message;
    }
    // A data chunk that claims more than the file holds gives what is there.
    const auto clip =
        AudioClip::Decode("Short", test::WavWith(1, 1, 8000, 16, {1, 0, 2, 0, 3}, 1000000), "short.wav");
    ASSERT_TRUE(clip);
    // The header claims 1000000 bytes but five are there: 1 0 and 2 0 become the samples 1 and 2,
    // and the odd fifth byte is dropped.
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{1, 2}));
}

TEST(AudioClipTest, OggVorbisDecodesWholeWhenShortAndStreamsWhenLong) {
    const auto effect = AudioClip::Decode("Blip_SFX", test::OggTone(1.0, 1, 22050), "blip.ogg");
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->isStreamed());
    EXPECT_EQ(effect->channels(), 1);
    EXPECT_EQ(effect->sampleRate(), 22050);
    EXPECT_NEAR(effect->length(), 1.0, 0.01);
    // With one channel the number of samples equals the number of frames; with two it would be
    // double.
    EXPECT_EQ(static_cast<std::int64_t>(effect->samples().size()), effect->frames());
    std::int16_t peak = 0;
    for (std::int16_t sample : effect->samples())
        peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(sample)));
    EXPECT_NEAR(peak, 16384, 1500) << "the half-scale tone survives the round trip";

    const auto music = AudioClip::Decode("Theme_MSC", test::OggTone(12.0, 2, 22050), "theme.ogg");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isStreamed());
    // A streamed clip keeps no decoded samples, so code that reads samples() has to ask
    // isStreamed() first. Its length is known all the same.
    EXPECT_TRUE(music->samples().empty());
    EXPECT_EQ(music->channels(), 2);
    EXPECT_NEAR(music->length(), 12.0, 0.01);
}

// A file that cannot be opened gives an empty result and an error with its path, so callers have
// to test what they get.
TEST(AudioClipTest, AMissingFileIsALoggedGap) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::LoadFile("/nonexistent/Select_SFX.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioClip] /nonexistent/Select_SFX.wav: cannot be read"));
}

// Damaged Ogg files (cut anywhere, or with bytes of their headers and packets changed) are refused
// with the file's name or decode to what can be read; none may crash, read wildly or allocate
// what the file claims without holding it.
TEST(AudioClipTest, ADamagedOggClipIsRefusedOrReadAsFarAsItGoes) {
    const std::vector<std::uint8_t> whole = test::OggTone(0.5, 2, 22050);
    // The fixed start value makes every run damage the same bytes, so a failing round number can
    // be reproduced. The unsigned arithmetic wraps round by definition.
    std::uint32_t seed = 7;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = whole;
        if (round % 3 == 0) {
            // Keeps at least the first four bytes, as the changes below do too, so that every
            // round still reaches the Ogg decoder instead of failing as an unknown format.
            bytes.resize(4 + next() % (whole.size() - 4));  // cut
        } else {
            // The headers take the first few hundred bytes: damage there mostly, elsewhere too.
            const std::size_t span = round % 3 == 1 ? std::min<std::size_t>(bytes.size(), 400) : bytes.size();
            // One to five bytes are changed, depending on the round.
            for (int change = 0; change < 1 + round % 5; ++change)
                bytes[4 + next() % (span - 4)] = static_cast<std::uint8_t>(next() >> 24);
        }
        LogCapture log;
        const auto clip = AudioClip::Decode("Cut_SFX", std::move(bytes), "Audio/SFX/Cut_SFX.ogg");
        if (!clip) {
            ++refused;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioClip] Audio/SFX/Cut_SFX.ogg: ")) << round;
            continue;
        }
        // The whole tone lasts half a second, but damaged data may claim far more; the bound holds
        // for every clip that is accepted.
        EXPECT_LE(clip->length(), AudioClip::kStreamSeconds + 1.0) << round;
        if (!clip->isStreamed()) {
            // Frames and samples must still agree after damage, or code that walks the clip by
            // frames would run past the buffer.
            EXPECT_EQ(static_cast<std::int64_t>(clip->samples().size()), clip->frames() * clip->channels());
        }
    }
    // Without a single refusal the error branch above would never have been tried.
    EXPECT_GT(refused, 0);
}
