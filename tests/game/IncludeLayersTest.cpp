// The source tree keeps its layers: every include points to the file's own folder or down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Folder name -> its layer's rank (the line of layers.txt, from 0).
std::map<std::string, int> ReadLayers(const fs::path& aFile) {
    // Folders named on one line share a rank, which makes them neighbours that may not include
    // each other. If the file cannot be opened the map stays empty, and each top folder is then
    // reported as unknown.
    std::map<std::string, int> ranks;
    std::ifstream in(aFile);
    std::string line;
    int rank = 0;
    while (std::getline(in, line)) {
        // Skipped lines take no rank: in the first test's table the comment is passed over, so
        // platform is 0, data 1, game 2, combat and economy 3, app 4.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        for (std::string folder; words >> folder;) ranks[folder] = rank;
        ++rank;
    }
    return ranks;
}

// "file:line: ..." for every include of a project header that points up or sideways, and for
// every folder the table does not know. Files directly in the root (the program's main) are the
// top and may include anything.
std::vector<std::string> LayerViolations(const fs::path& aRoot) {
    const std::map<std::string, int> ranks = ReadLayers(aRoot / "layers.txt");
    // Captures the first folder of a quoted path. An include in angle brackets, or a quoted one
    // without a slash, does not match and is passed over.
    const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/[^"]*")");
    std::vector<std::string> problems;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(aRoot)) {
        const fs::path relative = fs::relative(entry.path(), aRoot);
        if (entry.is_directory()) {
            // Only top folders need a rank: platform/core has two parts and is judged by platform.
            if (std::distance(relative.begin(), relative.end()) == 1 && !ranks.contains(relative.string()))
                problems.push_back(relative.string() + ": a folder without a layer in layers.txt");
            continue;
        }
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        if (std::distance(relative.begin(), relative.end()) < 2) continue;
        const std::string folder = relative.begin()->string();
        // An unknown folder has its own entry in the list already, so its files are skipped;
        // ranks.at(folder) below would throw for them.
        if (!ranks.contains(folder)) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[1];
            // A target missing from the table is taken to lie outside the layers. It must be
            // sorted out before the next line, because at() throws on an unknown name.
            if (target == folder || !ranks.contains(target)) continue;
            // A smaller rank lies lower: data (1) may include platform (0), while combat including
            // economy (3 and 3) falls through and is reported as beside.
            if (ranks.at(target) < ranks.at(folder)) continue;
            problems.push_back(relative.string() + ":" + std::to_string(number) + ": includes " + target +
                               "/, which is " + (ranks.at(target) == ranks.at(folder) ? "beside" : "above") +
                               " " + folder + "/");
        }
    }
    return problems;
}

void Write(const fs::path& aFile, const std::string& aText) {
    fs::create_directories(aFile.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the tree is read.
    std::ofstream(aFile) << aText;
}

}  // namespace

TEST(IncludeLayers, FindsEveryIncludeThatPointsUpOrSideways) {
    test::TempDir tree;
    const fs::path root = tree.Path();
    Write(root / "layers.txt", "# bottom first\nplatform\ndata\ngame\ncombat economy\napp\n");
    Write(root / "platform/core/Log.h", "#include <string>\n#include \"platform/core/Ref.h\"\n");
    Write(root / "platform/core/Hook.cpp", "#include \"game/Scripts.h\"\n");
    Write(root / "data/Data.h", "#include \"platform/core/Log.h\"\n");
    Write(root / "game/Scripts.h", "#include \"data/Data.h\"\n  #  include \"app/Host.h\"\n");
    Write(root / "combat/Shot.cpp", "#include \"combat/Shot.h\"\n#include \"economy/Cash.h\"\n");
    Write(root / "economy/Cash.h", "#include \"game/Scripts.h\"\n#include <vector>\n");
    Write(root / "app/Host.cpp", "#include \"economy/Cash.h\"\n#include \"combat/Shot.h\"\n");
    Write(root / "main.cpp", "#include \"app/Host.h\"\n");
    Write(root / "extras/Thing.h", "");

    std::vector<std::string> problems = LayerViolations(root);
    // A directory iterator promises no order, and the comparison below needs a fixed one.
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "combat/Shot.cpp:2: includes economy/, which is beside combat/",
                            "extras: a folder without a layer in layers.txt",
                            "game/Scripts.h:2: includes app/, which is above game/",
                            "platform/core/Hook.cpp:1: includes game/, which is above platform/",
                        }));
}

TEST(IncludeLayers, TheSourceTreeKeepsItsLayers) {
    const fs::path root = fs::path(TOLVEK_TEST_ASSETS).parent_path() / "src";
    // Without the table each top folder would be listed as a problem, so a missing file stops the
    // test here.
    ASSERT_TRUE(fs::exists(root / "layers.txt"));
    const std::vector<std::string> problems = LayerViolations(root);
    std::string listing;
    for (const std::string& problem : problems) listing += problem + "\n";
    EXPECT_TRUE(problems.empty()) << listing;
}
