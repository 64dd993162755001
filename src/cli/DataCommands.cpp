#include "cli/DataCommands.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/DataDictionary.h"
#include "data/DataError.h"
#include "data/TextLoader.h"
#include "platform/core/Log.h"

namespace cli {
namespace {

// The file's bytes, or nullopt after printing why it cannot be read.
std::optional<std::string> ReadDocument(const std::string& aFile, std::ostream& aErr) {
    std::error_code error;
    if (std::filesystem::is_directory(aFile, error)) {
        aErr << aFile << ": cannot be read: it is a directory\n";
        return std::nullopt;
    }
    std::ifstream in(aFile, std::ios::binary);
    if (!in) {
        aErr << aFile << ": cannot be read: " << std::generic_category().message(errno) << '\n';
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        aErr << aFile << ": cannot be read\n";
        return std::nullopt;
    }
    return std::move(text).str();
}

// The reader's warnings (a set left open) are shown once, with the file they belong to, instead
// of as anonymous log lines.
class ReaderWarnings {
public:
    ReaderWarnings() { platform::Log::SetTerminalLevel(platform::LogLevel::Error); }
    ~ReaderWarnings() { platform::Log::SetTerminalLevel(platform::LogLevel::Info); }
    ReaderWarnings(const ReaderWarnings&) = delete;
    ReaderWarnings& operator=(const ReaderWarnings&) = delete;

    void Print(const std::string& aFile, std::ostream& aErr) {
        for (const platform::LogEntry& entry : pLog.Entries()) {
            if (entry.level != platform::LogLevel::Warning) continue;
            aErr << aFile << ": warning: " << entry.message << '\n';
        }
        pLog.Clear();
    }

private:
    platform::LogCapture pLog;
};

// Reads the document into aInto; prints "FILE:LINE: message" and returns false when malformed.
bool LoadDocument(const std::string& aFile, DataDictionary& aInto, std::ostream& aErr) {
    const std::optional<std::string> text = ReadDocument(aFile, aErr);
    if (!text) return false;
    ReaderWarnings warnings;
    try {
        TextLoader::LoadText(*text, aInto);
    } catch (const DataError& error) {
        aErr << aFile << ':' << error.line << ": " << error.what() << '\n';
        return false;
    }
    warnings.Print(aFile, aErr);
    return true;
}

// The float as the double of its shortest decimal text, so that JSON shows 0.3 and not
// 0.30000001192092896, and whole numbers keep their ".0".
double JsonFloat(float aValue) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    double value = 0.0;
    std::from_chars(buffer, written.ptr, value);
    return value;
}

nlohmann::ordered_json Tagged(const DicEntry& aEntry);

nlohmann::ordered_json DictionaryJson(const DataDictionary& aDictionary) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, entry] : aDictionary) object[key] = Tagged(entry);
    return object;
}

nlohmann::ordered_json Tagged(const DicEntry& aEntry) {
    nlohmann::ordered_json value;
    switch (aEntry.type()) {
        case EntryType::BOOL: value = aEntry.b(); break;
        case EntryType::INT: value = aEntry.i(); break;
        case EntryType::FLOAT: value = JsonFloat(aEntry.f()); break;
        case EntryType::STRING: value = aEntry.s(); break;
        case EntryType::DICT: value = DictionaryJson(aEntry.d()); break;
        case EntryType::LIST:
            value = nlohmann::ordered_json::array();
            for (const DicEntry& item : aEntry.l()) value.push_back(Tagged(item));
            break;
    }
    return nlohmann::ordered_json::object({{EntryTypeName(aEntry.type()), std::move(value)}});
}

}  // namespace

int DataCheck(const std::vector<std::string>& aFiles, std::ostream& aOut, std::ostream& aErr) {
    int status = 0;
    for (const std::string& file : aFiles) {
        DataDictionary dictionary;
        if (LoadDocument(file, dictionary, aErr)) {
            aOut << file << ": ok\n";
        } else {
            status = 1;
        }
    }
    return status;
}

int DataDump(const std::string& aFile, std::ostream& aOut, std::ostream& aErr) {
    DataDictionary dictionary;
    if (!LoadDocument(aFile, dictionary, aErr)) return 1;
    // Strings are bytes; invalid UTF-8 is shown as U+FFFD rather than failing the dump.
    aOut << DictionaryJson(dictionary).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
         << '\n';
    return 0;
}

}  // namespace cli
