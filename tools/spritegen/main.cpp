// spritegen: draws the interface's sprite sheets from their source descriptions.
// usage: spritegen --palette FILE --symbols FILE --font FILE --bold-font FILE --out DIR
//                  [--preview PNG] SHEET.json...
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "SpriteSheet.h"

int main(int aCount, char** aArguments) {
    std::string palette, symbols, font, boldFont, out, preview;
    std::vector<std::string> sheets;
    for (int i = 1; i < aCount; ++i) {
        const std::string argument = aArguments[i];
        // Takes the argument after the current switch and moves i onto it, so the loop does not
        // mistake the value for a sheet. It captures i by reference for that reason. A switch at
        // the end of the line exits with 2 on the spot.
        const auto value = [&]() -> std::string {
            if (i + 1 >= aCount) {
                std::cerr << "spritegen: " << argument << " needs a value\n";
                std::exit(2);
            }
            return aArguments[++i];
        };
        if (argument == "--palette") palette = value();
        else if (argument == "--symbols") symbols = value();
        else if (argument == "--font") font = value();
        else if (argument == "--bold-font") boldFont = value();
        else if (argument == "--out") out = value();
        else if (argument == "--preview") preview = value();
        else sheets.push_back(argument);
    }
    // --preview is the one switch that may be left out.
    if (palette.empty() || symbols.empty() || font.empty() || boldFont.empty() || out.empty() ||
        sheets.empty()) {
        std::cerr << "usage: spritegen --palette FILE --symbols FILE --font FILE --bold-font FILE --out DIR "
                     "SHEET.json...\n";
        return 2;
    }
    try {
        const tools::SpriteSheetBuilder builder(palette, symbols, font, boldFont);
        std::vector<tools::BuiltSheet> built;
        for (const std::string& sheet : sheets) {
            // A sheet is written as soon as it is built, so the sheets before a failing one are
            // already in the output folder. All of them are kept in `built` for the preview.
            built.push_back(builder.Build(tools::SourceDocument::Read(sheet)));
            tools::SpriteSheetBuilder::Write(built.back(), out);
        }
        // This waits for the loop to end because the preview takes the whole list of sheets.
        if (!preview.empty()) tools::SpriteSheetBuilder::WritePreview(built, preview);
    } catch (const std::exception& error) {
        std::cerr << "spritegen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
