#pragma once
// The shipped documents, read once per test program: the globals and shared-data documents in the
// text data format and the localization documents ("key = text" lines).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataDictionary.h"

namespace content {

// TOLVEK_ASSETS when the test runner sets it, otherwise "assets" below the working directory.
std::filesystem::path AssetsRoot();

struct Document {
    std::filesystem::path path;
    DataDictionary dictionary;
    std::string error;  // empty when the document was read without error
};

const Document& Globals();
const Document& SharedData();

// A localization document: the keys in document order and their texts. Lines are split as the
// game splits them (at LF, one trailing CR dropped, key and text at the first " = ").
struct Language {
    std::filesystem::path path;
    bool found = false;
    bool startsWithByteOrderMark = false;
    std::vector<std::string> keys;
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> duplicateKeys;
};

Language ReadLanguage(std::string_view aName);

// The record of a set in SharedData, or nullptr.
const DataDictionary* Set(std::string_view aSet);
const DataDictionary* Record(std::string_view aSet, std::string_view aRecord);
bool HasRecord(std::string_view aSet, std::string_view aRecord);
// A string field of a record, or "" when the record or field is missing or not a string.
std::string StringField(std::string_view aSet, std::string_view aRecord, std::string_view aField);

}  // namespace content
