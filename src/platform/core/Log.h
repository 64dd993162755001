#pragma once
// The one log of the program: information, warnings and errors, written to the terminal and,
// once a file is opened, to a log file. Callers start their messages with their class name in
// brackets ("[UserData] Loading: failed.").
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string_view aMessage);
    static void Warning(std::string_view aMessage);
    static void Error(std::string_view aMessage);
    static void Write(LogLevel aLevel, std::string_view aMessage);

    // Appends to the file from now on; returns false (and logs) when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& aPath);
    static void CloseFile();

    // Terminal output below this level is dropped (the file and listeners still see everything).
    static void SetTerminalLevel(LogLevel aMinimum);
    // Turns terminal output off altogether (fuzzing, benchmarks); the file and listeners stay.
    static void SetTerminalEnabled(bool aEnabled);

    static int AddListener(Listener aListener);
    static void RemoveListener(int aId);
};

// Collects every entry written while it is alive; tests assert on what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view aText) const;
    bool Contains(LogLevel aLevel, std::string_view aText) const;
    int Count(LogLevel aLevel) const;
    void Clear();

private:
    struct State;
    std::unique_ptr<State> pState;
    int pListenerId;
};

const char* LogLevelName(LogLevel aLevel);

}  // namespace platform
