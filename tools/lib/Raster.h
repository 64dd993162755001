#pragma once
// A small anti-aliased vector rasterizer: shapes are sets of closed contours filled with the
// non-zero winding rule, so that overlapping parts of one shape join and a contour running the
// other way cuts a hole. Coverage is exact across a pixel row and sampled on 8 rows per pixel.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

using Contour = std::vector<Point>;
using Contours = std::vector<Contour>;

// Straight (not premultiplied) colour, components 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

class Canvas {
public:
    Canvas(int aWidth, int aHeight);

    int width() const { return pWidth; }
    int height() const { return pHeight; }
    // Paints aColor over the canvas where aShape covers it ("over" blending).
    void Fill(const Contours& aShape, Rgba aColor);
    // Paints one pixel over what is there.
    void Blend(int aX, int aY, Rgba aColor, float aCoverage = 1.0f);
    Rgba At(int aX, int aY) const { return pPixels[static_cast<std::size_t>(aY * pWidth + aX)]; }
    // Copies this canvas into aTarget at (aX, aY) (top-left origin), replacing what is there.
    void CopyInto(Canvas& aTarget, int aX, int aY) const;
    // 8-bit RGBA rows from the top.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int pWidth;
    int pHeight;
    std::vector<Rgba> pPixels;
};

double SignedArea(const Contour& aContour);
// Makes every contour run the positive way, so that a union of parts fills without holes.
void Orient(Contours& aShape);
Contour Reversed(Contour aContour);

Contour Ellipse(double aX, double aY, double aRadiusX, double aRadiusY);
Contour RoundedRect(double aX, double aY, double aWidth, double aHeight, double aRadius);
// A band of aWidth along the arc from aFrom to aTo degrees (0 = right, clockwise on screen).
Contour ArcBand(double aX, double aY, double aRadius, double aWidth, double aFrom, double aTo);
// The outline of a polyline of aWidth with round joins and caps, as a union of parts.
Contours Stroke(const Contour& aPoints, double aWidth, bool aClosed);

// Glyph outlines of a TrueType font (stb_truetype).
class Font {
public:
    explicit Font(const std::string& aFile);
    // Contours of aText (ASCII and Latin-1 letters) with its baseline's left end at (0, 0),
    // y down, glyphs aSize pixels tall (em height); aAdvance receives the width of the run.
    Contours Text(const std::string& aText, double aSize, double aLetterSpacing, double& aAdvance) const;
    double Ascent(double aSize) const;

private:
    std::vector<unsigned char> pData;
    std::vector<unsigned char> pInfo;  // stbtt_fontinfo, kept opaque
};

}  // namespace tools
