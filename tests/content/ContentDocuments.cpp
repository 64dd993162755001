/*
 * Reads the asset documents and answers lookups in them. Reading errors in the two data documents
 * end up as text in Document::error, and each document is kept after its first use. The lookups
 * build on one another over the shared data, from set to record to field, and give null, false or
 * "" as soon as one step fails. Localization files take a separate path with their own line parser
 * and are read again on every call.
 */
#include "content/ContentDocuments.h"

#include <cstdlib>
#include <exception>

#include "data/DataError.h"
#include "data/TextLoader.h"
#include "support/TempDir.h"

namespace content {
namespace {

Document ReadDocument(const std::filesystem::path& aPath) {
    Document document;
    document.path = aPath;
    if (!std::filesystem::is_regular_file(aPath)) {
        document.error = "missing document " + aPath.string();
        return document;
    }
    try {
        TextLoader::LoadText(test::ReadFile(aPath), document.dictionary);
    } catch (const DataError& error) {
        // Only DataError carries a line number, so it has its own handler ahead of the general
        // one; the message reads like "SharedData.txt:12: reason".
        document.error = aPath.filename().string() + ":" + std::to_string(error.line) + ": " + error.what();
    } catch (const std::exception& error) {
        document.error = aPath.filename().string() + ": " + error.what();
    }
    return document;
}

}  // namespace

std::filesystem::path AssetsRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* root = std::getenv("TOLVEK_ASSETS"); root != nullptr && *root != '\0') return root;
    return "assets";
}

const Document& Globals() {
    static const Document document = ReadDocument(AssetsRoot() / "Data" / "Globals.txt");
    return document;
}

const Document& SharedData() {
    // The static lives until the program exits, so the pointers that Set and Record return into it
    // stay valid between tests.
    static const Document document = ReadDocument(AssetsRoot() / "Data" / "SharedData.txt");
    return document;
}

Language ReadLanguage(std::string_view aName) {
    Language language;
    language.path = AssetsRoot() / "Localization" / (std::string(aName) + ".txt");
    // The path is already filled in, so a caller can name the file that was not found.
    if (!std::filesystem::is_regular_file(language.path)) return language;
    language.found = true;
    std::string text = test::ReadFile(language.path);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        language.startsWithByteOrderMark = true;
        // Left in place, the three bytes would become part of the first key.
        text.erase(0, 3);
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without LF gives npos: substr has then taken all that remained, and the
        // empty rest ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t separator = line.find(" = ");
        if (separator == std::string_view::npos) continue;
        std::string key(line.substr(0, separator));
        // Skips the three characters of the separator; "A = b = c" gives key "A" and text "b = c".
        std::string value(line.substr(separator + 3));
        if (language.texts.contains(key)) {
            // The first text wins. A key found three times is listed here twice, but only once in
            // keys.
            language.duplicateKeys.push_back(key);
            continue;
        }
        language.keys.push_back(key);
        language.texts.emplace(std::move(key), std::move(value));
    }
    return language;
}

const DataDictionary* Set(std::string_view aSet) {
    const DicEntry* set = SharedData().dictionary.Find(aSet);
    return set != nullptr && set->type() == EntryType::DICT ? &set->d() : nullptr;
}

const DataDictionary* Record(std::string_view aSet, std::string_view aRecord) {
    const DataDictionary* set = Set(aSet);
    if (set == nullptr) return nullptr;
    const DicEntry* record = set->Find(aRecord);
    return record != nullptr && record->type() == EntryType::DICT ? &record->d() : nullptr;
}

bool HasRecord(std::string_view aSet, std::string_view aRecord) { return Record(aSet, aRecord) != nullptr; }

std::string StringField(std::string_view aSet, std::string_view aRecord, std::string_view aField) {
    const DataDictionary* record = Record(aSet, aRecord);
    if (record == nullptr) return "";
    const DicEntry* field = record->Find(aField);
    return field != nullptr && field->type() == EntryType::STRING ? field->s() : "";
}

}  // namespace content
