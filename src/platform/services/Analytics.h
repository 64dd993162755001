#pragma once
// The analytics service: the game records named events of its event sources ("AnalyticsAds":
// "HouseInterstitialImpression"). Nothing leaves the machine: the local provider appends one JSON
// object a line to a file in the player's data folder,
//     {"time":"2027-01-01T04:05:06Z","source":"AnalyticsAds","event":"HouseInterstitialImpression"}
// and, without a file (no data folder, tests), keeps the events in memory only. A file that cannot
// be written is reported once in the log; the game goes on.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnalyticsEvent {
    std::string time;  // UTC, round-trip text
    std::string source;
    std::string name;
};

class Analytics {
public:
    // Events from now on are appended to aFile (created when missing).
    static void OpenFile(const std::filesystem::path& aFile);
    static void CloseFile();
    static const std::filesystem::path& file();

    static void Record(std::string_view aSource, std::string_view aEvent);
    // The events recorded in this run, oldest first (the last 256).
    static const std::vector<AnalyticsEvent>& recent();
    static void ClearRecent();
};

}  // namespace platform
