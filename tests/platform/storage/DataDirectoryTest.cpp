/*
 * Checks how the data folder is chosen from an override, XDG_DATA_HOME and HOME, and how it is
 * created. Locate gets these values as arguments, so the table of cases needs no change to the
 * process environment, while Prepare works on real folders below a temporary one.
 */
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TempDir.h"

using platform::DataDirectory;

TEST(DataDirectory, FolderComesFromTheArgumentThenXdgDataHomeThenHome) {
    // A relative override is resolved against the working directory and normalised:
    // "saves/../mine" becomes mine directly below it.
    const auto current = std::filesystem::current_path();
    const struct {
        const char* override;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    } cases[] = {
        {"/games/data", "/xdg", "/home/pat", "/games/data"},
        {"saves/../mine", "/xdg", "/home/pat", current / "mine"},
        {"", "/xdg/", "/home/pat", "/xdg/tolvek"},
        {"", "relative/xdg", "/home/pat", "/home/pat/.local/share/tolvek"},
        {"", "", "/home/pat", "/home/pat/.local/share/tolvek"},
        {"", "", "", ""},
        {"", "", "relative-home", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataDirectory::Locate(c.override, {c.xdg, c.home}), c.expected)
            << "override '" << c.override << "', XDG_DATA_HOME '" << c.xdg << "', HOME '" << c.home << "'";
    }
    EXPECT_EQ(DataDirectory::StoreFile("/games/data"), "/games/data/store.db");
}

TEST(DataDirectory, PrepareCreatesTheFolderWithItsParents) {
    test::TempDir dir;
    // Neither "a" nor "b" exists yet, so creating only the last folder would fail.
    const auto folder = DataDirectory::Prepare({}, {(dir.Path() / "a" / "b").string(), "/nowhere"});
    EXPECT_EQ(folder, dir.Path() / "a" / "b" / "tolvek");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataDirectory, PrepareReportsAFolderThatCannotBeMade) {
    test::TempDir dir;
    // A regular file cannot have children, so creating blocker/data fails even for the superuser.
    const auto blocker = dir.Write("blocker", "a file where a folder should be");
    platform::LogCapture log;
    EXPECT_TRUE(DataDirectory::Prepare(blocker / "data").empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[DataDirectory] Cannot create the data folder " + (blocker / "data").string()));

    // With nothing to derive a folder from, the error has to name the option that helps.
    EXPECT_TRUE(DataDirectory::Prepare({}, {"", ""}).empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "pass --data-dir DIR"));
}
