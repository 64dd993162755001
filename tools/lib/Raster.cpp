/*
 * Turns outlines into pixels. The shape builders and Font::Text return contours with y running
 * down; Fill measures how much of each pixel they cover and passes that to Blend, which mixes the
 * colour into float pixels that ToRgba8 later rounds to bytes. The direction of a contour matters
 * throughout, because Fill sums signed crossings: parts running the same way join, while opposite
 * ones cancel where they overlap.
 */
#include "Raster.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "SourceDocument.h"

namespace tools {
namespace {

constexpr int kSubRows = 8;

// A point where an edge meets a sample line: +1 for an edge running down the screen, -1 for one
// running up.
struct Crossing {
    double x;
    int winding;
};

}  // namespace

Canvas::Canvas(int aWidth, int aHeight)
    : pWidth(aWidth), pHeight(aHeight), pPixels(static_cast<std::size_t>(aWidth * aHeight)) {}

// Sums the coverage of a whole row before blending, so each pixel is blended at most once per call
// and overlapping contours do not apply a translucent colour twice.
void Canvas::Fill(const Contours& aShape, Rgba aColor) {
    double top = 1e30, bottom = -1e30;
    for (const Contour& contour : aShape)
        for (const Point& p : contour) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    // Still the starting values: the shape has no points.
    if (top > bottom) return;
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(pHeight - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> coverage(static_cast<std::size_t>(pWidth));
    std::vector<Crossing> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        bool any = false;
        for (int sub = 0; sub < kSubRows; ++sub) {
            const double y = row + (sub + 0.5) / kSubRows;
            crossings.clear();
            for (const Contour& contour : aShape) {
                for (std::size_t i = 0; i < contour.size(); ++i) {
                    const Point& a = contour[i];
                    const Point& b = contour[(i + 1) % contour.size()];
                    // The half-open test makes an outline that passes through a vertex lying
                    // exactly on the line cross it once, not twice. It also skips horizontal
                    // edges, so the division below has no zero divisor.
                    if ((a.y <= y) == (b.y <= y)) continue;
                    const double t = (y - a.y) / (b.y - a.y);
                    crossings.push_back({a.x + t * (b.x - a.x), b.y > a.y ? 1 : -1});
                }
            }
            if (crossings.empty()) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            // The span after a crossing is inside while the running sum is not 0. Crossings of +1,
            // +1, -1, -1 give 1, 2, 1, one joined span; +1, -1, +1, -1 give 1, 0, 1, a hole in the
            // middle.
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                if (winding == 0) continue;
                const double from = std::clamp(crossings[i].x, 0.0, static_cast<double>(pWidth));
                const double to = std::clamp(crossings[i + 1].x, 0.0, static_cast<double>(pWidth));
                if (to <= from) continue;
                any = true;
                const float weight = 1.0f / kSubRows;
                const int first = static_cast<int>(from);
                // A span clipped at the right edge ends at pWidth, one past the last pixel.
                // Capping the index counts that last pixel whole.
                const int last = std::min(pWidth - 1, static_cast<int>(to));
                if (first == last) {
                    coverage[static_cast<std::size_t>(first)] += static_cast<float>(to - from) * weight;
                    continue;
                }
                // A span from 2.25 to 4.5 adds 0.75/8 to pixel 2, 1/8 to pixel 3 and 0.5/8 to
                // pixel 4.
                coverage[static_cast<std::size_t>(first)] += static_cast<float>(first + 1 - from) * weight;
                for (int x = first + 1; x < last; ++x) coverage[static_cast<std::size_t>(x)] += weight;
                if (last < pWidth)
                    coverage[static_cast<std::size_t>(last)] += static_cast<float>(to - last) * weight;
            }
        }
        if (!any) continue;
        for (int x = 0; x < pWidth; ++x)
            Blend(x, row, aColor, std::min(1.0f, coverage[static_cast<std::size_t>(x)]));
    }
}

// Weights both colours by alpha, then divides by the resulting alpha because colours are stored
// straight. Half-covering white gives full white at alpha 0.5 on a clear pixel, and grey 0.5 at
// alpha 1 on opaque black. Pixels outside the canvas are ignored.
void Canvas::Blend(int aX, int aY, Rgba aColor, float aCoverage) {
    const float alpha = aCoverage * aColor.a;
    if (alpha <= 0.0f || aX < 0 || aY < 0 || aX >= pWidth || aY >= pHeight) return;
    Rgba& d = pPixels[static_cast<std::size_t>(aY * pWidth + aX)];
    const float outA = alpha + d.a * (1.0f - alpha);
    if (outA <= 0.0f) return;
    d.r = (aColor.r * alpha + d.r * d.a * (1.0f - alpha)) / outA;
    d.g = (aColor.g * alpha + d.g * d.a * (1.0f - alpha)) / outA;
    d.b = (aColor.b * alpha + d.b * d.a * (1.0f - alpha)) / outA;
    // Written last, since the three channels above need the old alpha.
    d.a = outA;
}

// Alpha is replaced too, so clear pixels here erase the target's. Whatever hangs over the target's
// edges is cut off.
void Canvas::CopyInto(Canvas& aTarget, int aX, int aY) const {
    for (int y = 0; y < pHeight; ++y)
        for (int x = 0; x < pWidth; ++x) {
            const int tx = aX + x, ty = aY + y;
            if (tx < 0 || ty < 0 || tx >= aTarget.pWidth || ty >= aTarget.pHeight) continue;
            aTarget.pPixels[static_cast<std::size_t>(ty * aTarget.pWidth + tx)] = At(x, y);
        }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pPixels.size() * 4);
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const Rgba& p : pPixels) {
        // An alpha that rounds to 0, such as 0.001, zeroes the colour as well, so invisible pixels
        // come out identical.
        const bool clear = channel(p.a) == 0;
        bytes.push_back(clear ? 0 : channel(p.r));
        bytes.push_back(clear ? 0 : channel(p.g));
        bytes.push_back(clear ? 0 : channel(p.b));
        bytes.push_back(channel(p.a));
    }
    return bytes;
}

// Shoelace sum, the last point joining the first. With y down, positive means clockwise on screen:
// (0,0), (1,0), (1,1), (0,1) gives 1.
double SignedArea(const Contour& aContour) {
    double area = 0.0;
    for (std::size_t i = 0; i < aContour.size(); ++i) {
        const Point& a = aContour[i];
        const Point& b = aContour[(i + 1) % aContour.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0;
}

Contour Reversed(Contour aContour) {
    std::reverse(aContour.begin(), aContour.end());
    return aContour;
}

// This also turns contours meant as holes, so reverse those after calling it, not before.
void Orient(Contours& aShape) {
    for (Contour& contour : aShape)
        if (SignedArea(contour) < 0.0) std::reverse(contour.begin(), contour.end());
}

Contour Ellipse(double aX, double aY, double aRadiusX, double aRadiusY) {
    // A larger radius of 20 gives 30 sides; radii up to 11 get 16, and from 86 up they get 128.
    const int segments = std::clamp(static_cast<int>(std::max(aRadiusX, aRadiusY) * 1.5), 16, 128);
    Contour contour;
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        contour.push_back({aX + aRadiusX * std::cos(angle), aY + aRadiusY * std::sin(angle)});
    }
    return contour;
}

Contour RoundedRect(double aX, double aY, double aWidth, double aHeight, double aRadius) {
    // Beyond half the shorter side the corner arcs would overlap: a 100 by 40 box asked for radius
    // 50 gets 20.
    const double r = std::clamp(aRadius, 0.0, std::min(aWidth, aHeight) / 2.0);
    if (r <= 0.0) return {{aX, aY}, {aX + aWidth, aY}, {aX + aWidth, aY + aHeight}, {aX, aY + aHeight}};
    Contour contour;
    // Clockwise from the top right, in step with the start angle, which grows by 90 degrees per
    // corner. The straight sides are simply the joins between one arc's end and the next arc's
    // start, so both orders must change together.
    const Point centres[4] = {{aX + aWidth - r, aY + r},
                              {aX + aWidth - r, aY + aHeight - r},
                              {aX + r, aY + aHeight - r},
                              {aX + r, aY + r}};
    const int steps = std::clamp(static_cast<int>(r), 4, 24);
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -90.0 + 90.0 * corner;
        for (int i = 0; i <= steps; ++i) {
            const double angle = (start + 90.0 * i / steps) * std::numbers::pi / 180.0;
            contour.push_back(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    return contour;
}

// Follows the outer edge forwards and the inner edge back, which closes into one outline with flat
// ends. Steps cover about 4 degrees: a 90 degree band takes 22.
Contour ArcBand(double aX, double aY, double aRadius, double aWidth, double aFrom, double aTo) {
    const double inner = aRadius - aWidth / 2.0, outer = aRadius + aWidth / 2.0;
    const int steps = std::clamp(static_cast<int>(std::abs(aTo - aFrom) / 4.0), 4, 180);
    Contour contour;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (aFrom + (aTo - aFrom) * i / steps) * std::numbers::pi / 180.0;
        contour.push_back({aX + outer * std::cos(angle), aY + outer * std::sin(angle)});
    }
    for (int i = steps; i >= 0; --i) {
        const double angle = (aFrom + (aTo - aFrom) * i / steps) * std::numbers::pi / 180.0;
        contour.push_back({aX + inner * std::cos(angle), aY + inner * std::sin(angle)});
    }
    return contour;
}

// One rectangle per segment plus a disc at each point, which fills the joins and rounds the ends.
// A single point gives just a disc.
Contours Stroke(const Contour& aPoints, double aWidth, bool aClosed) {
    Contours parts;
    const double h = aWidth / 2.0;
    const std::size_t count = aPoints.size();
    const std::size_t segments = aClosed ? count : (count == 0 ? 0 : count - 1);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& a = aPoints[i];
        const Point& b = aPoints[(i + 1) % count];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // Repeated points have no direction to offset along, and their discs already cover the
        // spot.
        if (length <= 1e-9) continue;
        const double nx = -dy / length * h, ny = dx / length * h;
        parts.push_back(
            {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    for (const Point& p : aPoints) parts.push_back(Ellipse(p.x, p.y, h, h));
    // The rectangles come out with negative area and the discs with positive. Left so, their
    // windings would sum to 0 where they overlap and leave holes.
    Orient(parts);
    return parts;
}

// The info block that stb_truetype fills in points into the font bytes instead of copying them. So
// pData must be complete before the init call and keep its buffer while the font is in use.
Font::Font(const std::string& aFile) {
    const std::string bytes = ReadTextFile(aFile);
    pData.assign(bytes.begin(), bytes.end());
    if (pData.empty()) throw SourceError(aFile + ": the font is empty");
    pInfo.resize(sizeof(stbtt_fontinfo));
    auto* info = reinterpret_cast<stbtt_fontinfo*>(pInfo.data());
    if (stbtt_InitFont(info, pData.data(), stbtt_GetFontOffsetForIndex(pData.data(), 0)) == 0)
        throw SourceError(aFile + ": not a TrueType font");
}

double Font::Ascent(double aSize) const {
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(pInfo.data());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    return ascent * static_cast<double>(stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(aSize)));
}

// Moves a pen along the baseline by kerning, advance and letter spacing. Contours keep the font's
// own directions, because the inner outline of an O must run against the outer one; running Orient
// on the result would fill it in.
Contours Font::Text(const std::string& aText, double aSize, double aLetterSpacing, double& aAdvance) const {
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(pInfo.data());
    const double scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(aSize));
    Contours shape;
    double pen = 0.0;
    int previous = 0;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        int codepoint = static_cast<unsigned char>(aText[i]);
        // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, an e with an acute accent. The second byte
        // is consumed here so it isn't drawn separately.
        if ((codepoint & 0xE0) == 0xC0 && i + 1 < aText.size()) {  // two-byte UTF-8 (Latin-1 range)
            codepoint = ((codepoint & 0x1F) << 6) | (static_cast<unsigned char>(aText[i + 1]) & 0x3F);
            ++i;
        }
        if (previous != 0) pen += scale * stbtt_GetCodepointKernAdvance(info, previous, codepoint);
        stbtt_vertex* vertices = nullptr;
        const int n = stbtt_GetCodepointShape(info, codepoint, &vertices);
        Contour current;
        double cx = 0.0, cy = 0.0;
        const auto map = [&](double x, double y) { return Point{pen + x * scale, -y * scale}; };
        for (int v = 0; v < n; ++v) {
            const stbtt_vertex& vertex = vertices[v];
            if (vertex.type == STBTT_vmove) {
                if (current.size() > 2) shape.push_back(current);
                current.clear();
                current.push_back(map(vertex.x, vertex.y));
            } else if (vertex.type == STBTT_vline) {
                current.push_back(map(vertex.x, vertex.y));
            } else {
                const int steps = 8;
                // Flattens the curve to eight chords. It starts at 1 because the start point, kept
                // in cx and cy in font units, is already in the contour.
                for (int s = 1; s <= steps; ++s) {
                    const double t = static_cast<double>(s) / steps, u = 1.0 - t;
                    double x = 0.0, y = 0.0;
                    if (vertex.type == STBTT_vcurve) {
                        x = u * u * cx + 2 * u * t * vertex.cx + t * t * vertex.x;
                        y = u * u * cy + 2 * u * t * vertex.cy + t * t * vertex.y;
                    } else {
                        x = u * u * u * cx + 3 * u * u * t * vertex.cx + 3 * u * t * t * vertex.cx1 +
                            t * t * t * vertex.x;
                        y = u * u * u * cy + 3 * u * u * t * vertex.cy + 3 * u * t * t * vertex.cy1 +
                            t * t * t * vertex.y;
                    }
                    current.push_back(map(x, y));
                }
            }
            cx = vertex.x;
            cy = vertex.y;
        }
        // No move follows the last outline, so it is stored here.
        if (current.size() > 2) shape.push_back(current);
        stbtt_FreeShape(info, vertices);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info, codepoint, &advance, &bearing);
        pen += advance * scale + aLetterSpacing;
        previous = codepoint;
    }
    // The loop adds spacing after the last glyph too; it is taken off again, so three glyphs keep
    // two gaps.
    aAdvance = pen - (aText.empty() ? 0.0 : aLetterSpacing);
    return shape;
}

}  // namespace tools
