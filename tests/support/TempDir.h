#pragma once
#include <filesystem>
#include <string>

namespace test {

// A fresh directory under the system's temporary directory, removed with its contents
// when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return pPath; }
    std::filesystem::path Write(const std::string& aName, const std::string& aText) const;

private:
    std::filesystem::path pPath;
};

std::string ReadFile(const std::filesystem::path& aPath);

}  // namespace test
