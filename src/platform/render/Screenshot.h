#pragma once
// Screenshots: F12 writes the next frame to the screenshot folder, and `--screenshot-after N FILE`
// writes the frame after N frames to FILE and ends the run (tests and tools use it).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScreenshotOptions {
    std::filesystem::path folder = "Screenshots";  // --screenshot-dir DIR: where F12 writes
    std::optional<long> afterFrames;               // --screenshot-after N FILE
    std::filesystem::path afterFile;
};

namespace Screenshot {

// Takes "--screenshot-dir DIR" and "--screenshot-after N FILE" out of aArguments (leaving the
// rest in order). False with aError set for a missing or bad value.
bool TakeOptions(std::vector<std::string>& aArguments, ScreenshotOptions& aOptions, std::string& aError);
// Writes RGBA pixels (rows from the top) as a PNG, creating the folder; false (logged) on a fault.
bool WritePng(const std::filesystem::path& aPath, const std::vector<std::uint8_t>& aPixels, int aWidth,
              int aHeight);
// A new file name in aFolder: "Tolvek-YYYYMMDD-HHMMSS.png", with "-2", "-3" ... when taken.
std::filesystem::path NextPath(const std::filesystem::path& aFolder);

}  // namespace Screenshot

}  // namespace platform
