#pragma once
// Font: a TrueType or OpenType font read through FreeType (hinted outlines, the font's kerning); a
// damaged or cut font file is refused with its name, never read past its end. Glyphs are drawn on demand, at
// the pixel size a text needs on the screen, into one alpha atlas per font that the renderer uploads; a full
// atlas starts over at the next frame's first text. The DejaVu fonts of the system ("DejaVuSans",
// "DejaVuSans-Bold") are the interface's fonts.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiTexture.h"

namespace platform {

class Font {
public:
    struct Glyph {
        float advance = 0.0f;  // pixels to the next pen position
        Rect quad;             // pixels around the pen on the baseline, y up; empty for blanks
        Rect uv;               // atlas coordinates, v up
    };

    // Reads a font file; nullptr (and an error in the log naming the file) when it cannot.
    static std::shared_ptr<Font> Load(const std::string& aPath);
    // A font from a file's bytes; nullptr (and an error naming aDocument) when they are not a font.
    static std::shared_ptr<Font> Decode(std::vector<unsigned char> aBytes, std::string aName,
                                        std::string_view aDocument);
    // A font of the system by name ("DejaVuSans"), read once and kept; nullptr when missing.
    static std::shared_ptr<Font> Named(std::string_view aName);
    static std::shared_ptr<Font> Default();  // DejaVuSans
    static std::shared_ptr<Font> Bold();     // DejaVuSans-Bold

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return pName; }
    // A character without a glyph in the font draws the font's missing-glyph box.
    const Glyph& GetGlyph(char32_t aCharacter, int aPixelSize);
    bool HasGlyph(char32_t aCharacter) const;
    float Kerning(char32_t aFirst, char32_t aSecond, int aPixelSize) const;
    // Pixels above and below (negative) the baseline, and from one baseline to the next.
    float ascent(int aPixelSize) const;
    float descent(int aPixelSize) const;
    float lineHeight(int aPixelSize) const;

    const UiTexture& atlas() const;
    // Counts the times the atlas started over: glyph places of an older generation are gone.
    std::uint32_t atlasGeneration() const;
    // Some glyph found no place this frame (it was drawn blank).
    bool atlasFull() const;
    // Called before a frame's texts are built: an atlas that ran full is cleared here, so that
    // no text of one frame mixes old and new places.
    void BeginFrame();

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> aImpl, std::string aName);

    std::unique_ptr<Impl> pImpl;
    std::string pName;
};

// Decodes UTF-8; a broken sequence gives U+FFFD and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view aText);

}  // namespace platform
