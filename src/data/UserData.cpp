/*
 * Writes the globals named in the save list to the key-value store as one text and brings them
 * back at start-up. Saving copies the typed fields into the globals, has TextLoader compose the
 * text and puts it in a transaction. Loading goes the other way: it checks the version, then
 * compares each listed key with the current globals, and ends by copying the globals into the
 * typed fields. Since a save is made from the typed fields, Load has to run before the first Save,
 * or the stored save is replaced by start values.
 */
#include "data/UserData.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/TextLoader.h"
#include "data/TextValues.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

using platform::KeyValueStore;
using platform::Log;

namespace {

constexpr std::string_view kMedalProgression = "MedalProgression";
constexpr std::string_view kSaveList = "SaveList";

// There is one backup key, so a later backup takes the place of an earlier one.
void KeepBackup(const std::string& aText) {
    if (KeyValueStore::SetString(std::string(UserData::backupKey), aText)) {
        Log::Warning("[UserData] The stored save was kept under \"" + std::string(UserData::backupKey) +
                     "\".");
    }
}

// The version a save was written by, or nothing when it names none that can be read as text.
std::optional<std::string> SavedVersion(const DataDictionary& aLoaded) {
    const DicEntry* entry = aLoaded.Find("VersionNumber");
    if (entry == nullptr || entry->IsComplexProp()) return std::nullopt;
    // The reader types an unquoted version such as 1.5 as a FLOAT, so it is turned back into text
    // before it is compared with the build's version string.
    return TextValues::BaseValueText(*entry);
}

// Whether a saved entry can stand for the current globals entry of its key.
bool Compatible(const std::string& aName, const DicEntry& aSaved, const DicEntry* aCurrent) {
    // The key's own setting decides first. Without one the kinds must match exactly: a saved 5
    // (INT) is refused where the globals hold 5.0 (FLOAT).
    if (const GlobalSetting* setting = Data::FindSetting(aName)) return setting->Accepts(aSaved);
    // Checked without looking at aCurrent, so the key must be a dictionary even when the globals
    // have no entry for it yet.
    if (aName == kMedalProgression) return aSaved.type() == EntryType::DICT;
    return aCurrent == nullptr || aCurrent->type() == aSaved.type();
}

// A saved dictionary takes the current entries it lacks (a counter added by a newer build) or
// holds with another kind, so that every key the game looks up is there.
void FillFromCurrent(const std::string& aName, DicEntry& aSaved, const DicEntry* aCurrent) {
    // Works one level deep: current {a: 1, b: 2} and saved {a: 7} give {a: 7, b: 2}. Keys found
    // only in the save stay, and a nested dictionary is compared by kind alone, not filled.
    if (aSaved.type() != EntryType::DICT || aCurrent == nullptr || aCurrent->type() != EntryType::DICT)
        return;
    DataDictionary& saved = aSaved.d();
    for (const auto& [key, value] : aCurrent->d()) {
        const DicEntry* savedValue = saved.Find(key);
        if (savedValue != nullptr && savedValue->type() == value.type()) continue;
        if (savedValue != nullptr) {
            Log::Warning("[UserData] Loading: Property " + aName + "/" + key +
                         " has the wrong kind in loaded text; the current value is kept");
        }
        saved.Set(key, value);
    }
}

}  // namespace

std::string UserData::MaskedForLog(std::string_view aText) {
    std::string masked;
    masked.reserve(aText.size());
    std::size_t start = 0;
    while (start < aText.size()) {
        // The line keeps its own '\n', so end is past start on each pass and the loop ends; a last
        // line without '\n' runs to the end of the text.
        std::size_t end = aText.find('\n', start);
        end = end == std::string_view::npos ? aText.size() : end + 1;
        const std::string_view line = aText.substr(start, end - start);
        if (line.starts_with("CheatText ")) {
            masked += "CheatText ***";
            // The line ending is copied as it was, so the log has the same line count as the
            // stored text and the line number of a read error can be found in it.
            if (line.ends_with("\r\n")) masked += "\r\n";
            else if (line.ends_with('\n')) masked += '\n';
        } else {
            masked += line;
        }
        start = end;
    }
    return masked;
}

bool UserData::Save() {
    KeyValueStore::Transaction transaction;
    // Commit is reached only when the text was composed; a failure of either step gives false.
    return Save(transaction) && transaction.Commit();
}

bool UserData::Save(KeyValueStore::Transaction& aTransaction) {
    std::string text;
    try {
        Data::CopyFromDataToGlobals();
        // The text is complete before the transaction is touched, so a DataError leaves the
        // caller's other keys in it unaffected. Storing it is up to the caller's Commit.
        text = TextLoader::SaveText(Data::GetGlobals());
    } catch (const DataError& error) {
        Log::Error(std::string("[UserData] Saving failed, the stored save is kept: ") + error.what());
        return false;
    }
    Log::Info("[UserData] Saved string:\n" + MaskedForLog(text));
    aTransaction.SetString(saveKey, text);
    return true;
}

void UserData::Reset() { Save(); }

void UserData::Load() {
    const std::string text = KeyValueStore::GetString(std::string(saveKey), "");
    // A missing key and a stored empty text look the same here, so neither leaves a backup.
    if (text.empty()) {
        // The first start of a player (or a fresh data folder): nothing is wrong.
        Log::Info("[UserData] Loading: failed.");
        Reset();
        return;
    }
    Log::Info("[UserData] Loaded: \n" + MaskedForLog(text));

    DataDictionary loaded;
    std::optional<std::string> readError;
    try {
        TextLoader::LoadText(text, loaded);
    } catch (const DataError& error) {
        // The error is kept, not returned on: the entries read before the damage are still in
        // loaded and go through the same checks as those of a whole save.
        readError = "line " + std::to_string(error.line) + ": " + error.what();
        Log::Error("[UserData] Loading: the stored save is damaged (" + *readError +
                   "); what was read before the damage is used.");
    }

    const std::optional<std::string> version = SavedVersion(loaded);
    // An empty optional is unequal to any string, so a save damaged before its VersionNumber line
    // is handled here as well, logged as "missing".
    if (version != Data::versionNumber) {
        Log::Warning("[UserData] Loading: Version number did not match. Should be " + Data::versionNumber +
                     " but is " + version.value_or("missing"));
        // The backup comes before Reset writes over the save key, so a stop between the two still
        // leaves the old text under one of the keys.
        KeepBackup(text);
        Reset();
        return;
    }

    DataDictionary& globals = Data::GetGlobals();
    bool keepBackup = readError.has_value();
    // Accepted entries wait here until the loop is done, so each key is compared with the globals
    // as they were before loading and the backup is made before they change.
    std::vector<std::pair<std::string, DicEntry>> adopted;
    for (const std::string& name : Data::saveList) {
        if (name == kSaveList) continue;  // the build's own list decides what is saved
        const DicEntry* current = globals.Find(name);
        const DicEntry* saved = loaded.Find(name);
        if (saved == nullptr) {
            if (current == nullptr) continue;  // the writer had nothing to write either
            Log::Warning("[UserData] Loading: Property " + name + " not found in loaded text");
            keepBackup = true;
            continue;
        }
        if (!Compatible(name, *saved, current)) {
            Log::Warning("[UserData] Loading: Property " + name + " has the wrong kind in loaded text (" +
                         EntryTypeName(saved->type()) + "); the current value is kept");
            keepBackup = true;
            continue;
        }
        // A copy, because FillFromCurrent may add entries to it while loaded stays as it was read.
        DicEntry entry = *saved;
        FillFromCurrent(name, entry, current);
        adopted.emplace_back(name, std::move(entry));
    }
    if (keepBackup) KeepBackup(text);
    for (auto& [name, entry] : adopted) globals.Set(name, std::move(entry));

    try {
        Data::CopyFromGlobalsToData();
    } catch (const DataError& error) {
        Log::Error(std::string("[UserData] Loading: the save could not be applied: ") + error.what());
        KeepBackup(text);
        Reset();
        return;
    }
    // What could not be used is in the backup; the stored save becomes a whole one again.
    if (keepBackup) Save();
}
