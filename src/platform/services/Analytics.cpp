/*
 * Stamps each recorded event with the UTC time, logs it, appends it as one JSON line to the open
 * file, if there is one, and keeps it in a bounded list in memory. Record does the work; the file
 * path, the failure flag and the list live in one shared State.
 */
#include "platform/services/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/net/Json.h"

namespace platform {

namespace {

constexpr std::size_t kRecentCap = 256;

struct State {
    std::filesystem::path file;
    bool failed = false;  // the file could not be written (reported once)
    std::vector<AnalyticsEvent> recent;
};

State& Run() {
    static State state;
    return state;
}

// Whole seconds in UTC; the text takes 20 characters, well inside the buffer.
std::string NowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Bytes that are not UTF-8 would make the line unreadable: they become "?".
std::string Printable(std::string_view aText) {
    std::string text(aText);
    try {
        (void)ToCompactJson(JsonValue(text));
    } catch (const JsonError&) {
        for (char& character : text)
            if (static_cast<unsigned char>(character) >= 0x80) character = '?';
    }
    return text;
}

}  // namespace

// Only stores the path; the file is opened when an event is recorded. Clearing the flag lets a
// failure on the new file be reported again.
void Analytics::OpenFile(const std::filesystem::path& aFile) {
    Run().file = aFile;
    Run().failed = false;
}

void Analytics::CloseFile() { Run().file.clear(); }

const std::filesystem::path& Analytics::file() { return Run().file; }

void Analytics::Record(std::string_view aSource, std::string_view aEvent) {
    State& state = Run();
    AnalyticsEvent event{NowText(), Printable(aSource), Printable(aEvent)};
    Log::Info("[Analytics] " + event.source + ": " + event.name);
    if (!state.file.empty()) {
        JsonValue line = JsonValue::MakeObject();
        line.Add("time", event.time);
        line.Add("source", event.source);
        line.Add("event", event.name);
        std::ofstream out(state.file, std::ios::app | std::ios::binary);
        out << ToCompactJson(line) << '\n';
        // Flushed before the test, because a write error may show only when the buffer goes out.
        out.flush();
        if (!out && !state.failed) {
            state.failed = true;
            Log::Warning("[Analytics] The events cannot be written to " + state.file.string() +
                         "; they are kept in memory only.");
        }
    }
    // At the cap the oldest event goes first: recording the 257th drops the 1st.
    if (state.recent.size() == kRecentCap) state.recent.erase(state.recent.begin());
    state.recent.push_back(std::move(event));
}

const std::vector<AnalyticsEvent>& Analytics::recent() { return Run().recent; }

void Analytics::ClearRecent() { Run().recent.clear(); }

}  // namespace platform
