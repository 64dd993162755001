/*
 * Draws sprites described as vector shapes, packs them into one image and writes that image with a
 * JSON index. The constructor loads the palette, the symbols and two fonts; Build then checks a
 * sheet document, draws each sprite on its own canvas through DrawShapes and DrawShape, and has
 * Pack choose the positions. Those two drawing methods call each other for groups and symbols,
 * handing down a combined transform, the inherited outline and the nesting depth. The finished
 * sheet goes to Write, or together with others to WritePreview.
 */
#include "SpriteSheet.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace tools {
namespace {

// The result is at least 32, and an exact power stays as it is: 5 gives 32, 64 gives 64, 65 gives
// 128.
int NextPowerOfTwo(int aValue) {
    int size = 32;
    while (size < aValue) size *= 2;
    return size;
}

Point ReadPoint(const Node& aNode) {
    if (aNode.Size() != 2) aNode.Fail("expected [x, y]");
    return {aNode.Element(0).Number(), aNode.Element(1).Number()};
}

// aForm is the wording shown to the user when the count is wrong, so it must describe the same
// number of values as aCount.
std::vector<double> ReadNumbers(const Node& aNode, std::size_t aCount, std::string_view aForm) {
    if (aNode.Size() != aCount) aNode.Fail("expected " + std::string(aForm));
    std::vector<double> numbers;
    for (const Node& element : aNode.Elements()) numbers.push_back(element.Number());
    return numbers;
}

Contour Transformed(const Contour& aContour, const auto& aTransform) {
    Contour result;
    result.reserve(aContour.size());
    for (const Point& p : aContour) result.push_back(aTransform.Apply(p));
    return result;
}

}  // namespace

// Accepts "#rrggbb" and "#rrggbbaa" in either letter case. aOk turns true only after every digit
// has been read, so callers must test it before they use the colour. "#ff8000" gives the bytes
// 255, 128 and 0, and alpha keeps its preset 255.
Rgba ParseHexColor(std::string_view aText, bool& aOk) {
    aOk = false;
    if (aText.size() != 7 && aText.size() != 9) return {};
    if (aText[0] != '#') return {};
    unsigned value[4] = {0, 0, 0, 255};
    // i steps over digit pairs and the digits sit at i + 1 and i + 2, past the '#'. Seven
    // characters give i = 0, 2, 4; nine add i = 6, the alpha.
    for (std::size_t i = 0; i + 1 < aText.size(); i += 2) {
        unsigned byte = 0;
        for (std::size_t k = 1; k <= 2; ++k) {
            const char c = aText[i + k];
            byte *= 16;
            if (c >= '0' && c <= '9') byte += static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') byte += static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') byte += static_cast<unsigned>(c - 'A' + 10);
            else return {};
        }
        value[i / 2] = byte;
    }
    aOk = true;
    return {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
}

// Two 64 x 64 sprites with padding 2 have a padded area of 8712; with the 15 percent allowance its
// root is 100, so the width becomes 128. The second sprite would need 68 + 64 + 2 = 134, so it
// opens a shelf at y = 68. The height needed is 68 + 64 + 2 = 134, which becomes 256.
PackResult Pack(const std::vector<PlacedSprite>& aSizes, int aPadding) {
    PackResult result;
    result.placed = aSizes;
    long area = 0;
    int widest = 0;
    for (const PlacedSprite& s : aSizes) {
        area += static_cast<long>(s.width + aPadding) * (s.height + aPadding);
        // The widest sprite needs padding on both sides. As the width is never below this, a
        // sprite always fits at the start of a shelf, and the first one never opens a second
        // shelf.
        widest = std::max(widest, s.width + 2 * aPadding);
    }
    // Indices are sorted instead of the sprites, so that the result keeps the input order. Build
    // relies on this to match positions with its canvases.
    std::vector<std::size_t> order(aSizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t l, std::size_t r) { return aSizes[l].height > aSizes[r].height; });
    int width =
        NextPowerOfTwo(std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area) * 1.15))));
    int x = aPadding, y = aPadding, shelf = 0;
    for (const std::size_t i : order) {
        PlacedSprite& s = result.placed[i];
        if (x + s.width + aPadding > width) {
            x = aPadding;
            y += shelf + aPadding;
            shelf = 0;
        }
        s.x = x;
        s.y = y;
        x += s.width + aPadding;
        // With the tallest first, the first sprite on a shelf sets its height and later ones fit
        // beneath it.
        shelf = std::max(shelf, s.height);
    }
    result.width = width;
    result.height = NextPowerOfTwo(y + shelf + aPadding);
    return result;
}

// The root of the determinant is the factor by which lengths grow on average; abs is needed
// because a flip makes the determinant negative. For the transforms DrawShape builds, rotation and
// skew cancel out and the size of "scale" remains. Line and outline widths are multiplied by it.
double SpriteSheetBuilder::Transform::Scale() const { return std::sqrt(std::abs(a * d - b * c)); }

// The result applies aInner first and this transform second, so a parent calls it with the child's
// local transform. Swapping the two would, for example, leave a child's offset unscaled by its
// parent.
SpriteSheetBuilder::Transform SpriteSheetBuilder::Transform::Then(const Transform& aInner) const {
    Transform t;
    t.a = a * aInner.a + c * aInner.b;
    t.b = b * aInner.a + d * aInner.b;
    t.c = a * aInner.c + c * aInner.d;
    t.d = b * aInner.c + d * aInner.d;
    t.tx = a * aInner.tx + c * aInner.ty + tx;
    t.ty = b * aInner.tx + d * aInner.ty + ty;
    return t;
}

SpriteSheetBuilder::SpriteSheetBuilder(const std::filesystem::path& aPalette,
                                       const std::filesystem::path& aSymbols,
                                       const std::filesystem::path& aRegularFont,
                                       const std::filesystem::path& aBoldFont)
    : pPaletteDocument(SourceDocument::Read(aPalette)),
      pSymbolsDocument(SourceDocument::Read(aSymbols)),
      pRegular(aRegularFont.string()),
      pBold(aBoldFont.string()) {
    // Every palette colour is parsed here, so a bad one fails at construction even if no sprite
    // uses it.
    for (const auto& [name, value] : pPaletteDocument.Root().Get("colors").Members()) {
        bool ok = false;
        const Rgba color = ParseHexColor(value.String(), ok);
        if (!ok) value.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        pPalette.emplace(name, color);
    }
    // Symbols are kept as nodes and their contents are read only when a shape uses them. The nodes
    // point into pSymbolsDocument, which is why the builder keeps that document.
    for (const auto& [name, value] : pSymbolsDocument.Root().Get("symbols").Members())
        pSymbols.emplace(name, value);
}

Rgba SpriteSheetBuilder::Color(const Node& aNode) const {
    const std::string& text = aNode.String();
    // A leading '#' always means a literal colour, so a palette name cannot start with it.
    if (!text.empty() && text[0] == '#') {
        bool ok = false;
        const Rgba color = ParseHexColor(text, ok);
        if (!ok) aNode.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return color;
    }
    const auto found = pPalette.find(text);
    if (found == pPalette.end()) aNode.Fail("\"" + text + "\" is not a colour of the palette");
    return found->second;
}

SpriteSheetBuilder::Outline SpriteSheetBuilder::ReadOutline(const Node& aNode,
                                                            const Outline& aDefault) const {
    // Starting from the default lets a description override just the width or just the colour and
    // inherit the other.
    Outline outline = aDefault;
    if (aNode.IsNumber()) {
        outline.width = aNode.Number(0.0, 64.0);
        // A bare number gives no colour. If the inherited one has zero alpha, the palette's
        // "outline" entry is used, or opaque black without such an entry, so that the outline can
        // be seen.
        if (outline.color.a == 0.0f)
            outline.color = pPalette.count("outline") ? pPalette.at("outline") : Rgba{0, 0, 0, 1};
        return outline;
    }
    for (const auto& [name, value] : aNode.Members({"width", "color"})) {
        if (name == "width") outline.width = value.Number(0.0, 64.0);
        else outline.color = Color(value);
    }
    return outline;
}

void SpriteSheetBuilder::DrawShapes(Canvas& aCanvas, const Node& aShapes, const Transform& aTransform,
                                    int aPass, const Outline& aOutline, int aDepth) const {
    // The sprite's own list is depth 0, and each group or symbol adds one, so depth 8 still draws
    // and 9 fails. Without the limit a symbol that uses itself would recurse until the stack ran
    // out.
    if (aDepth > 8) aShapes.Fail("symbols nest deeper than 8 (a symbol that uses itself?)");
    for (const Node& shape : aShapes.Elements())
        DrawShape(aCanvas, shape, aTransform, aPass, aOutline, aDepth);
}

// Pass 0 paints the outlines of every shape, pass 1 the shapes, so that an outline never covers a
// neighbouring part of the same sprite.
void SpriteSheetBuilder::DrawShape(Canvas& aCanvas, const Node& aShape, const Transform& aTransform,
                                   int aPass, const Outline& aOutline, int aDepth) const {
    // The call is made for its check that all keys are known; the returned list is not used. It
    // runs for shapes of every kind, so a key that belongs to another kind passes.
    const auto members = aShape.Members(
        {"rect",  "radius", "circle", "ellipse", "ring",    "arc",     "from",    "to",   "width", "polygon",
         "line",  "closed", "text",   "at",      "size",    "align",   "spacing", "font", "fit",   "use",
         "scale", "rotate", "flip",   "color",   "outline", "opacity", "shapes",  "skew"});
    // Inherited settings are refined on the way down: sheet, sprite, group or use, symbol, then
    // the single shape, where the innermost one that sets a value wins.
    Outline outline = aShape.Has("outline") ? ReadOutline(aShape.Get("outline"), aOutline) : aOutline;

    if (aShape.Has("use") || aShape.Has("shapes")) {
        Transform local;
        const double scale = aShape.NumberOr("scale", 1.0);
        const double angle = aShape.NumberOr("rotate", 0.0) * std::numbers::pi / 180.0;
        const double flip = aShape.BoolOr("flip", false) ? -1.0 : 1.0;
        const double skew = aShape.NumberOr("skew", 0.0);
        const Point at = aShape.Has("at") ? ReadPoint(aShape.Get("at")) : Point{};
        // The columns (a, b) and (c, d) are the images of the x and y axes. A point is flipped in
        // x, skewed by adding skew times y to x, scaled, rotated and then moved to "at". With
        // rotate 90, scale 2 and at [10, 0], a is 0 and b is 2, so (1, 0) lands on (10, 2).
        local.a = std::cos(angle) * scale * flip;
        local.b = std::sin(angle) * scale * flip;
        local.c = (-std::sin(angle) + skew * std::cos(angle)) * scale;
        local.d = (std::cos(angle) + skew * std::sin(angle)) * scale;
        local.tx = at.x;
        local.ty = at.y;
        const Transform combined = aTransform.Then(local);
        // When both keys are given, "shapes" is drawn and "use" is ignored.
        if (aShape.Has("shapes")) {
            DrawShapes(aCanvas, aShape.Get("shapes"), combined, aPass, outline, aDepth + 1);
        } else {
            const Node use = aShape.Get("use");
            const auto symbol = pSymbols.find(use.String());
            if (symbol == pSymbols.end())
                use.Fail("no symbol \"" + use.String() + "\" in the symbols document");
            const Node& definition = symbol->second;
            // The outline at the place of use is the default for the symbol's own, so a symbol
            // that sets only a width takes its colour from the shape that uses it.
            const Outline symbolOutline =
                definition.Has("outline") ? ReadOutline(definition.Get("outline"), outline) : outline;
            DrawShapes(aCanvas, definition.Get("shapes"), combined, aPass, symbolOutline, aDepth + 1);
        }
        return;
    }

    Rgba color = aShape.Has("color") ? Color(aShape.Get("color")) : Rgba{1, 1, 1, 1};
    color.a *= static_cast<float>(aShape.Has("opacity") ? aShape.Get("opacity").Number(0.0, 1.0) : 1.0);
    const double scale = aTransform.Scale();
    Contours shape;
    bool isLine = false;
    double lineWidth = 0.0;
    Contour linePoints;
    bool lineClosed = false;
    // The first key found in this chain decides the kind of shape. Each branch builds contours in
    // the shape's own coordinates; the transform is applied after the chain, once for all kinds.
    if (aShape.Has("rect")) {
        const auto r = ReadNumbers(aShape.Get("rect"), 4, "[x, y, width, height]");
        shape.push_back(RoundedRect(r[0], r[1], r[2], r[3], aShape.NumberOr("radius", 0.0)));
    } else if (aShape.Has("circle")) {
        const auto c = ReadNumbers(aShape.Get("circle"), 3, "[x, y, radius]");
        shape.push_back(Ellipse(c[0], c[1], c[2], c[2]));
    } else if (aShape.Has("ellipse")) {
        const auto e = ReadNumbers(aShape.Get("ellipse"), 4, "[x, y, radius x, radius y]");
        shape.push_back(Ellipse(e[0], e[1], e[2], e[3]));
    } else if (aShape.Has("ring")) {
        const Node ring = aShape.Get("ring");
        // A list of any length but 4 is checked against 3, so ReadNumbers reports the wrong count
        // with both allowed forms.
        const auto c =
            ReadNumbers(ring, ring.Size() == 4 ? 4 : 3, "[x, y, radius] or [x, y, radius x, radius y]");
        const double w = aShape.Get("width").Number(0.1, 1000.0);
        const double rx = c[2], ry = c.size() == 4 ? c[3] : c[2];
        shape.push_back(Ellipse(c[0], c[1], rx + w / 2, ry + w / 2));
        // The inner ellipse runs the other way round so that it cuts a hole. The width lies half
        // on each side of the radius: radius 10 and width 4 give 12 and 8. The inner radius stops
        // at 0 when the width is more than twice the radius, which a negative value would turn
        // inside out.
        shape.push_back(Reversed(Ellipse(c[0], c[1], std::max(0.0, rx - w / 2), std::max(0.0, ry - w / 2))));
    } else if (aShape.Has("arc")) {
        const auto c = ReadNumbers(aShape.Get("arc"), 3, "[x, y, radius]");
        shape.push_back(ArcBand(c[0], c[1], c[2], aShape.Get("width").Number(0.1, 1000.0),
                                aShape.Get("from").Number(), aShape.Get("to").Number()));
        Orient(shape);
    } else if (aShape.Has("polygon")) {
        Contour contour;
        for (const Node& p : aShape.Get("polygon").Elements()) contour.push_back(ReadPoint(p));
        if (contour.size() < 3) aShape.Get("polygon").Fail("a polygon needs at least 3 points");
        shape.push_back(contour);
        Orient(shape);
    } else if (aShape.Has("line")) {
        // Only the centre line is kept here. The stroke is made after the transform, where its
        // width is scaled separately.
        for (const Node& p : aShape.Get("line").Elements()) linePoints.push_back(ReadPoint(p));
        if (linePoints.size() < 2) aShape.Get("line").Fail("a line needs at least 2 points");
        lineWidth = aShape.Get("width").Number(0.1, 1000.0);
        lineClosed = aShape.BoolOr("closed", false);
        isLine = true;
    } else if (aShape.Has("text")) {
        const Font& font = aShape.StringOr("font", "bold") == "regular" ? pRegular : pBold;
        double size = aShape.Get("size").Number(1.0, 1000.0);
        const double spacing = aShape.NumberOr("spacing", 0.0);
        double advance = 0.0;
        shape = font.Text(aShape.Get("text").String(), size, spacing, advance);
        // Text is only ever shrunk to "fit", never enlarged, and by the same factor in both
        // directions so that letters keep their proportions. An advance of 120 with fit 90 gives
        // 0.75.
        if (aShape.Has("fit") && advance > aShape.Get("fit").Number(1.0, 10000.0)) {
            const double factor = aShape.Get("fit").Number() / advance;
            for (Contour& contour : shape)
                for (Point& p : contour) p = {p.x * factor, p.y * factor};
            // The alignment below works with the advance, so it has to shrink along with the
            // contours.
            advance *= factor;
        }
        // The text is centred vertically on the extent of its actual contours, not on font
        // metrics, so "at" is the middle of what is seen. Without contours the two start values
        // add up to 0 and there is nothing to move.
        double top = 1e30, bottom = -1e30;
        for (const Contour& contour : shape)
            for (const Point& p : contour) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
        const Point at = ReadPoint(aShape.Get("at"));
        const std::string align = aShape.StringOr("align", "center");
        double dx = at.x - advance / 2.0;
        if (align == "left") dx = at.x;
        else if (align == "right") dx = at.x - advance;
        else if (align != "center") aShape.Get("align").Fail("expected left, center or right");
        const double dy = at.y - (top + bottom) / 2.0;
        for (Contour& contour : shape)
            for (Point& p : contour) p = {p.x + dx, p.y + dy};
    } else {
        aShape.Fail(
            "a shape needs one of rect, circle, ellipse, ring, arc, polygon, line, text, use or shapes");
    }
    (void)members;

    if (isLine) {
        Contour points = Transformed(linePoints, aTransform);
        // The outline shows on both sides of the line, so its width counts twice: a line of 4 with
        // an outline of 1 is stroked 6 wide here, and pass 1 paints the 4 over it.
        if (aPass == 0 && outline.width > 0.0)
            aCanvas.Fill(Stroke(points, (lineWidth + 2.0 * outline.width) * scale, lineClosed),
                         outline.color);
        if (aPass == 1) aCanvas.Fill(Stroke(points, lineWidth * scale, lineClosed), color);
        return;
    }
    for (Contour& contour : shape) contour = Transformed(contour, aTransform);
    if (aPass == 0 && outline.width > 0.0) {
        // The shape grown by bands along its edges. Its own contours keep their directions (holes
        // stay holes) but run the way the bands do, so that the two add up instead of cancelling.
        Contours grown = shape;
        // The sum of the signed areas gives the direction of the shape as a whole, since a ring's
        // outer contour outweighs its hole. The sign can also come from a flip, which reverses
        // every contour. Turning all of them together keeps holes opposite to their surroundings.
        double area = 0.0;
        for (const Contour& contour : grown) area += SignedArea(contour);
        if (area < 0.0)
            for (Contour& contour : grown) contour = Reversed(contour);
        for (const Contour& contour : shape) {
            // A band is centred on the edge, so twice the width leaves the full outline width
            // outside; pass 1 covers the inner half.
            Contours band = Stroke(contour, 2.0 * outline.width * scale, true);
            grown.insert(grown.end(), band.begin(), band.end());
        }
        aCanvas.Fill(grown, outline.color);
    }
    if (aPass == 1) aCanvas.Fill(shape, color);
}

BuiltSheet SpriteSheetBuilder::Build(const SourceDocument& aSheet) const {
    const Node root = aSheet.Root();
    // Called only to reject unknown or repeated keys, as for each sprite below.
    root.Members({"sheet", "cell", "outline", "padding", "sprites"});
    BuiltSheet sheet;
    sheet.path = root.Get("sheet").String();
    const auto cell = ReadNumbers(root.Get("cell"), 2, "[width, height]");
    const Outline sheetOutline =
        root.Has("outline") ? ReadOutline(root.Get("outline"), Outline{}) : Outline{};
    const int padding = root.Has("padding") ? root.Get("padding").Integer(0, 16) : 2;

    // These two lists grow together, so index i means the same sprite in both and later in the
    // packed result.
    std::vector<PlacedSprite> sizes;
    std::vector<Canvas> drawn;
    for (const Node& sprite : root.Get("sprites").Elements()) {
        sprite.Members({"name", "size", "shapes", "outline"});
        PlacedSprite placed;
        placed.name = sprite.Get("name").String();
        if (placed.name.empty()) sprite.Get("name").Fail("a sprite needs a name");
        for (const PlacedSprite& earlier : sizes)
            if (earlier.name == placed.name)
                sprite.Get("name").Fail("\"" + placed.name + "\" is named twice");
        const auto size = sprite.Has("size") ? ReadNumbers(sprite.Get("size"), 2, "[width, height]") : cell;
        // Fractions are cut off: a size of 32.9 gives 32 pixels.
        placed.width = static_cast<int>(size[0]);
        placed.height = static_cast<int>(size[1]);
        if (placed.width < 1 || placed.height < 1 || placed.width > 2048 || placed.height > 2048)
            sprite.Fail("a sprite is 1 to 2048 pixels wide and tall");
        const Outline outline =
            sprite.Has("outline") ? ReadOutline(sprite.Get("outline"), sheetOutline) : sheetOutline;
        Canvas canvas(placed.width, placed.height);
        const Node shapes = sprite.Get("shapes");
        // The identity transform makes one unit of a sprite's coordinates one pixel. Pass 0 has to
        // finish for the whole list before pass 1 starts, or a later shape's outline would cover
        // an earlier shape.
        DrawShapes(canvas, shapes, Transform{}, 0, outline, 0);
        DrawShapes(canvas, shapes, Transform{}, 1, outline, 0);
        sizes.push_back(placed);
        drawn.push_back(std::move(canvas));
    }
    if (sizes.empty()) root.Get("sprites").Fail("a sheet needs at least one sprite");
    const PackResult packed = Pack(sizes, padding);
    sheet.image = Canvas(packed.width, packed.height);
    // Sprites are drawn on canvases of their own and copied in only now, because the sheet's size
    // is not known until all of them have been packed.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawn[i].CopyInto(sheet.image, packed.placed[i].x, packed.placed[i].y);
    sheet.sprites = packed.placed;
    return sheet;
}

std::string SpriteSheetBuilder::IndexJson(const BuiltSheet& aSheet) {
    std::ostringstream out;
    out << "{\n  \"texture\": \"" << aSheet.path << "\",\n  \"sprites\": [\n";
    for (std::size_t i = 0; i < aSheet.sprites.size(); ++i) {
        const PlacedSprite& s = aSheet.sprites[i];
        // Positions count from the top while the index counts from the bottom, so y is turned
        // over. In an image 256 high, a sprite at y = 2 with height 64 gets 256 - 2 - 64 = 190.
        const int bottom = aSheet.image.height() - s.y - s.height;
        out << "    {\"name\": \"" << s.name << "\", \"rect\": [" << s.x << ", " << bottom << ", " << s.width
            << ", " << s.height << "]}" << (i + 1 < aSheet.sprites.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

namespace {

// Encodes in memory, so that the bytes can go through WriteBinaryFile and an unchanged image
// leaves its file alone. aName is used only in the error message.
std::vector<unsigned char> EncodePng(const Canvas& aImage, const std::string& aName) {
    const std::vector<std::uint8_t> pixels = aImage.ToRgba8();
    std::vector<unsigned char> png;
    // The lambda must not capture anything, or it could not be passed as a C function pointer; the
    // target vector comes in through the context argument. It appends, so the data may arrive in
    // several pieces.
    const auto append = [](void* aContext, void* aData, int aSize) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(aContext);
        const auto* data = static_cast<const unsigned char*>(aData);
        bytes->insert(bytes->end(), data, data + aSize);
    };
    // The 4 is the number of channels, and the last argument is the length of a row in bytes, with
    // no gap between rows. A return of 0 means failure.
    if (stbi_write_png_to_func(append, &png, aImage.width(), aImage.height(), 4, pixels.data(),
                               aImage.width() * 4) == 0)
        throw SourceError(aName + ": the image cannot be encoded");
    return png;
}

}  // namespace

// The sheet's path may contain folders, which are created under aOutput as needed.
void SpriteSheetBuilder::Write(const BuiltSheet& aSheet, const std::filesystem::path& aOutput) {
    WriteBinaryFile(aOutput / (aSheet.path + ".png"), EncodePng(aSheet.image, aSheet.path));
    WriteFileIfChanged(aOutput / (aSheet.path + ".sheet"), IndexJson(aSheet));
}

void SpriteSheetBuilder::WritePreview(const std::vector<BuiltSheet>& aSheets,
                                      const std::filesystem::path& aFile) {
    constexpr int kRowWidth = 1900, kGap = 8;
    int x = kGap, y = kGap, row = 0, width = 0;
    std::vector<std::pair<int, int>> places;
    for (const BuiltSheet& sheet : aSheets) {
        // The first condition keeps a sheet wider than the row from opening an empty row: it stays
        // alone at the left edge. Two sheets 1024 wide do not share a row, since 1040 + 1024 is
        // over 1900.
        if (x > kGap && x + sheet.image.width() > kRowWidth) {
            x = kGap;
            y += row + kGap;
            row = 0;
        }
        places.emplace_back(x, y);
        x += sheet.image.width() + kGap;
        // x already includes the gap after the sheet, so the width needs no further margin, while
        // the height adds its last gap below.
        width = std::max(width, x);
        row = std::max(row, sheet.image.height());
    }
    Canvas preview(width, y + row + kGap);
    preview.Fill({RoundedRect(0, 0, preview.width(), preview.height(), 0)}, Rgba{0.36f, 0.39f, 0.45f, 1.0f});
    for (std::size_t i = 0; i < aSheets.size(); ++i) {
        const Canvas& image = aSheets[i].image;
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                // Blending instead of copying lets the grey background show through the
                // transparent parts of a sheet.
                preview.Blend(places[i].first + px, places[i].second + py, image.At(px, py));
            }
    }
    // Half size, each pixel the mean of four: small enough to keep beside the documents.
    Canvas half(preview.width() / 2, preview.height() / 2);
    for (int hy = 0; hy < half.height(); ++hy)
        for (int hx = 0; hx < half.width(); ++hx) {
            Rgba sum;
            for (int k = 0; k < 4; ++k) {
                // k runs over the four pixels of a block: k % 2 is the column and k / 2 the row.
                // Alpha is set to 1 instead of averaged because the background is opaque.
                const Rgba c = preview.At(2 * hx + k % 2, 2 * hy + k / 2);
                sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4, 1.0f};
            }
            half.Blend(hx, hy, sum);
        }
    WriteBinaryFile(aFile, EncodePng(half, aFile.generic_string()));
}

}  // namespace tools
