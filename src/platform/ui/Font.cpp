/*
 * Turns characters into glyph places in an alpha atlas, and font units into pixels. Load and Named
 * read a file and hand its bytes to Decode, which opens a FreeType face and checks it before a
 * Font exists. GetGlyph then draws each character and size once, copies the bitmap into the atlas
 * and remembers the result. When the atlas runs out of room a flag is set, and BeginFrame clears
 * atlas and glyphs together, so it has to run before the frame's texts ask for glyphs. Kerning and
 * the line metrics read the face without touching the atlas.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kAtlasSize = 1024;
// Empty pixels left of and above each glyph, so that linear filtering at a glyph's edge does not
// pick up its neighbour.
constexpr int kPadding = 1;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// One alpha atlas filled shelf by shelf, rows from the top.
class GlyphAtlas final : public UiTexture {
public:
    GlyphAtlas() : pPixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {}
    int width() const override { return kAtlasSize; }
    int height() const override { return kAtlasSize; }
    Format format() const override { return Format::Alpha8; }
    std::span<const std::uint8_t> pixels() const override { return pPixels; }
    std::uint32_t revision() const override { return pRevision; }

    // Top-left corner of a free w x h place, or false when the atlas is full.
    bool Reserve(int aWidth, int aHeight, int& aX, int& aY) {
        // A glyph that could not fit even an empty atlas is refused before the shelf moves, so the
        // current shelf keeps its free space.
        if (aWidth + kPadding > kAtlasSize || aHeight + kPadding > kAtlasSize) return false;
        // The row is used up, so a new shelf starts below the tallest glyph of the old one. From
        // an empty atlas a 10 x 12 glyph lands at (1, 1) and leaves pShelfX at 11 and pShelfHeight
        // at 13; the next one on that shelf starts at x = 12.
        if (pShelfX + aWidth + kPadding > kAtlasSize) {
            pShelfY += pShelfHeight;
            pShelfX = 0;
            pShelfHeight = 0;
        }
        if (pShelfY + aHeight + kPadding > kAtlasSize) return false;
        aX = pShelfX + kPadding;
        aY = pShelfY + kPadding;
        pShelfX += aWidth + kPadding;
        pShelfHeight = std::max(pShelfHeight, aHeight + kPadding);
        return true;
    }
    std::uint8_t* At(int aX, int aY) {
        return pPixels.data() + static_cast<std::size_t>(aY) * kAtlasSize + aX;
    }
    // The revision tells the renderer that its uploaded copy is out of date, so it must change
    // after every write through At.
    void Touch() { ++pRevision; }
    void Clear() {
        std::fill(pPixels.begin(), pPixels.end(), 0);
        pShelfX = pShelfY = pShelfHeight = 0;
        Touch();
    }

private:
    std::vector<std::uint8_t> pPixels;
    std::uint32_t pRevision = 1;
    int pShelfX = 0;
    int pShelfY = 0;
    int pShelfHeight = 0;
};

}  // namespace

// One FreeType library for every font; never closed (fonts live until the process ends).
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            Log::Error("[Font] The font library cannot be started: texts draw nothing");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return library;
}

// Everything that needs FreeType's types, kept out of the header. The face is closed in the
// destructor's body, which runs before the members are destroyed, so `data` is still there when
// FreeType lets go of it.
struct Font::Impl {
    std::vector<unsigned char> data;  // the face reads from these bytes while it lives
    FT_Face face = nullptr;
    GlyphAtlas atlas;
    // By character and pixel size (KeyOf); a text looks up every character of every line it lays
    // out, so this is hashed (references to its glyphs stay valid as it grows).
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    // Glyph index by character. It depends on neither size nor atlas, so it survives BeginFrame.
    std::unordered_map<char32_t, unsigned int> indices;
    std::uint32_t generation = 0;
    bool full = false;
    int ascent = 0, descent = 0, lineGap = 0;
    int sizeSet = 0;  // the pixel size the face is set to

    ~Impl() {
        if (face) FT_Done_Face(face);
    }
    // Pixels per font unit: at 16 pixels and 2048 units per em, 16 / 2048 = 0.0078125.
    float Scale(int aPixelSize) const {
        return static_cast<float>(aPixelSize) / static_cast<float>(face->units_per_EM);
    }
    // The font's glyph of a character (0: the missing-glyph box); looked up once per character.
    unsigned int Index(char32_t aCharacter) {
        const auto found = indices.find(aCharacter);
        if (found != indices.end()) return found->second;
        // A result of 0 is stored too, so a character the font lacks is not searched for again.
        const unsigned int index = FT_Get_Char_Index(face, static_cast<FT_ULong>(aCharacter));
        indices.emplace(aCharacter, index);
        return index;
    }
    // Sets the face's size only when it differs from the last one. sizeSet changes only on
    // success, so a refused size is tried again rather than taken as set.
    bool SetSize(int aPixelSize) {
        if (sizeSet == aPixelSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(aPixelSize)) != 0) return false;
        sizeSet = aPixelSize;
        return true;
    }
};

Font::Font(std::unique_ptr<Impl> aImpl, std::string aName)
    : pImpl(std::move(aImpl)), pName(std::move(aName)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& aPath) {
    std::ifstream file(aPath, std::ios::binary | std::ios::ate);
    if (!file) {
        Log::Error("[Font] Cannot read the font file " + aPath);
        return nullptr;
    }
    const std::streamoff length = file.tellg();
    // The file was opened at its end, so tellg gives its length. A failed tellg gives -1, which
    // becomes an empty buffer instead of a huge size.
    std::vector<unsigned char> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read drops everything, so half a font is never decoded; Decode then reports the file
    // as empty.
    if (!file) bytes.clear();
    // The name is the file name without folder and extension: a path ending in
    // "dejavu/DejaVuSans-Bold.ttf" gives "DejaVuSans-Bold". Without a slash, npos + 1 wraps to 0
    // and the whole path is taken.
    std::string name = aPath.substr(aPath.find_last_of('/') + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return Decode(std::move(bytes), std::move(name), aPath);
}

std::shared_ptr<Font> Font::Decode(std::vector<unsigned char> aBytes, std::string aName,
                                   std::string_view aDocument) {
    const auto fail = [&](const std::string& aWhat) {
        Log::Error("[Font] " + std::string(aDocument) + ": " + aWhat);
        return std::shared_ptr<Font>();
    };
    if (aBytes.empty()) return fail("the font file is empty");
    if (!Library()) return fail("the font library is not available");
    auto impl = std::make_unique<Impl>();
    // The bytes move to their final home before the face is opened, because FreeType keeps the
    // pointer instead of copying them.
    impl->data = std::move(aBytes);
    if (FT_New_Memory_Face(Library(), impl->data.data(), static_cast<FT_Long>(impl->data.size()), 0,
                           &impl->face) != 0) {
        impl->face = nullptr;
        return fail("not a font file that can be read (damaged, cut or of another kind)");
    }
    const FT_Face face = impl->face;
    // The metrics are in font units and Scale divides by units_per_EM, so fonts without outlines
    // or with a zero em are refused here. Returning destroys impl, which closes the face.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return fail("not an outline font");
    impl->ascent = face->ascender;
    impl->descent = face->descender;
    // Space between lines beyond ascent and descent, in font units. With ascender 1900, descender
    // -480 and height 2400 it is 2400 - 2380 = 20; a smaller height gives 0 instead of a negative
    // gap.
    impl->lineGap = std::max(0, face->height - (face->ascender - face->descender));
    if (impl->ascent <= impl->descent) return fail("the font's line metrics are damaged");
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Font>(new Font(std::move(impl), std::move(aName)));
}

std::shared_ptr<Font> Font::Named(std::string_view aName) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded;
    if (const auto found = loaded.find(aName); found != loaded.end()) return found->second;
    std::shared_ptr<Font> font = Load(kFontFolder + std::string(aName) + ".ttf");
    // A failed load is stored as nullptr as well, so a missing font is read and logged only once.
    loaded.emplace(std::string(aName), font);
    return font;
}

std::shared_ptr<Font> Font::Default() { return Named("DejaVuSans"); }
std::shared_ptr<Font> Font::Bold() { return Named("DejaVuSans-Bold"); }

const UiTexture& Font::atlas() const { return pImpl->atlas; }
std::uint32_t Font::atlasGeneration() const { return pImpl->generation; }
bool Font::atlasFull() const { return pImpl->full; }

void Font::BeginFrame() {
    // Without a full atlas nothing changes, and glyphs drawn in earlier frames stay usable.
    if (!pImpl->full) return;
    pImpl->full = false;
    // The glyphs hold places in the atlas, so both are emptied together, and references from
    // GetGlyph end here. The new generation tells holders of old uv values to ask again.
    pImpl->glyphs.clear();
    pImpl->atlas.Clear();
    ++pImpl->generation;
}

// May add to the index table although it is const, since constness does not reach through pImpl.
bool Font::HasGlyph(char32_t aCharacter) const { return pImpl->Index(aCharacter) != 0; }

const Font::Glyph& Font::GetGlyph(char32_t aCharacter, int aPixelSize) {
    // Clamped before the key is built, so sizes 0 and 1 share one entry. The size fills the key's
    // upper 32 bits and the character the lower ones, so no two pairs collide.
    aPixelSize = std::clamp(aPixelSize, 1, 512);
    const std::uint64_t key =
        static_cast<std::uint64_t>(aPixelSize) << 32 | static_cast<std::uint64_t>(aCharacter);
    if (const auto found = pImpl->glyphs.find(key); found != pImpl->glyphs.end()) return found->second;

    const unsigned int index = pImpl->Index(aCharacter);
    Glyph glyph;
    const FT_Face face = pImpl->face;
    // A glyph the font cannot draw (a damaged outline) is blank: the text goes on without it.
    if (!pImpl->SetSize(aPixelSize) || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return pImpl->glyphs.emplace(key, glyph).first->second;
    // The unhinted advance, so that a text is as wide at every size; the outline itself is hinted.
    glyph.advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A damaged outline can reach far outside the em square: one larger than the atlas is
        // never drawn (its rasterization alone could take seconds).
        FT_BBox box{};
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        // Outline coordinates are in 1/64 pixel, so the limit is 1024 * 64 = 65536. The position
        // may lie up to four times that from the origin, 4096 pixels.
        const long limit = static_cast<long>(kAtlasSize) * 64;
        if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit || box.xMin < -limit * 4 ||
            box.xMax > limit * 4 || box.yMin < -limit * 4 || box.yMax > limit * 4)
            return pImpl->glyphs.emplace(key, glyph).first->second;
    }
    // A strike embedded in the font arrives as a bitmap already and needs no rendering.
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return pImpl->glyphs.emplace(key, glyph).first->second;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    int atlasX = 0, atlasY = 0;
    // A space has no pixels and skips this block, keeping its advance with an empty quad. Bitmaps
    // that are not 8-bit grey are also left blank, because the copy below takes one byte per
    // pixel.
    if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
        if (pImpl->atlas.Reserve(w, h, atlasX, atlasY)) {
            for (int row = 0; row < h; ++row) {
                // Pitch is the byte distance between rows and may exceed w. When it is negative
                // the rows are stored bottom first, so row 0 is taken from the end of the buffer.
                const unsigned char* source =
                    bitmap.pitch >= 0
                        ? bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch
                        : bitmap.buffer + static_cast<std::ptrdiff_t>(h - 1 - row) * -bitmap.pitch;
                std::copy(source, source + w, pImpl->atlas.At(atlasX, atlasY + row));
            }
            pImpl->atlas.Touch();
            const float size = static_cast<float>(kAtlasSize);
            const int top = face->glyph->bitmap_top;  // pixels above the baseline
            // The quad's y is its lower edge: a bitmap 12 rows high with its top 9 above the
            // baseline starts at 9 - 12 = -3.
            glyph.quad = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(top - h),
                          static_cast<float>(w), static_cast<float>(h)};
            // Atlas rows count from the top but v points up, so v belongs to the glyph's lower
            // edge: atlasY 1 and h 12 give 1 - 13 / 1024.
            glyph.uv = {atlasX / size, 1.0f - (atlasY + h) / size, w / size, h / size};
        } else {
            // Drawn blank this frame; the atlas starts over at the next one.
            pImpl->full = true;
            // Not stored in glyphs, so the character is drawn properly once there is room. It
            // keeps its advance, so the layout does not shift. The object is shared: the next
            // glyph without a place overwrites it.
            static Glyph blank;
            blank = glyph;
            return blank;
        }
    }
    return pImpl->glyphs.emplace(key, glyph).first->second;
}

float Font::Kerning(char32_t aFirst, char32_t aSecond, int aPixelSize) const {
    if (!FT_HAS_KERNING(pImpl->face)) return 0.0f;
    FT_Vector kerning{};
    // Unscaled kerning comes in font units and is scaled here, independent of the size the face is
    // set to: -128 units at 16 pixels and 2048 per em is -1 pixel.
    if (FT_Get_Kerning(pImpl->face, pImpl->Index(aFirst), pImpl->Index(aSecond), FT_KERNING_UNSCALED,
                       &kerning) != 0)
        return 0.0f;
    return static_cast<float>(kerning.x) * pImpl->Scale(aPixelSize);
}

float Font::ascent(int aPixelSize) const {
    return static_cast<float>(pImpl->ascent) * pImpl->Scale(aPixelSize);
}
float Font::descent(int aPixelSize) const {
    return static_cast<float>(pImpl->descent) * pImpl->Scale(aPixelSize);
}
float Font::lineHeight(int aPixelSize) const {
    // The descent is negative, so subtracting it adds the part below the baseline.
    return static_cast<float>(pImpl->ascent - pImpl->descent + pImpl->lineGap) * pImpl->Scale(aPixelSize);
}

std::u32string DecodeUtf8(std::string_view aText) {
    std::u32string result;
    // There is at most one character per byte, so the string never grows past this.
    result.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size()) {
        const auto lead = static_cast<unsigned char>(aText[i]);
        int length = 0;
        char32_t value = 0;
        // The lead byte gives the length and the first value bits. A stray continuation byte
        // matches no case and leaves length 0, which is invalid.
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= aText.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(aText[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            // Each following byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and then
            // 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        // The smallest value that needs each length, indexed by length. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong; surrogates and values past 0x10FFFF are refused too.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
            valid = false;
        if (!valid) {
            result.push_back(U'\uFFFD');
            // Only one byte is skipped, so a valid character right after a broken lead survives:
            // E2 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        result.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return result;
}

}  // namespace platform
