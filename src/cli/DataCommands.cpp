#include "cli/DataCommands.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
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

// A message for the terminal: control bytes (all but tab and line ends) and DEL are shown as \xNN,
// so that a binary file's bytes quoted in a message cannot send escape sequences to the terminal.
std::string Printable(std::string_view aText) {
    std::string shown;
    shown.reserve(aText.size());
    for (const char c : aText) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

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
            aErr << Printable(aFile) << ": warning: " << Printable(entry.message) << '\n';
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
        aErr << Printable(aFile) << ':' << error.line << ": " << Printable(error.what()) << '\n';
        return false;
    }
    warnings.Print(aFile, aErr);
    return true;
}

// A JSON string; invalid UTF-8 in the document is shown as U+FFFD rather than failing the dump.
std::string JsonString(const std::string& aText) {
    return nlohmann::json(aText).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The shortest digits that read back as the same float, with a ".0" so that JSON readers see a
// float too: 0.3, 1.0, 1.0e+07.
std::string JsonFloat(float aValue) {
    char buffer[32];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, aValue).ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    if (const std::size_t exponent = text.find('e');
        exponent != std::string::npos && text.find('.') == std::string::npos) {
        text.insert(exponent, ".0");
    }
    return text;
}

// {"KIND": value}. The top-level keys and the records of a set or top-level dictionary get a line
// each; anything deeper stays on its record's line.
void WriteTagged(const DicEntry& aEntry, int aLevel, std::ostream& aOut) {
    aOut << "{\"" << EntryTypeName(aEntry.type()) << "\": ";
    switch (aEntry.type()) {
        case EntryType::BOOL: aOut << (aEntry.b() ? "true" : "false"); break;
        case EntryType::INT: aOut << aEntry.i(); break;
        case EntryType::FLOAT: aOut << JsonFloat(aEntry.f()); break;
        case EntryType::STRING: aOut << JsonString(aEntry.s()); break;
        case EntryType::LIST: {
            aOut << '[';
            const char* separator = "";
            for (const DicEntry& item : aEntry.l()) {
                aOut << separator;
                WriteTagged(item, aLevel + 1, aOut);
                separator = ", ";
            }
            aOut << ']';
            break;
        }
        case EntryType::DICT: {
            const bool linePerEntry = aLevel <= 1 && !aEntry.d().empty();
            const std::string indent(static_cast<std::size_t>(2 * (aLevel + 1)), ' ');
            aOut << '{';
            const char* separator = linePerEntry ? "\n" : "";
            for (const auto& [key, entry] : aEntry.d()) {
                aOut << separator << (linePerEntry ? indent : "") << JsonString(key) << ": ";
                WriteTagged(entry, aLevel + 1, aOut);
                separator = linePerEntry ? ",\n" : ", ";
            }
            if (linePerEntry) aOut << '\n' << std::string(static_cast<std::size_t>(2 * aLevel), ' ');
            aOut << '}';
            break;
        }
    }
    aOut << '}';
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
    aOut << '{';
    const char* separator = "\n";
    for (const auto& [key, entry] : dictionary) {
        aOut << separator << "  " << JsonString(key) << ": ";
        WriteTagged(entry, 1, aOut);
        separator = ",\n";
    }
    aOut << (dictionary.empty() ? "}\n" : "\n}\n");
    return 0;
}

}  // namespace cli
