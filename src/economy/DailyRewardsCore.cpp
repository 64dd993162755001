/*
 * Keeps the clock of the daily rewards and turns moments and spans into text and back. The clock
 * is read from WallClock at start and on resume, and TickTime moves it on in between, so it must
 * have been set once before it is ticked. A moment is written as local time with its offset from
 * UTC, which lets ParseRoundTrip find the same moment after the device's time zone has changed.
 */
#include "economy/DailyRewardsCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

void DailyRewardsCore::InitializeDate() {
    now = platform::WallClock::Now();
    isInitialized = true;
}

void DailyRewardsCore::RefreshTime() { now = platform::WallClock::Now(); }

void DailyRewardsCore::TickTime() {
    // Unscaled time, so slowing or stopping the game's time does not hold up the countdown.
    now += std::chrono::duration_cast<TimeSpan>(
        std::chrono::duration<double>(platform::Time::unscaledDeltaTime()));
}

std::string DailyRewardsCore::GetFormattedTime(TimeSpan aSpan) {
    // Parts of a second are cut off and the sign is dropped: 90061 seconds give "25:01:01", and -5
    // gives "00:00:05".
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(aSpan).count();
    const long long magnitude = total < 0 ? -total : total;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", magnitude / 3600, magnitude / 60 % 60,
                  magnitude % 60);
    return text;
}

std::string DailyRewardsCore::FormatRoundTrip(DateTime aMoment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(aMoment);
    std::tm local{};
    localtime_r(&seconds, &local);
    // What is left below the second, in steps of 100 ns: a quarter of a second gives 2500000,
    // written as ".2500000".
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           aMoment - std::chrono::system_clock::from_time_t(seconds))
                           .count() /
                       100;  // tenths of a microsecond
    const long offset = local.tm_gmtoff / 60;
    char text[128];
    // The clamp keeps the fraction at seven digits and turns a negative rest, possible if
    // to_time_t rounds up, into 0. The sign of the offset is written apart from its hours, as -30
    // minutes would otherwise lose it: 0 hours have no sign.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<long long>(std::clamp<long long>(ticks, 0, 9999999)),
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text;
}

std::optional<DateTime> DailyRewardsCore::ParseRoundTrip(std::string_view aText) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int used = 0;
    const std::string text(aText);
    // "%2d" also takes a single digit, so the length read is checked too: "2026-1-2T3:04:05" fills
    // six fields but is 16 characters long, not 19.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6 ||
        used != 19)
        return std::nullopt;
    std::size_t at = 19;
    long long ticks = 0;
    if (at < text.size() && text[at] == '.') {
        int digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            if (digits < 7) ticks = ticks * 10 + (text[at] - '0');
        if (digits == 0) return std::nullopt;
        // Pads to seven digits: ".25" is read as 25 and becomes 2500000. Digits after the seventh
        // are skipped.
        for (; digits < 7; ++digits) ticks *= 10;
    }
    long offsetMinutes = 0;
    if (at < text.size() && text[at] == 'Z') {
        // "Z" means UTC, so the offset stays 0. A text with neither "Z" nor an offset is refused,
        // since its moment would be unknown.
        ++at;
    } else if (at + 6 == text.size() && (text[at] == '+' || text[at] == '-') && text[at + 3] == ':') {
        int hours = 0, minutes = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &hours, &minutes) != 2) return std::nullopt;
        offsetMinutes = (text[at] == '-' ? -1 : 1) * (hours * 60L + minutes);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    // Days from the civil date (proleptic Gregorian), then the offset taken off.
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Refuses days that the month lacks, such as April 31, which pass the range test above.
    if (!date.ok()) return std::nullopt;
    // Taking the offset off gives UTC: 09:42:13+01:00 becomes 08:42:13. A second of 60 runs into
    // the next minute.
    const auto moment = std::chrono::sys_days(date) + std::chrono::hours(hour) +
                        std::chrono::minutes(minute) + std::chrono::seconds(second) -
                        std::chrono::minutes(offsetMinutes);
    return std::chrono::time_point_cast<TimeSpan>(moment) +
           std::chrono::duration_cast<TimeSpan>(std::chrono::nanoseconds(ticks * 100));
}
