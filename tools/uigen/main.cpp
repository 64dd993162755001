// uigen: the interface layout documents from the layout sources, the theme, the localization
// document and the sprite sheet descriptions. The same sources give the same documents.
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "uigen/LayoutGen.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: uigen --theme FILE --localization FILE --sheets DIR (--kinds FILE | --all-kinds) "
                 "--out DIR "
                 "SOURCE...\n";
    return 2;
}

// Sprite names by sheet name ("Tolvek2Icons"), from the sheet descriptions of the sprite generator.
std::map<std::string, std::set<std::string>> ReadSheets(const fs::path& aFolder) {
    std::map<std::string, std::set<std::string>> sheets;
    for (const fs::directory_entry& entry : fs::directory_iterator(aFolder)) {
        if (entry.path().extension() != ".json") continue;
        const content::Json sheet = content::ReadJsonFile(entry.path());
        std::set<std::string>& names = sheets[entry.path().stem().string()];
        for (const content::Json& sprite : sheet.value("sprites", content::Json::array()))
            if (sprite.contains("name") && sprite["name"].is_string())
                names.insert(sprite["name"].get<std::string>());
    }
    return sheets;
}

}  // namespace

int main(int aCount, char** aArguments) {
    std::optional<content::ToolArguments> arguments = content::ReadToolArguments(
        aCount, aArguments, {"--theme", "--localization", "--sheets", "--out"}, true);
    if (!arguments) return Usage();
    std::map<std::string, std::string>& options = arguments->options;
    const std::vector<std::string>& sources = arguments->files;
    const bool allKinds = arguments->allKinds;
    try {
        layout::LayoutGen generator(
            content::ReadJsonFile(options["--theme"]), layout::ReadLocalization(options["--localization"]),
            ReadSheets(options["--sheets"]),
            allKinds ? content::Kinds::All() : content::Kinds::Read(options["--kinds"]));
        for (const std::string& source : sources) generator.AddSource(source);
        for (const auto& [path, document] : generator.Build()) {
            content::WriteFile(options["--out"], path + ".json", content::Dump(document, true));
            // An unchanged document keeps its bytes but is marked as made now, so the build is done with it.
            fs::last_write_time(fs::path(options["--out"]) / (path + ".json"),
                                fs::file_time_type::clock::now());
            std::cout << "[UiGen] " << path << "\n";
        }
        std::string left;
        for (const auto& [kind, count] : generator.kinds().left())
            left += (left.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
        if (!left.empty()) std::cout << "[UiGen] left out, not registered yet: " << left << "\n";
    } catch (const std::exception& error) {
        std::cerr << "[UiGen] " << error.what() << "\n";
        return 1;
    }
    return 0;
}
