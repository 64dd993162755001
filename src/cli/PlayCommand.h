#pragma once
// Starting the game from the command line.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Screenshot.h"

namespace cli {

struct PlayOptions {
    std::filesystem::path dataDirectory;  // --data-dir; empty for the user's data folder
    bool headless = false;
    std::optional<int> mission;
    bool autoplay = false;
    bool cycle = false;       // --cycle: the autoplay player plays the winnable missions in turn
    float retryAfter = 0.0f;  // --retry-after S: it retries from the pause screen after S seconds
    std::optional<long> frames;
    std::optional<unsigned long long> seed;
    platform::ScreenshotOptions screenshots;  // --screenshot-dir DIR, --screenshot-after N FILE
    bool quitAtMenu = false;                  // --quit-at-menu: stop once the main menu is shown
    bool screenshotFolderGiven = false;       // else F12 writes into the data folder's "Screenshots"
    std::filesystem::path statsFile;          // --stats FILE: per-second frame statistics
    std::filesystem::path reportFile;         // --report FILE: the run's report as JSON
    std::filesystem::path recordFile;         // --record FILE: the run's input, by frame
    std::filesystem::path replayFile;         // --replay FILE: a recorded run's input instead of the devices'
};

// Parses the options after "play" (or after the program name). Returns nothing and prints the
// fault on aErr for an unknown option or a bad value.
[[nodiscard]] std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& aArguments,
                                                          std::ostream& aErr);

// Starts the game: the data documents, the player's save and progress, the shared managers.
// Returns the exit status.
int Play(const PlayOptions& aOptions, std::ostream& aOut, std::ostream& aErr);

}  // namespace cli
