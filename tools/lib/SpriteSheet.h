#pragma once
// Sprite sheets drawn from their source descriptions: a palette, shared symbols and one document
// per sheet listing its sprites as vector shapes. Writes the sheet's image (PNG) and its index
// (".sheet", JSON: each sprite's name and pixel rectangle, origin at the image's bottom left).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Raster.h"
#include "SourceDocument.h"

namespace tools {

struct PlacedSprite {
    std::string name;
    int x = 0;  // top-left origin in the image
    int y = 0;
    int width = 0;
    int height = 0;
};

struct BuiltSheet {
    std::string path;  // resource path, "Sprites/Tolvek2Icons"
    Canvas image{1, 1};
    std::vector<PlacedSprite> sprites;
};

// Places rectangles on shelves, tallest first, in a power-of-two image; sizes are given with
// their names and keep their order among equal heights. Returns the image size.
struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PlacedSprite> placed;  // in the order of the input
};
PackResult Pack(const std::vector<PlacedSprite>& aSizes, int aPadding);

class SpriteSheetBuilder {
public:
    SpriteSheetBuilder(const std::filesystem::path& aPalette, const std::filesystem::path& aSymbols,
                       const std::filesystem::path& aRegularFont, const std::filesystem::path& aBoldFont);

    BuiltSheet Build(const SourceDocument& aSheet) const;
    // Writes <aOutput>/<path>.png and <path>.sheet.
    static void Write(const BuiltSheet& aSheet, const std::filesystem::path& aOutput);
    static std::string IndexJson(const BuiltSheet& aSheet);
    // Every sheet over a mid-grey background, side by side in rows: a picture for people.
    static void WritePreview(const std::vector<BuiltSheet>& aSheets, const std::filesystem::path& aFile);

private:
    struct Transform {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        double Scale() const;
        Transform Then(const Transform& aInner) const;
    };
    struct Outline {
        double width = 0.0;
        Rgba color;
    };

    Rgba Color(const Node& aNode) const;
    void DrawShapes(Canvas& aCanvas, const Node& aShapes, const Transform& aTransform, int aPass,
                    const Outline& aOutline, int aDepth) const;
    void DrawShape(Canvas& aCanvas, const Node& aShape, const Transform& aTransform, int aPass,
                   const Outline& aOutline, int aDepth) const;
    Outline ReadOutline(const Node& aNode, const Outline& aDefault) const;

    SourceDocument pPaletteDocument;
    SourceDocument pSymbolsDocument;
    std::map<std::string, Rgba, std::less<>> pPalette;
    std::map<std::string, Node, std::less<>> pSymbols;
    Font pRegular;
    Font pBold;
};

Rgba ParseHexColor(std::string_view aText, bool& aOk);

}  // namespace tools
