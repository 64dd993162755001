/*
 * Sends each message to the terminal, an optional file and the registered listeners. Info, Warning
 * and Error funnel into Log::Write, which does its output under one process-wide mutex, copies the
 * listeners and calls them after unlocking. The settings functions take the same non-recursive
 * mutex, so code that holds it must not call back into Log. LogCapture builds on this as one more
 * listener, gathering entries in a state of its own behind a second mutex.
 */
#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel terminalLevel = LogLevel::Info;
    bool terminalEnabled = true;
    std::map<int, Log::Listener> listeners;
    int nextListenerId = 1;
};

// Built on first use, so logging already works from constructors of other static objects, whatever
// order they are initialized in.
LogState& State() {
    static LogState state;
    return state;
}

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would hand every thread the same
    // static one.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

const char* LogLevelName(LogLevel aLevel) {
    switch (aLevel) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view aMessage) { Write(LogLevel::Info, aMessage); }
void Log::Warning(std::string_view aMessage) { Write(LogLevel::Warning, aMessage); }
void Log::Error(std::string_view aMessage) { Write(LogLevel::Error, aMessage); }

void Log::Write(LogLevel aLevel, std::string_view aMessage) {
    LogState& state = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        // Levels compare by declaration order, Info < Warning < Error, so reordering the enum
        // would change what this lets through.
        if (state.terminalEnabled && aLevel >= state.terminalLevel) {
            if (aLevel == LogLevel::Info) {
                // A string_view need not end in a null character, so its length goes along as the
                // precision.
                std::fprintf(stderr, "%.*s\n", static_cast<int>(aMessage.size()), aMessage.data());
            } else {
                std::fprintf(stderr, "%s: %.*s\n", LogLevelName(aLevel), static_cast<int>(aMessage.size()),
                             aMessage.data());
            }
        }
        if (state.file.is_open()) {
            state.file << Timestamp() << ' ' << LogLevelName(aLevel) << ' ' << aMessage << '\n';
            // Flushed per entry so that lines already logged survive a crash of the process.
            state.file.flush();
        }
        // Copies, because a listener that removes itself would otherwise erase the map node being
        // walked. One removed during this call may therefore still receive the current entry.
        for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
    }
    // Listeners run outside the lock so that they may log or remove themselves.
    const LogEntry entry{aLevel, std::string(aMessage)};
    for (auto& listener : listeners) listener(entry);
}

bool Log::OpenFile(const std::filesystem::path& aPath) {
    {
        // The lock ends with the inner block: Error below takes the same mutex and would deadlock
        // under it. The previous file is closed first, so after a failed open no file is being
        // written.
        std::lock_guard lock(State().mutex);
        State().file.close();
        State().file.open(aPath, std::ios::app);
        if (State().file.is_open()) return true;
    }
    Error("[Log] Cannot open the log file " + aPath.string());
    return false;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

void Log::SetTerminalLevel(LogLevel aMinimum) {
    std::lock_guard lock(State().mutex);
    State().terminalLevel = aMinimum;
}

void Log::SetTerminalEnabled(bool aEnabled) {
    std::lock_guard lock(State().mutex);
    State().terminalEnabled = aEnabled;
}

int Log::AddListener(Listener aListener) {
    std::lock_guard lock(State().mutex);
    // Ids count up and are not handed out again, so removing an old id twice cannot hit a newer
    // listener. The map's key order also makes listeners run in the order they were added.
    const int id = State().nextListenerId++;
    State().listeners.emplace(id, std::move(aListener));
    return id;
}

void Log::RemoveListener(int aId) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(aId);
}

// Has its own mutex because Log::Write calls listeners without the log's lock, on whichever thread
// is logging.
struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : pState(std::make_unique<State>()) {
    State* state = pState.get();
    pListenerId = Log::AddListener([state](const LogEntry& aEntry) {
        std::lock_guard lock(state->mutex);
        state->entries.push_back(aEntry);
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(pListenerId); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(pState->mutex);
    return pState->entries;
}

// Case-sensitive substring search; an empty aText matches as soon as one entry exists.
bool LogCapture::Contains(std::string_view aText) const {
    std::lock_guard lock(pState->mutex);
    for (const auto& entry : pState->entries)
        if (entry.message.find(aText) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel aLevel, std::string_view aText) const {
    std::lock_guard lock(pState->mutex);
    for (const auto& entry : pState->entries)
        if (entry.level == aLevel && entry.message.find(aText) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel aLevel) const {
    std::lock_guard lock(pState->mutex);
    int count = 0;
    for (const auto& entry : pState->entries) count += entry.level == aLevel ? 1 : 0;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(pState->mutex);
    pState->entries.clear();
}

}  // namespace platform
