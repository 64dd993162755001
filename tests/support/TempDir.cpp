/*
 * Makes, fills and removes a scratch directory for a test, and reads whole files back, in binary
 * so that line endings survive.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters, so it needs a writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    pPath = pattern;
}

TempDir::~TempDir() {
    // With an error code a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(pPath, ignored);
}

std::filesystem::path TempDir::Write(const std::string& aName, const std::string& aText) const {
    const auto path = pPath / aName;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << aText;
    return path;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test
