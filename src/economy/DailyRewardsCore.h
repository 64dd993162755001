#pragma once
// The clock of the daily rewards: the device's local date and time (platform::WallClock, fixed for
// runs that must repeat), taken at start and on resume
// and advanced by real frame time in between, and the round-trip text form of a moment
// ("2026-12-23T09:42:13.0000000+01:00") the claims are stored in.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

using DateTime = std::chrono::system_clock::time_point;
using TimeSpan = std::chrono::system_clock::duration;

class DailyRewardsCore : public platform::Component {
public:
    bool isSingleton = false;
    std::string errorMessage;
    bool isErrorConnect = false;
    DateTime now{};
    int maxRetries = 3;
    // Told once the clock is set: (error, message).
    platform::UiEvent<bool, std::string> onInitialize;
    bool isInitialized = false;

    void InitializeDate();
    void RefreshTime();
    // Advances the clock by the real frame time.
    void TickTime();

    // "HH:MM:SS" of a span (hours not wrapped at a day).
    static std::string GetFormattedTime(TimeSpan aSpan);
    // The round-trip text of a moment in the device's time zone, and back; nothing for a text
    // that is not of that form.
    static std::string FormatRoundTrip(DateTime aMoment);
    [[nodiscard]] static std::optional<DateTime> ParseRoundTrip(std::string_view aText);
};
