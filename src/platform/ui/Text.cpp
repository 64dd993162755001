/*
 * Turns a UTF-8 string into textured quads. ScreenMetrics picks the glyph size for the canvas
 * scale, Layout cuts the text into lines, Advance measures them and PopulateMesh places the
 * glyphs; the preferred sizes reuse the same steps, so measuring and drawing agree. Font measures
 * are in glyph pixels and become canvas units through Metrics::unit. PopulateMesh keeps its last
 * mesh in pBuilt with the inputs it came from, and reuses it while they are equal.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Text::SetFontName(const std::string& aName) {
    if (std::shared_ptr<Font> named = Font::Named(aName)) font = std::move(named);
}

// Rounds the scaled font size to whole pixels, at least 1; unit then undoes both scale and
// rounding. Size 14 at scale 1.5 gives 21 pixels and a unit of 14 / 21, about 0.667. Without a
// canvas the scale is 1.
Text::Metrics Text::ScreenMetrics() const {
    const Canvas* owner = canvas();
    const float scale = owner ? owner->scaleFactor() : 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    return {pixelSize, fontSize / static_cast<float>(pixelSize)};
}

// Needs a font: callers reach it only with lines from Layout, which returns none without one. A
// smaller aEnd leaves trailing characters out of the width.
float Text::Advance(const std::u32string& aLine, std::size_t aEnd, const Metrics& aMetrics) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < aEnd && i < aLine.size(); ++i) {
        width += font->GetGlyph(aLine[i], aMetrics.pixelSize).advance;
        if (i > 0) width += font->Kerning(aLine[i - 1], aLine[i], aMetrics.pixelSize);
    }
    return width * aMetrics.unit;
}

std::vector<std::u32string> Text::Layout(float aMaxWidth, const Metrics& aMetrics) const {
    std::vector<std::u32string> lines;
    if (!font) return lines;
    std::u32string all = DecodeUtf8(pText);
    std::erase(all, U'\r');
    std::size_t paragraphStart = 0;
    // Running up to and including size() lets a final line break yield one more, empty line. An
    // empty text likewise gives one empty line.
    while (paragraphStart <= all.size()) {
        std::size_t paragraphEnd = all.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) paragraphEnd = all.size();
        const std::u32string paragraph = all.substr(paragraphStart, paragraphEnd - paragraphStart);
        // An empty paragraph is pushed here because the wrapping loop below would add no line for
        // it, and the blank line would vanish.
        if (horizontalOverflow == Overflow::Overflow || paragraph.empty()) {
            lines.push_back(paragraph);
        } else {
            std::size_t start = 0;
            while (start < paragraph.size()) {
                float width = 0.0f;
                std::size_t end = start;
                std::size_t lastSpace = std::u32string::npos;
                bool broke = false;
                for (; end < paragraph.size(); ++end) {
                    float advance = font->GetGlyph(paragraph[end], aMetrics.pixelSize).advance;
                    if (end > start)
                        advance += font->Kerning(paragraph[end - 1], paragraph[end], aMetrics.pixelSize);
                    advance *= aMetrics.unit;
                    // A space never forces a break, so it may hang past the edge. The first
                    // character of a line is taken however wide it is, which keeps the loop
                    // moving. The small tolerance absorbs rounding in the summed widths.
                    if (paragraph[end] != U' ' && end > start && width + advance > aMaxWidth + 1e-3f) {
                        broke = true;
                        break;
                    }
                    if (paragraph[end] == U' ') lastSpace = end;
                    width += advance;
                }
                if (!broke) {
                    lines.push_back(paragraph.substr(start));
                    break;
                }
                // Break at the last space and drop it: with room for four characters of equal
                // width, "ab cd" stops at "d" and gives "ab" and "cd". A space at the very start
                // doesn't count, as it would give an empty line.
                if (lastSpace != std::u32string::npos && lastSpace > start) {
                    lines.push_back(paragraph.substr(start, lastSpace - start));
                    start = lastSpace + 1;
                } else {
                    lines.push_back(paragraph.substr(start, end - start));
                    start = end;
                }
            }
        }
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

std::vector<std::u32string> Text::Lines() const {
    return Layout(rectTransform().rect().width, ScreenMetrics());
}

float Text::preferredWidth() const {
    const Metrics metrics = ScreenMetrics();
    float widest = 0.0f;
    for (const std::u32string& line : Layout(1e30f, metrics))
        widest = std::max(widest, Advance(line, line.size(), metrics));
    return widest;
}

float Text::preferredHeight() const {
    if (!font) return 0.0f;
    const Metrics metrics = ScreenMetrics();
    const auto count = static_cast<float>(Lines().size());
    if (count == 0) return 0.0f;
    const float lineHeight = font->lineHeight(metrics.pixelSize) * lineSpacing * metrics.unit;
    const float firstLine =
        (font->ascent(metrics.pixelSize) - font->descent(metrics.pixelSize)) * metrics.unit;
    // Line spacing stretches only the steps between baselines: three lines take firstLine plus two
    // lineHeight.
    return firstLine + (count - 1.0f) * lineHeight;
}

// Compares the inputs only; mesh is their result and is left out.
bool Text::Built::operator==(const Built& aOther) const {
    return text == aOther.text && font == aOther.font && generation == aOther.generation &&
           fontSize == aOther.fontSize && lineSpacing == aOther.lineSpacing &&
           pixelSize == aOther.pixelSize && alignment == aOther.alignment && overflow == aOther.overflow &&
           area == aOther.area && color == aOther.color;
}

void Text::PopulateMesh(UiMesh& aMesh) {
    if (!font || pText.empty()) return;
    const Metrics metrics = ScreenMetrics();
    const Rect area = rectTransform().rect();
    Built wanted;
    wanted.text = pText;
    wanted.font = font.get();
    // Read before this build requests a glyph, so the check at the end notices if the atlas
    // changed meanwhile.
    wanted.generation = font->atlasGeneration();
    wanted.fontSize = fontSize;
    wanted.lineSpacing = lineSpacing;
    wanted.pixelSize = metrics.pixelSize;
    wanted.alignment = alignment;
    wanted.overflow = horizontalOverflow;
    wanted.area = area;
    wanted.color = color();
    if (wanted == pBuilt) {
        aMesh = pBuilt.mesh;
        return;
    }

    const std::vector<std::u32string> lines = Layout(area.width, metrics);
    const float ascent = font->ascent(metrics.pixelSize) * metrics.unit;
    const float lineHeight = font->lineHeight(metrics.pixelSize) * lineSpacing * metrics.unit;
    const float firstLine =
        (font->ascent(metrics.pixelSize) - font->descent(metrics.pixelSize)) * metrics.unit;
    const float blockHeight =
        lines.empty() ? 0.0f : firstLine + static_cast<float>(lines.size() - 1) * lineHeight;

    // Relies on the declaration order of Anchor: MiddleRight is 5, so column 2 and row 1.
    const int anchor = static_cast<int>(alignment);
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    float top = area.yMax();
    // y points up: a block of 40 in an area of 100 starts at 70, leaving 30 above and below.
    if (row == 1) top = area.y + (area.height + blockHeight) * 0.5f;
    if (row == 2) top = area.y + blockHeight;
    float baseline = top - ascent;

    for (const std::u32string& line : lines) {
        // Trailing spaces are left out of the width, so centred and right-aligned lines sit by
        // their visible end.
        std::size_t visible = line.size();
        while (visible > 0 && line[visible - 1] == U' ') --visible;
        const float width = Advance(line, visible, metrics);
        float pen = area.x;
        if (column == 1) pen = area.x + (area.width - width) * 0.5f;
        if (column == 2) pen = area.xMax() - width;
        // Pens on whole screen pixels keep glyphs sharp.
        float penPixels = std::round(pen / metrics.unit);
        const float baselinePixels = std::round(baseline / metrics.unit);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) penPixels += font->Kerning(line[i - 1], line[i], metrics.pixelSize);
            const Font::Glyph& glyph = font->GetGlyph(line[i], metrics.pixelSize);
            if (glyph.quad.width > 0) {
                const Rect quad{(penPixels + glyph.quad.x) * metrics.unit,
                                (baselinePixels + glyph.quad.y) * metrics.unit,
                                glyph.quad.width * metrics.unit, glyph.quad.height * metrics.unit};
                aMesh.AddQuad(quad, glyph.uv, color());
            }
            penPixels += glyph.advance;
        }
        baseline -= lineHeight;
    }
    // A text drawn while the atlas ran full is made again next time.
    if (!font->atlasFull() && wanted.generation == font->atlasGeneration()) {
        wanted.mesh = aMesh;
        pBuilt = std::move(wanted);
    } else {
        // An empty Built has a null font, which a wanted that reaches the comparison never has, so
        // the next call builds again.
        pBuilt = Built{};
    }
}

}  // namespace platform
