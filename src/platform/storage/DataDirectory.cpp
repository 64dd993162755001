/*
 * Turns the environment into one data folder path and creates that folder on request. FromProcess
 * gathers the candidates, Locate picks one from the path text, and Prepare is the step that writes
 * to the disk. An empty path means there is no folder, so test for it before calling StoreFile.
 */
#include "platform/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr const char* kFolderName = "tolvek";

bool IsAbsolute(const std::string& aPath) { return !aPath.empty() && aPath.front() == '/'; }

std::string HomeFromUserDatabase() {
    // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields return code 0 with found left null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return {};
    // pw_dir points into buffer, so the text is copied into the result before buffer is freed.
    return found->pw_dir;
}

}  // namespace

DataDirectory::Environment DataDirectory::Environment::FromProcess() {
    Environment environment;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) environment.xdgDataHome = xdg;
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME falls back to the user database.
    environment.home = home != nullptr && IsAbsolute(home) ? home : HomeFromUserDatabase();
    return environment;
}

std::filesystem::path DataDirectory::Locate(const std::filesystem::path& aOverride,
                                            const Environment& aEnvironment) {
    if (!aOverride.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(aOverride, error);
        return (error ? aOverride : absolute).lexically_normal();
    }
    if (IsAbsolute(aEnvironment.xdgDataHome))
        return (std::filesystem::path(aEnvironment.xdgDataHome) / kFolderName).lexically_normal();
    if (IsAbsolute(aEnvironment.home))
        return (std::filesystem::path(aEnvironment.home) / ".local" / "share" / kFolderName)
            .lexically_normal();
    return {};
}

std::filesystem::path DataDirectory::Prepare(const std::filesystem::path& aOverride,
                                             const Environment& aEnvironment) {
    const std::filesystem::path folder = Locate(aOverride, aEnvironment);
    if (folder.empty()) {
        Log::Error(
            "[DataDirectory] No data folder: HOME is not set and the user has no home folder; "
            "pass --data-dir DIR");
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is not an error here, so preparing the same folder again succeeds.
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("[DataDirectory] Cannot create the data folder " + folder.string() + ": " +
                   (error ? error.message() : std::string("it is not a folder")));
        return {};
    }
    return folder;
}

std::filesystem::path DataDirectory::StoreFile(const std::filesystem::path& aDataDirectory) {
    // An empty folder would give the relative path store.db, in the current directory.
    return aDataDirectory / "store.db";
}

}  // namespace platform
