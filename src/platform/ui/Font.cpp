#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kAtlasSize = 1024;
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
        if (aWidth + kPadding > kAtlasSize || aHeight + kPadding > kAtlasSize) return false;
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

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    GlyphAtlas atlas;
    std::map<std::pair<char32_t, int>, Glyph> glyphs;
    std::unordered_map<char32_t, int> indices;
    std::uint32_t generation = 0;
    bool full = false;
    int ascent = 0, descent = 0, lineGap = 0;

    float Scale(int aPixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(aPixelSize));
    }
    // The font's glyph of a character (0: the missing-glyph box); looked up once per character.
    int Index(char32_t aCharacter) {
        const auto found = indices.find(aCharacter);
        if (found != indices.end()) return found->second;
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(aCharacter));
        indices.emplace(aCharacter, index);
        return index;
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
    auto impl = std::make_unique<Impl>();
    const std::streamoff length = file.tellg();
    impl->data.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(impl->data.data()), static_cast<std::streamsize>(impl->data.size()));
    if (!file) impl->data.clear();
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("[Font] Not a TrueType font: " + aPath);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::string name = aPath.substr(aPath.find_last_of('/') + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

std::shared_ptr<Font> Font::Named(std::string_view aName) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded;
    if (const auto found = loaded.find(aName); found != loaded.end()) return found->second;
    std::shared_ptr<Font> font = Load(kFontFolder + std::string(aName) + ".ttf");
    loaded.emplace(std::string(aName), font);
    return font;
}

std::shared_ptr<Font> Font::Default() { return Named("DejaVuSans"); }
std::shared_ptr<Font> Font::Bold() { return Named("DejaVuSans-Bold"); }

const UiTexture& Font::atlas() const { return pImpl->atlas; }
std::uint32_t Font::atlasGeneration() const { return pImpl->generation; }
bool Font::atlasFull() const { return pImpl->full; }

void Font::BeginFrame() {
    if (!pImpl->full) return;
    pImpl->full = false;
    pImpl->glyphs.clear();
    pImpl->atlas.Clear();
    ++pImpl->generation;
}

bool Font::HasGlyph(char32_t aCharacter) const { return pImpl->Index(aCharacter) != 0; }

const Font::Glyph& Font::GetGlyph(char32_t aCharacter, int aPixelSize) {
    aPixelSize = std::clamp(aPixelSize, 1, 512);
    const auto key = std::make_pair(aCharacter, aPixelSize);
    if (const auto found = pImpl->glyphs.find(key); found != pImpl->glyphs.end()) return found->second;

    const int index = pImpl->Index(aCharacter);
    const float scale = pImpl->Scale(aPixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&pImpl->info, index, &advance, &bearing);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y down from the baseline
    stbtt_GetGlyphBitmapBox(&pImpl->info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    int atlasX = 0, atlasY = 0;
    if (w > 0 && h > 0) {
        if (pImpl->atlas.Reserve(w, h, atlasX, atlasY)) {
            stbtt_MakeGlyphBitmap(&pImpl->info, pImpl->atlas.At(atlasX, atlasY), w, h, kAtlasSize, scale,
                                  scale, index);
            pImpl->atlas.Touch();
            const float size = static_cast<float>(kAtlasSize);
            glyph.quad = {static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w),
                          static_cast<float>(h)};
            glyph.uv = {atlasX / size, 1.0f - (atlasY + h) / size, w / size, h / size};
        } else {
            // Drawn blank this frame; the atlas starts over at the next one.
            pImpl->full = true;
            static Glyph blank;
            blank = glyph;
            return blank;
        }
    }
    return pImpl->glyphs.emplace(key, glyph).first->second;
}

float Font::Kerning(char32_t aFirst, char32_t aSecond, int aPixelSize) const {
    const int first = pImpl->Index(aFirst);
    const int second = pImpl->Index(aSecond);
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&pImpl->info, first, second)) *
           pImpl->Scale(aPixelSize);
}

float Font::ascent(int aPixelSize) const {
    return static_cast<float>(pImpl->ascent) * pImpl->Scale(aPixelSize);
}
float Font::descent(int aPixelSize) const {
    return static_cast<float>(pImpl->descent) * pImpl->Scale(aPixelSize);
}
float Font::lineHeight(int aPixelSize) const {
    return static_cast<float>(pImpl->ascent - pImpl->descent + pImpl->lineGap) * pImpl->Scale(aPixelSize);
}

std::u32string DecodeUtf8(std::string_view aText) {
    std::u32string result;
    result.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size()) {
        const auto lead = static_cast<unsigned char>(aText[i]);
        int length = 0;
        char32_t value = 0;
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
            value = (value << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
            valid = false;
        if (!valid) {
            result.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        result.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return result;
}

}  // namespace platform
