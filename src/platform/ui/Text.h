#pragma once
// Text: a UTF-8 label in a font, size (canvas units), alignment and colour. "\n" starts a new line
// (a "\r" before it is dropped); with `Wrap` long lines break at spaces, or inside a word that is
// wider than the rectangle. Glyphs are drawn at the text's size on the screen, so scaled canvases
// stay sharp. Markup is not interpreted: what is set is what shows. Outline and shadow come from
// the Outline and Shadow effects on the same object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Text final : public Graphic, public LayoutSource {
public:
    using Anchor = platform::Anchor;
    enum class Overflow { Wrap, Overflow };

    const std::string& text() const { return pText; }
    void SetText(std::string aText) { pText = std::move(aText); }

    std::shared_ptr<Font> font = Font::Default();
    // The font by name ("DejaVuSans", "DejaVuSans-Bold"); an unknown name keeps the font.
    std::string fontName() const { return font ? font->name() : std::string(); }
    void SetFontName(const std::string& aName);
    float fontSize = 14.0f;
    Anchor alignment = Anchor::UpperLeft;
    Overflow horizontalOverflow = Overflow::Wrap;
    float lineSpacing = 1.0f;

    const UiTexture* mainTexture() const override { return font ? &font->atlas() : nullptr; }

    // The lines as laid out in the current rectangle (after wrapping).
    std::vector<std::u32string> Lines() const;
    // Width of the longest line without wrapping, and the height of the wrapped lines.
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void PopulateMesh(UiMesh& aMesh) override;

private:
    struct Metrics {
        int pixelSize;
        float unit;  // canvas units per glyph pixel
    };
    Metrics ScreenMetrics() const;
    float Advance(const std::u32string& aLine, std::size_t aEnd, const Metrics& aMetrics) const;
    std::vector<std::u32string> Layout(float aMaxWidth, const Metrics& aMetrics) const;

    // The last triangles and what they were made from: unchanged texts are not laid out again.
    struct Built {
        std::string text;
        const Font* font = nullptr;
        std::uint32_t generation = 0;
        float fontSize = 0, lineSpacing = 0;
        int pixelSize = 0;
        Anchor alignment = Anchor::UpperLeft;
        Overflow overflow = Overflow::Wrap;
        Rect area;
        Color color;
        UiMesh mesh;
        bool operator==(const Built& aOther) const;
    };

    std::string pText;
    Built pBuilt;
};

}  // namespace platform
