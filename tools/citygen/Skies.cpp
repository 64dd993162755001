/*
 * Paints a sky picture from a small JSON description and returns it as PNG bytes. SkyPng checks
 * and reads the members first, then computes each pixel on its own from its u and v: a vertical
 * blend, and above the horizon a glow, clouds and stars laid over it in that order. Colours are
 * doubles from 0 to 1 until the last step, which clamps them and rounds to bytes. Hash and Noise
 * depend on their arguments alone, so the same description gives the same picture.
 */
#include "Skies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace city {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 256;

using Rgb = std::array<double, 3>;

// Parses "#rrggbb" into components from 0 to 1: "#ff8000" becomes 1, 128/255 = 0.502 and 0. A
// wrong type, length or first character fails at aWhere before the pairs are read.
Rgb ReadColour(const content::Json& aValue, const content::Where& aWhere) {
    const std::string& text = content::ReadString(aValue, aWhere);
    if (text.size() != 7 || text[0] != '#') aWhere.Fail("a colour is #rrggbb, not " + text);
    Rgb colour{};
    for (int i = 0; i < 3; ++i) {
        std::size_t used = 0;
        int byte = 0;
        try {
            // stoi stops at the first character it can't use, so "1g" leaves used at 1. When
            // nothing can be read it throws and used stays 0. Both cases end in the failure below.
            byte = std::stoi(text.substr(1 + 2 * static_cast<std::size_t>(i), 2), &used, 16);
        } catch (const std::exception&) {}
        if (used != 2) aWhere.Fail("a colour is #rrggbb, not " + text);
        colour[static_cast<std::size_t>(i)] = byte / 255.0;
    }
    return colour;
}

// Gives a at t = 0 and b at t = 1. It does not clamp t; SkyPng clamps the finished colour instead.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// A repeatable value in [0, 1) for a cell (the same sky every build).
double Hash(int aX, int aY, int aSeed) {
    // The casts come before the multiplications because unsigned overflow wraps by definition,
    // while signed overflow would be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(aX) * 374761393u +
                      static_cast<std::uint32_t>(aY) * 668265263u +
                      static_cast<std::uint32_t>(aSeed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits and divides by 2^24, so the largest result is just below 1.
    return ((h ^ (h >> 16)) & 0xffffffu) / 16777216.0;
}

// Smooth noise that wraps around the sky horizontally.
double Noise(double aU, double aV, int aCells, int aSeed) {
    const double x = aU * aCells, y = aV * aCells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // Wraps the column so the left and right edges of the picture meet: with 12 cells column 12
    // reads column 0, and -1 reads 11. Rows are not wrapped.
    const auto at = [&](int aX, int aY) { return Hash(((aX % aCells) + aCells) % aCells, aY, aSeed); };
    // Smoothstep weights flatten the blend at the cell borders, which hides the grid: fx = 0.25
    // becomes 0.156.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

std::string SkyPng(const content::Json& aSky, const content::Where& aWhere) {
    // Must come first, since it also makes sure that aSky is an object before value and contains
    // are used. "note" is accepted but not read here.
    content::CheckMembers(aSky, aWhere,
                          {"zenith", "horizon", "ground", "glow", "glowAt", "clouds", "stars", "note"});
    // A missing colour arrives as null, so ReadColour fails naming the member; these three are
    // required.
    const Rgb zenith = ReadColour(aSky.value("zenith", content::Json()), aWhere.At("zenith"));
    const Rgb horizon = ReadColour(aSky.value("horizon", content::Json()), aWhere.At("horizon"));
    const Rgb ground = ReadColour(aSky.value("ground", content::Json()), aWhere.At("ground"));
    const Rgb glow = aSky.contains("glow") ? ReadColour(aSky["glow"], aWhere.At("glow")) : horizon;
    double glowU = 0.25, glowV = 0.62;
    if (aSky.contains("glowAt")) {
        const content::Json& at = aSky["glowAt"];
        if (!at.is_array() || at.size() != 2) aWhere.At("glowAt").Fail("expected [u, v]");
        glowU = content::ReadNumber(at[0], aWhere.At("glowAt")),
        glowV = content::ReadNumber(at[1], aWhere.At("glowAt"));
    }
    const double clouds =
        aSky.contains("clouds") ? content::ReadNumber(aSky["clouds"], aWhere.At("clouds")) : 0.0;
    const double stars =
        aSky.contains("stars") ? content::ReadNumber(aSky["stars"], aWhere.At("stars")) : 0.0;

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        // Sampled at the pixel's centre, so no row falls exactly on the horizon: row 127 has v =
        // 0.502 and row 128 has 0.498.
        const double v = 1.0 - (y + 0.5) / kHeight;  // 1 at the zenith, 0.5 at the horizon
        for (int x = 0; x < kWidth; ++x) {
            const double u = (x + 0.5) / kWidth;
            Rgb colour;
            if (v < 0.5) {
                // The sixth power keeps the horizon colour to a thin strip: at v = 0.45 it is
                // still 53 percent, at v = 0.25 under 2 percent.
                colour = Mix(ground, horizon, std::pow(v / 0.5, 6.0));
            } else {
                const double up = (v - 0.5) / 0.5;
                // An exponent below 1 leaves the horizon colour quickly: a quarter of the way up,
                // the blend is already 47 percent zenith.
                colour = Mix(horizon, zenith, std::pow(up, 0.55));
                double du = std::fabs(u - glowU);
                // Takes the shorter way around the sky: u = 0.95 and a glow at 0.05 are 0.1 apart,
                // not 0.9. The doubling allows for the width covering a full turn and the height
                // half of one.
                du = std::min(du, 1.0 - du) * 2.0;
                const double distance = std::hypot(du, (v - glowV) * 1.6);
                colour = Mix(colour, glow, std::exp(-distance * distance * 60.0) * 0.9);
                // Clouds are densest at up = 0.35 and fade to 37 percent of that at 0.1 and 0.6.
                const double band = std::exp(-std::pow((up - 0.35) / 0.25, 2.0));
                // Noise below 0.45 leaves clear sky and noise from about 0.78 gives full cloud,
                // before the amount and the band scale it.
                const double cloud =
                    std::clamp((Noise(u, up * 0.5, 12, 7) * 0.65 + Noise(u, up, 32, 9) * 0.35 - 0.45) * 3.0,
                               0.0, 1.0) *
                    clouds * band;
                colour = Mix(colour, Mix(horizon, {1, 1, 1}, 0.5), cloud);
                // With stars = 1 about one pixel in 250 above the horizon is a star. They come
                // after the clouds and so shine through them, brighter towards the zenith.
                if (stars > 0 && Hash(x, y, 3) > 1.0 - 0.004 * stars)
                    colour = Mix(colour, {1, 1, 1}, 0.5 + 0.5 * up);
            }
            for (int c = 0; c < 3; ++c)
                pixels[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3 +
                       static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(
                        std::lround(std::clamp(colour[static_cast<std::size_t>(c)], 0.0, 1.0) * 255.0));
        }
    }
    return content::EncodePng(kWidth, kHeight, pixels);
}

}  // namespace city
