/*
 * Checks the geometry that images and texts build, without drawing it. The tests set fields on a
 * component in a small interface world, call BuildMesh and then read the areas, positions, texture
 * coordinates, colours or vertex counts of the result. Text also depends on its font: some tests
 * feed it missing or damaged font files and look for the error in the captured log. The last test
 * has two texts share one font, and so one glyph atlas, where the order of building meshes and
 * starting frames decides which glyphs find room.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

using namespace platform;
using test::Placement;
using test::UiWorld;

namespace {

// Tells on which side of the rectangle a filled part lies. Weighting by area makes the result
// independent of how the shape is split into triangles; a mesh without area gives (0, 0) instead
// of a division by zero.
Vector2 Centroid(const UiMesh& aMesh) {
    // Area-weighted centre of the triangles.
    float area = 0.0f;
    Vector2 sum;
    // Written as i + 2 < size because size - 2 would wrap around on an empty mesh.
    for (std::size_t i = 0; i + 2 < aMesh.indices.size(); i += 3) {
        const Vector2 a = aMesh.vertices[aMesh.indices[i]].position;
        const Vector2 b = aMesh.vertices[aMesh.indices[i + 1]].position;
        const Vector2 c = aMesh.vertices[aMesh.indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes the winding order
        // irrelevant.
        const float part = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        sum = sum + (a + b + c) / 3.0f * part;
        area += part;
    }
    return area > 0 ? sum / area : Vector2{};
}

}  // namespace

TEST(ImageFill, AmountsAndMethods) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;      // share of the rectangle
        // Zero skips the check, for fills that are whole or empty and so have no side.
        int centreSide;  // sign of the filled part's centre: x for horizontal/radial, y for vertical
    };
    using M = Image::FillMethod;
    // Clockwise from the bottom moves to the left first, hence the sign -1. The radial eighth
    // shows that the sweep is not a true angle: on 200x100 it must end exactly in the corner, a
    // triangle of 100 * 50 / 2 = 2500, one eighth of 20000. A true 45 degrees would cover just
    // 1250.
    const Case cases[] = {
        {"horizontal quarter from the left", M::Horizontal, Image::kOriginLeft, true, 0.25f, 0.25f, -1},
        {"horizontal quarter from the right", M::Horizontal, Image::kOriginRight, true, 0.25f, 0.25f, 1},
        {"vertical half from the bottom", M::Vertical, Image::kOriginBottom, true, 0.5f, 0.5f, -1},
        {"vertical 0.3 from the top", M::Vertical, Image::kOriginTop, true, 0.3f, 0.3f, 1},
        {"radial half clockwise from the bottom", M::Radial360, Image::kOrigin360Bottom, true, 0.5f, 0.5f,
         -1},
        {"radial half counter-clockwise from the bottom", M::Radial360, Image::kOrigin360Bottom, false, 0.5f,
         0.5f, 1},
        {"radial eighth reaches the corner", M::Radial360, Image::kOrigin360Bottom, true, 0.125f, 0.125f, -1},
        {"radial three quarters from the top", M::Radial360, Image::kOrigin360Top, true, 0.75f, 0.75f, 1},
        {"radial full", M::Radial360, Image::kOrigin360Bottom, true, 1.0f, 1.0f, 0},
        {"radial empty", M::Radial360, Image::kOrigin360Bottom, true, 0.0f, 0.0f, 0},
        {"above one is clamped", M::Horizontal, Image::kOriginLeft, true, 3.0f, 1.0f, 0},
        {"below zero is clamped", M::Vertical, Image::kOriginBottom, true, -1.0f, 0.0f, 0},
    };
    UiWorld ui;
    // With the pivot in the middle, mesh positions run from -100 to 100 and from -50 to 50, so the
    // sign of the centre names the side.
    Image& image = ui.ImageAt("Countdown", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    image.type = Image::Type::Filled;
    for (const Case& fill : cases) {
        image.fillMethod = fill.method;
        image.fillOrigin = fill.origin;
        image.fillClockwise = fill.clockwise;
        image.SetFillAmount(fill.amount);
        UiMesh mesh;
        image.BuildMesh(mesh);
        EXPECT_NEAR(mesh.Area(), fill.area * 200 * 100, 0.5f) << fill.name;
        if (fill.centreSide == 0) continue;
        const Vector2 centre = Centroid(mesh);
        const float side = fill.method == M::Vertical ? centre.y : centre.x;
        // Multiplying by the expected sign makes one comparison serve both sides. The quarter from
        // the left has its centre at x = -87.5, which gives 87.5.
        EXPECT_GT(side * static_cast<float>(fill.centreSide), 1.0f) << fill.name;
    }

    // The texture coordinates follow the part shown: a quarter from the left samples the
    // left quarter of the sprite.
    auto texture = std::make_shared<PixelTexture>(64, 32);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    // The sprite is the right half of the texture, u from 0.5 to 1. This tells coordinates within
    // the sprite from coordinates within the whole texture: a quarter ends at 0.5 + 0.25 * 0.5 =
    // 0.625.
    sprite->rect = {32, 0, 32, 32};
    image.SetSprite(sprite);
    image.fillMethod = M::Horizontal;
    image.fillOrigin = Image::kOriginLeft;
    image.SetFillAmount(0.25f);
    UiMesh mesh;
    image.BuildMesh(mesh);
    float maxU = 0;
    for (const UiVertex& vertex : mesh.vertices) maxU = std::max(maxU, vertex.uv.x);
    EXPECT_NEAR(maxU, 0.5f + 0.125f, 1e-5f);

    // The native size is that of the sprite's rect, not of the 64x32 texture.
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().size(), (Vector2{32, 32}));
}

TEST(TextLayout, WrapsAlignsAndDecodesUtf8) {
    UiWorld ui;
    Text& text = ui.Element("Description", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                     .AddComponent<Text>();
    // No font has been assigned yet, so this checks the one a new Text starts with.
    ASSERT_TRUE(text.font) << "DejaVuSans is installed with fonts-dejavu-core";
    text.fontSize = 20;
    text.SetText("Destroy every tank before the bridge falls");
    ui.Frame();
    const auto lines = text.Lines();
    ASSERT_GT(lines.size(), 1u);
    for (const auto& line : lines) {
        EXPECT_FALSE(line.empty());
        // The space at which a line breaks must not reappear at the start of the next one.
        EXPECT_NE(line.front(), U' ');
    }
    // The preferred width is that of the text before wrapping, so it exceeds the 200 units of the
    // rectangle.
    EXPECT_GT(text.preferredWidth(), 200.0f);

    // "\r\n" counts as one break and the empty line between two "\n" counts as a line, which makes
    // four.
    text.SetText("Line one\r\nLine two\n\nLine four");
    EXPECT_EQ(text.Lines().size(), 4u);
    text.horizontalOverflow = Text::Overflow::Overflow;
    text.SetText("Averyveryverylongwordthatdoesnotfit");
    EXPECT_EQ(text.Lines().size(), 1u);
    // The text stays the same, so the new line count must come from the changed mode alone.
    text.horizontalOverflow = Text::Overflow::Wrap;
    EXPECT_GT(text.Lines().size(), 1u) << "a word wider than the rectangle breaks inside";

    // Centred text sits around the middle of its rectangle, right-aligned text at the right edge.
    text.SetText("GO");
    text.alignment = Text::Anchor::MiddleCenter;
    UiMesh mesh;
    text.BuildMesh(mesh);
    // The bounds start out inverted, so the first vertex replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const UiVertex& vertex : mesh.vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        bottom = std::min(bottom, vertex.position.y);
        top = std::max(top, vertex.position.y);
    }
    EXPECT_NEAR((left + right) * 0.5f, 0.0f, 2.0f);
    EXPECT_NEAR((bottom + top) * 0.5f, 0.0f, 4.0f);
    text.alignment = Text::Anchor::LowerRight;
    text.BuildMesh(mesh);
    right = -1e9f;
    for (const UiVertex& vertex : mesh.vertices) right = std::max(right, vertex.position.x);
    // The rectangle is 200 wide around its pivot, so its right edge is at 100.
    EXPECT_NEAR(right, 100.0f, 3.0f);

    // Two bytes and three bytes become one character each: C3 9C carries the bits 00011 and
    // 011100, together DC.
    EXPECT_EQ(DecodeUtf8("\xC3\x9C \xE2\x82\xAC"), U"\u00DC \u20AC");
    // A byte that can start no sequence and a sequence cut off by the end each give one
    // replacement character, and the letters around them survive. The literal is split because the
    // escape would otherwise take the "b" as another hex digit.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b\xC3"),
              U"a\uFFFDb\uFFFD");
    // These two bytes would spell "/" in a longer form than needed; each is replaced by itself.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "an overlong form is refused";
    EXPECT_TRUE(text.font->HasGlyph(U'\u00DC'));
    EXPECT_TRUE(text.font->HasGlyph(U'\u20AC'));
}

TEST(TextLayout, OutlineAndShadowDrawCopiesBehind) {
    UiWorld ui;
    Text& text = ui.Element("Header", {}).AddComponent<Text>();
    text.SetText("Hit");
    UiMesh plain;
    text.BuildMesh(plain);
    ASSERT_FALSE(plain.empty());

    Outline& outline = text.sceneObject().AddComponent<Outline>();
    outline.effectColor = {0, 0, 0, 1};
    outline.effectDistance = {2, 2};
    UiMesh outlined;
    text.BuildMesh(outlined);
    // Four copies plus the text itself.
    EXPECT_EQ(outlined.vertices.size(), plain.vertices.size() * 5);
    // The copies come first (drawn behind), the text itself last, in its own colour.
    EXPECT_EQ(outlined.vertices.front().color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(outlined.vertices.back().color, Color::White());
    EXPECT_NEAR(outlined.vertices.front().position.x - plain.vertices.front().position.x, 2.0f, 1e-4f);

    // A transparent outline colour ("transparent white") stays invisible.
    outline.effectColor = {1, 1, 1, 0};
    // The mesh is reused, so the check on its first vertex also relies on BuildMesh dropping the
    // earlier contents. The copies are still built, with alpha 0.
    text.BuildMesh(outlined);
    EXPECT_EQ(outlined.vertices.front().color.a, 0.0f);

    // With the outline off, the doubled count below comes from the shadow's single copy.
    outline.SetEnabled(false);
    text.sceneObject().AddComponent<Shadow>();
    UiMesh shadowed;
    text.BuildMesh(shadowed);
    EXPECT_EQ(shadowed.vertices.size(), plain.vertices.size() * 2);
}

TEST(TextLayout, MissingFontFileIsAnErrorNamingIt) {
    LogCapture log;
    // Failure is reported as a null font plus a log entry, so callers have to check the result.
    EXPECT_EQ(Font::Load("/nonexistent/Font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/Font.ttf"));
}

// A cut or damaged font file is refused with its name, or read as far as it is sound: drawing a
// text with it never reads outside the file.
TEST(TextLayout, ADamagedFontIsRefusedWithItsNameOrDrawsWhatItCan) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    const std::vector<unsigned char> whole((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    // Also guards the loop: with the font missing, the remainder by whole.size() would divide by
    // zero.
    ASSERT_GT(whole.size(), 100000u);
    // A fixed seed gives the same damage on every run, so the round number in a failure message is
    // enough to repeat it.
    std::uint32_t seed = 11;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<unsigned char> bytes = whole;
        if (round < 8) {
            // Lengths run from 12 bytes in round 0 to 691 in round 7.
            bytes.resize(static_cast<std::size_t>(round) * 97 + 12);  // cut inside the table directory
        } else if (round % 2 == 0) {
            bytes.resize(next() % whole.size());  // cut anywhere
        } else {
            // Overwrites up to 16 bytes near the start of the file while its length stays right,
            // so a length check alone would not notice.
            for (int change = 0; change < 16; ++change)  // damaged tables
                bytes[next() % 4096] = static_cast<unsigned char>(next() >> 24);
        }
        // A new capture each round, made before decoding, so an error from an earlier round cannot
        // satisfy the check.
        LogCapture log;
        const auto font = Font::Decode(std::move(bytes), "Cut", "Fonts/Cut.ttf");
        if (!font) {
            ++refused;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "[Font] Fonts/Cut.ttf: ")) << round;
            continue;
        }
        // The font was accepted, so it has to get through layout and mesh building. Nothing is
        // compared, as the glyphs may legitimately be wrong or absent.
        UiWorld ui;
        Text& text = ui.Element("Label", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 80}}).AddComponent<Text>();
        text.font = font;
        text.fontSize = 24;
        text.SetText("Tolvek AVAWAY fi \xC3\xA9t\xC3\xA9 0123");
        UiMesh mesh;
        text.BuildMesh(mesh);
        (void)text.preferredWidth();
    }
    // A lower bound, because later rounds may be refused as well.
    EXPECT_GE(refused, 8) << "every font cut inside its table directory is refused";
}

TEST(TextLayout, AFullGlyphAtlasStartsOverAtTheNextFrame) {
    UiWorld ui;
    // Glyphs this large fill the font's atlas after a few dozen characters.
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    Text& first = ui.Element("First", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100000, 400}}).AddComponent<Text>();
    Text& second =
        ui.Element("Second", {{0, 0}, {0, 0}, {0, 0}, {0, 400}, {100000, 400}}).AddComponent<Text>();
    // Sharing one font means sharing its atlas: glyphs of the first text take room from the
    // second.
    for (Text* text : {&first, &second}) {
        text->font = font;
        text->fontSize = 220;
        text->horizontalOverflow = Text::Overflow::Overflow;
    }
    first.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    second.SetText("abcdefghijklmnopqrstuvwxyz0123456789");
    // A glyph is a quad of four vertices, and one that found no room adds none. The strings have
    // no spaces, so a complete text gives one quad per character: 26 and 36.
    auto quads = [](Text& aText) {
        UiMesh mesh;
        aText.BuildMesh(mesh);
        return mesh.vertices.size() / 4;
    };
    font->BeginFrame();
    EXPECT_EQ(quads(first), 26u);
    const std::size_t crowded = quads(second);
    EXPECT_LT(crowded, 36u) << "the atlas ran full: the rest draws blank this frame";
    // Taken after the atlas ran full, so a higher value later can only come from the new frame.
    const std::uint32_t revision = font->atlas().revision();
    font->BeginFrame();
    EXPECT_GT(font->atlas().revision(), revision) << "cleared for the new frame";
    // Just the second text is built in this frame; its 36 glyphs fit once those of the first are
    // gone.
    EXPECT_EQ(quads(second), 36u);
}
