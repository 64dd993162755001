// The generators are deterministic: run again on the committed sources they write, byte for byte,
// the files the build generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Lists the regular files at any depth as paths relative to aRoot, so two trees in different
// places can be compared. The sort is needed because directory iteration has no fixed order.
std::vector<fs::path> FilesBelow(const fs::path& aRoot) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(aRoot))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), aRoot));
    std::sort(files.begin(), files.end());
    return files;
}

// Compares the file lists first, then the contents. aSkip is matched against the bare file name
// and filters the expected side only, so a skipped name that does turn up in aActual fails the
// list comparison.
void ExpectSameFiles(const fs::path& aExpected, const fs::path& aActual,
                     const std::vector<std::string>& aSkip) {
    std::vector<fs::path> expected;
    for (const fs::path& file : FilesBelow(aExpected)) {
        bool skip = false;
        for (const std::string& name : aSkip) skip = skip || file.filename() == name;
        if (!skip) expected.push_back(file);
    }
    // A missing or extra file ends the comparison here, before the loop reads a file that may not
    // exist in both trees.
    ASSERT_EQ(expected, FilesBelow(aActual));
    for (const fs::path& file : expected)
        EXPECT_TRUE(test::ReadFile(aExpected / file) == test::ReadFile(aActual / file)) << file << " differs";
}

std::string Quoted(const fs::path& aPath) { return "'" + aPath.string() + "'"; }

// Joins the folder's .json files, subfolders left out, into quoted arguments. Each one brings its
// own leading space, so callers append the result straight after an option. Sorting keeps the
// command line the same from run to run.
std::string Glob(const fs::path& aFolder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(aFolder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string list;
    for (const fs::path& file : files) list += " " + Quoted(file);
    return list;
}

const fs::path kSources = TOLVEK_SOURCE_DIR "/tools";
const fs::path kGenerated = TOLVEK_GENERATED_DIR;

TEST(DeterminismTest, SoundsComeOutTheSameEveryRun) {
    test::TempDir dir;
    const std::string command = Quoted(SOUNDGEN) + " --out " + Quoted(dir.Path() / "Audio") + " --effects" +
                                Glob(kSources / "soundgen" / "effects") + " --music" +
                                Glob(kSources / "soundgen" / "music");
    // A failed generator stops the test here and prints the command, rather than a list of missing
    // files.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The stamp is in the build's folder but is not expected from a direct run of the tool.
    ExpectSameFiles(kGenerated / "Audio", dir.Path() / "Audio", {"sounds.stamp"});
}

TEST(DeterminismTest, SpriteSheetsComeOutTheSameEveryRun) {
    test::TempDir dir;
    const fs::path sources = kSources / "spritegen";
    const std::string fonts = "/usr/share/fonts/truetype/dejavu/";
    const std::string command = Quoted(SPRITEGEN) + " --palette " + Quoted(sources / "palette.json") +
                                " --symbols " + Quoted(sources / "symbols.json") + " --font " + fonts +
                                "DejaVuSans.ttf --bold-font " + fonts + "DejaVuSans-Bold.ttf --out " +
                                Quoted(dir.Path()) + Glob(sources / "sheets");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ExpectSameFiles(kGenerated / "Sprites", dir.Path() / "Sprites", {"preview.png"});
}

}  // namespace
