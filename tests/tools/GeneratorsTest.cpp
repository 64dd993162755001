// The content generators: the rasterizer's coverage, the packer, the synthesizer's loops and
// determinism, the Vorbis round trip, the sound sheet's checks and the errors source mistakes get.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AudioFile.h"
#include "MusicScore.h"
#include "Raster.h"
#include "SoundRecipes.h"
#include "SoundSheet.h"
#include "SourceDocument.h"
#include "SpriteSheet.h"
#include "Synth.h"
#include "support/TempDir.h"

namespace {

using namespace tools;

// Sums alpha over the pixels. With opaque paint a half-covered pixel adds 0.5, so the sum is the
// painted area in pixels.
double CoveredArea(const Canvas& aCanvas) {
    double area = 0.0;
    for (int y = 0; y < aCanvas.height(); ++y)
        for (int x = 0; x < aCanvas.width(); ++x) area += aCanvas.At(x, y).a;
    return area;
}

TEST(RasterTest, FillsExactlyTheAreaOfAShapeAndLeavesHolesOpen) {
    Canvas rect(32, 32);
    // The rectangle spans 4.5 to 14.5 across and 6.25 to 13.75 down, so all four edges cut through
    // pixels. Its area is 10 x 7.5 = 75.
    rect.Fill({RoundedRect(4.5, 6.25, 10.0, 7.5, 0.0)}, Rgba{1, 1, 1, 1});
    EXPECT_NEAR(CoveredArea(rect), 75.0, 0.5);
    EXPECT_FLOAT_EQ(rect.At(8, 9).a, 1.0f);
    EXPECT_FLOAT_EQ(rect.At(20, 20).a, 0.0f);
    EXPECT_NEAR(rect.At(4, 9).a, 0.5f, 0.01f);  // the half-covered column at the left edge

    Canvas ring(64, 64);
    // The inner ellipse runs the other way round, which is what leaves the hole. Pixel (32, 17)
    // lies about 15 from the centre, between the radii 10 and 20, so it must be fully painted.
    ring.Fill({Ellipse(32, 32, 20, 20), Reversed(Ellipse(32, 32, 10, 10))}, Rgba{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(ring.At(32, 32).a, 0.0f);
    EXPECT_FLOAT_EQ(ring.At(32, 17).a, 1.0f);
    EXPECT_NEAR(CoveredArea(ring), 3.14159 * (400 - 100), 10.0);

    // Overlapping parts of one union count once.
    Canvas both(32, 32);
    // Two squares of 20 by 20 share a corner of 10 by 10: 400 + 400 - 100 = 700. Counting the
    // overlap twice would give 800.
    both.Fill({RoundedRect(0, 0, 20, 20, 0), RoundedRect(10, 10, 20, 20, 0)}, Rgba{1, 1, 1, 1});
    EXPECT_NEAR(CoveredArea(both), 700.0, 0.5);
}

TEST(RasterTest, PackedSpritesStayApartAndInsideTheImage) {
    std::vector<PlacedSprite> sizes;
    // The remainders spread the sizes without a random source: widths stay within 16 to 115 and
    // heights within 16 to 105. Sprite 1, for example, is 53 by 69.
    for (int i = 0; i < 40; ++i)
        sizes.push_back({"S" + std::to_string(i), 0, 0, 16 + (i * 37) % 100, 16 + (i * 53) % 90});
    const PackResult packed = Pack(sizes, 2);
    // n & (n - 1) clears the lowest set bit, so zero means a power of two: 256 & 255 is 0, while
    // 300 & 299 is 296.
    EXPECT_EQ(packed.width & (packed.width - 1), 0);
    EXPECT_EQ(packed.height & (packed.height - 1), 0);
    for (std::size_t i = 0; i < packed.placed.size(); ++i) {
        const PlacedSprite& a = packed.placed[i];
        // The result must keep the order of the input, whatever order the packer places the
        // sprites in.
        EXPECT_EQ(a.name, sizes[i].name);
        EXPECT_LE(a.x + a.width, packed.width);
        EXPECT_LE(a.y + a.height, packed.height);
        for (std::size_t j = i + 1; j < packed.placed.size(); ++j) {
            const PlacedSprite& b = packed.placed[j];
            // Two rectangles are apart when one ends before the other begins on at least one axis.
            // Touching edges pass, so this does not measure a gap.
            EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                        b.y + b.height <= a.y)
                << a.name << " overlaps " << b.name;
        }
    }
}

TEST(SpriteSheetTest, AMistakeInASourceNamesTheDocumentAndThePlace) {
    test::TempDir dir;
    const auto palette = dir.Write("palette.json", R"({"colors": {"red": "#ff0000"}})");
    const auto symbols = dir.Write(
        "symbols.json", R"({"symbols": {"Dot": {"shapes": [{"circle": [5, 5, 4], "color": "red"}]}}})");
    // One builder serves all the cases and then the good sheet at the end, so a rejected source
    // must leave it usable.
    const SpriteSheetBuilder builder(palette, symbols, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // Each sprite list holds one mistake, and message is a part of the expected error. The first
    // case also checks that the document's name comes before the place.
    const struct {
        const char* sprites;
        const char* message;
    } cases[] = {
        {R"([{"name": "A", "shapes": [{"rekt": [0, 0, 4, 4]}]}])",
         "T.json: /sprites/0/shapes/0/rekt: unknown key"},
        {R"([{"name": "A", "shapes": [{"circle": [1, 1, 1], "color": "pink"}]}])",
         "/sprites/0/shapes/0/color: \"pink\" is not a colour of the palette"},
        {R"([{"name": "A", "shapes": [{"use": "Dott"}]}])", "/sprites/0/shapes/0/use: no symbol \"Dott\""},
        {R"([{"name": "A", "shapes": []}, {"name": "A", "shapes": []}])",
         "/sprites/1/name: \"A\" is named twice"},
        {R"([{"name": "A", "shapes": [{"polygon": [[0, 0], [1, 1]]}]}])",
         "a polygon needs at least 3 points"},
    };
    for (const auto& c : cases) {
        try {
            const std::string sheet =
                R"({"sheet": "Sprites/T", "cell": [8, 8], "sprites": )" + std::string(c.sprites) + "}";
            builder.Build(SourceDocument::Parse(dir.Path().string() + "/T.json", sheet));
            // Reached only if Build did not throw. Without it a wrongly accepted source would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.sprites;
        } catch (const SourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The good sheet proves that the palette and the symbol are sound, so the failures above come
    // from the mistakes. Only the x of the rectangle is pinned, to 2.
    const char* dot = R"({"sheet": "Sprites/T", "cell": [10, 10],
        "sprites": [{"name": "A", "shapes": [{"use": "Dot"}]}]})";
    const BuiltSheet sheet = builder.Build(SourceDocument::Parse("T.json", dot));
    ASSERT_EQ(sheet.sprites.size(), 1u);
    EXPECT_NE(SpriteSheetBuilder::IndexJson(sheet).find(R"({"name": "A", "rect": [2, )"), std::string::npos);
}

// Takes the whole document as a single recipe, under a fixed name, so the tests need not wrap it
// in a list of sounds.
SoundRecipe Recipe(const std::string& aJson) {
    return ReadRecipe("Test/Sound", SourceDocument::Parse("test.json", aJson).Root());
}

TEST(SynthTest, RendersTheSameSamplesForTheSameSeedAndPeaksWhereAsked) {
    const SoundRecipe recipe = Recipe(R"({"length": 0.5, "peak": -6.0, "layers": [
        {"wave": "noise", "env": {"attack": 0.001, "decay": 0.1},
         "filter": {"type": "lowpass", "cutoff": [5000, 500]}},
        {"wave": "sine", "freq": [200, 50], "env": {"attack": 0.001, "decay": 0.1}}]})");
    // The samples are compared exactly, without a tolerance, because the same seed has to give the
    // same floats. Another seed has to change at least one sample.
    const std::vector<float> first = RenderSound(recipe, 42);
    EXPECT_EQ(first, RenderSound(recipe, 42));
    EXPECT_NE(first, RenderSound(recipe, 43));
    // Half a second at 44100 samples a second is 22050.
    ASSERT_EQ(first.size(), 22050u);
    float peak = 0.0f;
    for (const float s : first) peak = std::max(peak, std::abs(s));
    // The peak is measured on the absolute samples and turned into decibels; -6 dB is a linear
    // peak of about 0.501.
    EXPECT_NEAR(GainToDb(peak), -6.0, 0.01);
    EXPECT_EQ(first.back(), 0.0f);  // one-shots fade out at the end: no click
}

TEST(SynthTest, ALoopEndsWhereItStarts) {
    // Neither rate fits the length by itself: in half a second 97.3 Hz makes 48.65 cycles and 7.3
    // Hz makes 3.65. Filters and an echo add state that also has to carry over the seam.
    const SoundRecipe recipe = Recipe(R"({"length": 0.5, "loop": true, "layers": [
        {"wave": "saw", "freq": 97.3, "detune": [-9, 9],
         "filter": {"type": "lowpass", "cutoff": 600, "q": 2.0},
         "am": {"rate": 7.3, "depth": 0.8, "pulse": true}},
        {"wave": "noise", "filter": {"type": "bandpass", "cutoff": 900}}],
        "echo": {"delay": 0.07, "feedback": 0.4, "mix": 0.3}})");
    const std::vector<float> loop = RenderSound(recipe, 7);
    ASSERT_EQ(loop.size(), 22050u);
    // Played twice in a row, the seam is no rougher than the sound itself.
    float largest = 0.0f;
    // The largest step between neighbouring samples sets the limit, so the check adapts to how
    // rough the sound is. The seam is the step from the last sample back to the first.
    for (std::size_t i = 1; i < loop.size(); ++i)
        largest = std::max(largest, std::abs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::abs(loop.front() - loop.back()), largest);
}

TEST(SynthTest, NotesSoundAtTheirPitch) {
    const SoundRecipe recipe =
        Recipe(R"({"length": 1.0, "layers": [{"wave": "sine", "notes": "A4 0 0.9"}]})");
    const std::vector<float> tone = RenderSound(recipe, 1);
    int crossings = 0;
    // Counts sign changes over half a second, starting 0.1 s in, so the window lies inside the 0.9
    // s note. A sine crosses zero twice per cycle: 440 crossings / 2 / 0.5 s = 440 Hz, and one
    // crossing more or less moves the result by 1 Hz.
    for (std::size_t i = 4410; i < 4410 + 22050; ++i) crossings += (tone[i - 1] < 0.0f) != (tone[i] < 0.0f);
    EXPECT_NEAR(crossings / 2.0 / 0.5, 440.0, 3.0);
}

TEST(SynthTest, AMistakeInARecipeNamesItsPlace) {
    // These documents map names to sounds, so a place starts with the sound's name. The last case
    // has a valid recipe under a name that would climb out of the folder.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"Weapons/X": {"length": 1.0, "layers": [{"wave": "sin"}]}})",
         "/Weapons/X/layers/0/wave: unknown wave \"sin\""},
        {R"({"Weapons/X": {"length": 1.0, "layers": [{"wave": "sine", "notes": "H4 0 1"}]}})",
         "\"H4\" is not a note"},
        {R"({"Weapons/X": {"length": 1.0, "layers": [{"wave": "sine", "filter": {"type": "lopass"}}]}})",
         "unknown filter"},
        {R"({"Weapons/X": {"layers": [{"wave": "sine"}]}})", "/Weapons/X: a sound needs a \"length\""},
        {R"({"Weapons/X": {"length": 1.0, "peak": 3.0, "layers": [{"wave": "sine"}]}})",
         "/Weapons/X/peak: 3 is outside"},
        {R"({"../X": {"length": 1.0, "layers": [{"wave": "sine"}]}})",
         "a sound is named by a path below Audio/SFX"},
    };
    for (const auto& c : cases) {
        try {
            ReadEffectRecipes(SourceDocument::Parse("effects.json", c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SourceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(MusicTest, AScoreLoopsToItsLengthAndRejectsAPatternOfTheWrongLength) {
    // The pattern's 16 steps cover one of the two bars, so a pattern may be shorter than the
    // score. The last note lasts to the end of the bar and has a release of 0.5 s, yet the track
    // must stay exactly 4 seconds long.
    const char* score = R"({"name": "T", "tempo": 120, "bars": 2, "chords": ["Am", "F"],
        "instruments": {"bass": {"layers": [{"wave": "saw", "env": {"attack": 0.01, "release": 0.5}}]}},
        "parts": [{"instrument": "bass", "chordSteps": "1---5---8---5---", "octave": 2}]})";
    const StereoTrack track = RenderScore(SourceDocument::Parse("score.json", score));
    EXPECT_EQ(track.left.size(), 4u * 44100u);  // two bars of 4 beats at 120 beats a minute
    EXPECT_EQ(track.right.size(), track.left.size());
    std::string wrong = score;
    // Drops one dash from the pattern. The searched text must match the score above exactly, or
    // replace throws.
    wrong.replace(wrong.find("1---5---8---5---"), 16, "1---5---8---5--");
    try {
        RenderScore(SourceDocument::Parse("score.json", wrong));
        ADD_FAILURE() << "accepted a pattern of 15 steps";
    } catch (const SourceError& error) {
        EXPECT_NE(std::string(error.what()).find("/parts/0/chordSteps: a pattern has 16 steps per bar"),
                  std::string::npos)
            << error.what();
    }
}

TEST(AudioFileTest, WavAndVorbisReadBackWhatWasWritten) {
    std::vector<float> left(44100), right(44100);
    for (std::size_t i = 0; i < left.size(); ++i) {
        // One second of 440 Hz at half of full scale, with the right channel the mirror image of
        // the left.
        left[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265 * 440.0 * i / 44100.0));
        right[i] = -left[i];
    }
    const DecodedAudio wav = DecodeWav(EncodeWav(left, 44100));
    ASSERT_EQ(wav.error, "");
    EXPECT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.samples.size(), left.size());
    // Samples are scaled by 32767 and rounded to the nearest integer, not cut off.
    EXPECT_EQ(wav.samples[100], static_cast<std::int16_t>(std::lround(left[100] * 32767.0f)));

    const std::vector<unsigned char> ogg = EncodeOggVorbis(left, right, 44100, 0.4f);
    EXPECT_EQ(ogg, EncodeOggVorbis(left, right, 44100, 0.4f));  // the same samples give the same file
    const DecodedAudio vorbis = DecodeOggVorbis(ogg);
    ASSERT_EQ(vorbis.error, "");
    EXPECT_EQ(vorbis.channels, 2);
    // Stereo samples are interleaved, so there are two for each frame.
    EXPECT_EQ(vorbis.samples.size(), 2 * left.size());
    const ClipReport report = AnalyseClip("Audio/Music/T_MSC", vorbis);
    // Vorbis is lossy, so the peak is compared within 0.5 dB (0.5 is about -6 dB) and not sample
    // by sample.
    EXPECT_NEAR(report.peakDb, GainToDb(0.5), 0.5);
    EXPECT_EQ(report.problem, "");

    // A file cut off after its first four bytes and one of junk must be reported through error,
    // not by an exception.
    EXPECT_NE(DecodeWav({'R', 'I', 'F', 'F'}).error, "");
    EXPECT_NE(DecodeOggVorbis({1, 2, 3}).error, "");
}

TEST(SoundSheetTest, FlagsSilentAndClippedClips) {
    DecodedAudio audio;
    audio.channels = 1;
    audio.rate = 44100;
    audio.samples.assign(4410, 0);
    for (std::size_t i = 0; i < audio.samples.size(); i += 2) audio.samples[i] = 100;  // -50 dBFS
    EXPECT_EQ(AnalyseClip("a", audio).problem, "is silent");
    // One sample in seven at 9000 peaks near -11 dBFS: loud enough not to be silent and well short
    // of clipping.
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = static_cast<std::int16_t>(i % 7 == 0 ? 9000 : 0);
    EXPECT_EQ(AnalyseClip("a", audio).problem, "");
    // Two neighbouring samples at the 16-bit maximum are enough to be called clipped.
    audio.samples[10] = 32767;
    audio.samples[11] = 32767;
    EXPECT_EQ(AnalyseClip("a", audio).problem, "is clipped");
    audio.samples.clear();
    EXPECT_EQ(AnalyseClip("a", audio).problem, "holds no samples");
    // The clip is still the empty one, so a clip with a problem gets its row too. The name is
    // split: the folder becomes the heading and the last part the row.
    const std::string sheet = SoundSheetMarkdown({AnalyseClip("Audio/SFX/Weapons/X_SFX", audio)});
    EXPECT_NE(sheet.find("## Audio/SFX/Weapons"), std::string::npos);
    EXPECT_NE(sheet.find("| X_SFX |"), std::string::npos);
}

}  // namespace
