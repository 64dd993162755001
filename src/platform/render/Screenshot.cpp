/*
 * Handles screenshots from command line to file: it takes the options out of the arguments, picks
 * an unused file name and writes RGBA pixels as a PNG. The functions share no state; the caller
 * passes the folder or file from the options on to the writing step.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <charconv>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::Screenshot {

// Unknown arguments are collected in a separate list that replaces aArguments only on success.
// After a failure aArguments is unchanged, but options parsed before the bad one are already in
// aOptions.
bool TakeOptions(std::vector<std::string>& aArguments, ScreenshotOptions& aOptions, std::string& aError) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < aArguments.size(); ++i) {
        const std::string& option = aArguments[i];
        if (option == "--screenshot-dir") {
            if (i + 1 >= aArguments.size() || aArguments[i + 1].empty()) {
                aError = "--screenshot-dir needs a folder";
                return false;
            }
            // The increment skips the value, so it is not read as an option of its own in the next
            // round.
            aOptions.folder = aArguments[++i];
        } else if (option == "--screenshot-after") {
            if (i + 2 >= aArguments.size() || aArguments[i + 2].empty()) {
                aError = "--screenshot-after needs a number of frames and a file";
                return false;
            }
            const std::string& count = aArguments[i + 1];
            long frames = 0;
            const auto result = std::from_chars(count.data(), count.data() + count.size(), frames);
            // The end pointer check refuses trailing text such as "12x", which from_chars alone
            // would accept as 12; the error code covers empty and overflowing input. Zero frames
            // is allowed.
            if (result.ec != std::errc() || result.ptr != count.data() + count.size() || frames < 0) {
                aError = "--screenshot-after: not a number of frames: " + count;
                return false;
            }
            aOptions.afterFrames = frames;
            aOptions.afterFile = aArguments[i + 2];
            i += 2;
        } else {
            rest.push_back(option);
        }
    }
    aArguments = std::move(rest);
    return true;
}

bool WritePng(const std::filesystem::path& aPath, const std::vector<std::uint8_t>& aPixels, int aWidth,
              int aHeight) {
    // Four bytes per pixel: 1280 x 720 needs 3,686,400. The sides are widened before multiplying
    // so that the product does not overflow int, and a short buffer is refused because the encoder
    // would read past its end.
    if (aWidth < 1 || aHeight < 1 ||
        aPixels.size() < static_cast<std::size_t>(aWidth) * static_cast<std::size_t>(aHeight) * 4) {
        Log::Error("[Screenshot] No picture to write to " + aPath.string() + ".");
        return false;
    }
    std::error_code error;
    // The error is not examined here: if the folder cannot be made, the write below fails and is
    // logged.
    if (aPath.has_parent_path()) std::filesystem::create_directories(aPath.parent_path(), error);
    // The flip flag is global to the stb library, so it is set before each write to keep the first
    // row at the top.
    stbi_flip_vertically_on_write(0);
    if (!stbi_write_png(aPath.string().c_str(), aWidth, aHeight, 4, aPixels.data(), aWidth * 4)) {
        Log::Error("[Screenshot] Cannot write " + aPath.string() + ".");
        return false;
    }
    Log::Info("[Screenshot] Wrote " + aPath.string() + " (" + std::to_string(aWidth) + " x " +
              std::to_string(aHeight) + ").");
    return true;
}

std::filesystem::path NextPath(const std::filesystem::path& aFolder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "Tolvek-%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = aFolder / (std::string(stamp) + ".png");
    std::error_code error;
    // A second picture within the same second gets "-2". The name is not reserved, so a file must
    // be written before the next call can see it as taken. If the existence check itself fails, it
    // returns false and the loop ends.
    for (int n = 2; std::filesystem::exists(path, error); ++n) {
        path = aFolder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return path;
}

}  // namespace platform::Screenshot
