// The progress half of MissionManager: storing attempts, writing and reading the progress text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "platform/storage/KeyValueStore.h"

namespace {

// Credits a medal with one step only while it is not yet obtained; without a medals manager in the
// scene the report is dropped.
void ReportMedal(int aMedal) {
    MedalsManager* medals = Scripts::medalsManager.get();
    if (medals != nullptr && !medals->IsMedalObtained(aMedal)) medals->UpdateMedal(aMedal, 1);
}

void ReportFirstCompletion() {
    ReportMedal(MedalsManager::FIRSTBLOOD);
    ReportMedal(MedalsManager::MISSIONMASTER);
}

}  // namespace

// Linear search by mission number that returns the first match, or -1 when the mission has no
// entry. Entries are dereferenced unchecked, so the list must never hold a null pointer.
int MissionManager::GetMissionIndex(const MissionData& aMissionData) {
    for (std::size_t index = 0; index < missionProgress.size(); ++index) {
        if (missionProgress[index]->mission == aMissionData.mission) return static_cast<int>(index);
    }
    return -1;
}

void MissionManager::StoreMissionProgress(const std::shared_ptr<MissionData>& aMissionData) {
    StoreMissionProgress(aMissionData, false);
}

// Branches on whether the mission already has an entry: the first attempt becomes the entry, a
// later one is merged field by field into the stored entry. Only a change from not completed to
// completed reports the completion medals, so replaying a finished mission does not report them
// again.
void MissionManager::StoreMissionProgress(const std::shared_ptr<MissionData>& aMissionData,
                                          bool aTolvekDead) {
    MissionData& attempt = *aMissionData;
    const int index = GetMissionIndex(attempt);
    if (index < 0) {
        if (attempt.completed) {
            ReportFirstCompletion();
        } else {
            // A first attempt that was not completed has no result to keep. The zeros go into the
            // caller's own record, so whoever needs the attempt's totals must read them before
            // this call.
            attempt.totalScore = 0;
            attempt.totalTime = 0;
        }
        // The list shares the record instead of copying it, so later changes to the caller's
        // record also show in the progress.
        missionProgress.push_back(aMissionData);
    } else {
        MissionData& stored = *missionProgress[static_cast<std::size_t>(index)];
        if (!stored.completed && attempt.completed) {
            stored.completed = true;
            ReportFirstCompletion();
        }
        // Score and time count only from completed attempts, and each is judged alone: the best
        // score and the best time may come from different attempts.
        if (attempt.completed) {
            stored.totalScore = std::max(stored.totalScore, attempt.totalScore);
            const bool hasTime = attempt.totalTime > 0;
            // A time of 0 stands for "no time yet". With 90000 stored, an attempt of 75000
            // replaces it, one of 95000 does not, and one of 0 is ignored; with 0 stored, the
            // first positive time is taken.
            if (hasTime && (stored.totalTime == 0 || attempt.totalTime < stored.totalTime)) {
                stored.totalTime = attempt.totalTime;
            }
        }
        // Outside the completed check on purpose of the rule that a package found in a failed
        // attempt still counts.
        if (!stored.hiddenPackage && attempt.hiddenPackage) stored.hiddenPackage = true;
    }
    if (aTolvekDead && !attempt.completed) ReportMedal(MedalsManager::MANDOWN);
}

namespace {

constexpr std::string_view kProgressBackupKey = "MissionProgressBackup";
constexpr std::string_view kMissionPrefix = "Mission";

using Field = RecordFields<MissionData>::Field;

// Ties a name from missionSaveList to its member of MissionData. A name without such a field
// throws DataError, so the list and the field table must be changed together.
const Field& SaveListField(const std::string& aName) {
    const Field* field = MissionData::Fields().Find(aName);
    if (field == nullptr) throw DataError("MissionData has no field " + aName);
    return *field;
}

// Limits the value before narrowing it, so 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
std::int32_t ClampToInt32(std::int64_t aValue) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        aValue, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Accepts a number in several JSON forms and returns nullopt for whatever has no integer reading,
// which makes the caller keep its configured value.
std::optional<std::int32_t> IntegerOf(const platform::JsonValue& aValue) {
    switch (aValue.Kind()) {
        case platform::JsonKind::Integer: return ClampToInt32(aValue.AsInt());
        case platform::JsonKind::Float: {
            const double value = aValue.AsFloat();
            // NaN has to be turned away before the clamp, which would pass it on to the integer
            // cast.
            if (!std::isfinite(value)) return std::nullopt;
            // Converting a double outside the int64 range is undefined, so it is first held within
            // 9.0e18 either way. The cast cuts off the fraction: 12.9 gives 12.
            return ClampToInt32(static_cast<std::int64_t>(std::clamp(value, -9.0e18, 9.0e18)));
        }
        case platform::JsonKind::Bool: return aValue.AsBool() ? 1 : 0;
        case platform::JsonKind::String: {
            const std::string& text = aValue.AsString();
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole string must be one decimal number: "12" and "-4" pass, while "", "12a" and
            // " 12" fail. A number too large for int64 also fails here, whereas one that only
            // exceeds int32 is clamped.
            if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return ClampToInt32(value);
        }
        default: return std::nullopt;
    }
}

// Any integer but 0 reads as true. Strings must be exactly "true" or "false" in lower case, so "1"
// or "True" is unreadable.
std::optional<bool> BooleanOf(const platform::JsonValue& aValue) {
    switch (aValue.Kind()) {
        case platform::JsonKind::Bool: return aValue.AsBool();
        case platform::JsonKind::Integer: return aValue.AsInt() != 0;
        case platform::JsonKind::String:
            if (aValue.AsString() == "true") return true;
            if (aValue.AsString() == "false") return false;
            return std::nullopt;
        default: return std::nullopt;
    }
}

// The mission number of a member name "Mission" + decimal digits.
std::optional<std::int32_t> MissionNumber(const std::string& aName) {
    // The bare prefix is refused here, which also guarantees that digits.front() below has a
    // character to read.
    if (!aName.starts_with(kMissionPrefix) || aName.size() == kMissionPrefix.size()) return std::nullopt;
    const std::string_view digits = std::string_view(aName).substr(kMissionPrefix.size());
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars accepts a minus sign, hence the extra test against "Mission-3". "Mission3b" stops
    // before the end and a number beyond int32 reports an error; leading zeros pass, so
    // "Mission07" gives 7.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-')
        return std::nullopt;
    return number;
}

// A new record with the configured values of the named mission.
std::shared_ptr<MissionData> ConfiguredMission(const std::string& aName) {
    auto record = std::make_shared<MissionData>();
    const DicEntry* missions = Data::Shared->Find("Missions");
    // The type is tested before d() is used, so a "Missions" entry that is no dictionary is
    // handled like a missing one.
    const DicEntry* configured =
        missions != nullptr && missions->type() == EntryType::DICT ? missions->d().Find(aName) : nullptr;
    if (configured == nullptr || configured->type() != EntryType::DICT) {
        platform::Log::Warning("[MissionManager] Progress of " + aName +
                               " names no record of the \"Missions\" set; it is kept with default values");
        return record;
    }
    try {
        // A DataError ends in a warning and the record is still returned, so one broken
        // configuration does not cost the player the stored progress of that mission.
        GenericFunctionsScript::ParseDictionaryToClass(configured->d(), *record);
    } catch (const DataError& error) {
        platform::Log::Warning("[MissionManager] The record " + aName +
                               " of the \"Missions\" set is broken: " + error.what());
    }
    return record;
}

// Lays the saved values over the configured ones. Only names in missionSaveList are looked up;
// other members of the text are ignored, and absent ones leave the record as it was without a
// warning.
void ReadStoredFields(const std::string& aName, const platform::JsonValue& aStored, MissionData& aRecord) {
    for (const std::string& fieldName : MissionManager::missionSaveList) {
        const platform::JsonValue* stored = aStored.Find(fieldName);
        if (stored == nullptr) continue;
        const Field& field = SaveListField(fieldName);
        bool read = false;
        if (const auto* member = std::get_if<std::int32_t MissionData::*>(&field.member)) {
            if (const auto value = IntegerOf(*stored)) {
                // A negative time becomes 0, "no time yet". Kept as it is, it would be lower than
                // every real time and no later attempt could replace it.
                aRecord.*(*member) = fieldName == "totalTime" ? std::max(*value, 0) : *value;
                read = true;
            }
        } else if (const auto* flag = std::get_if<bool MissionData::*>(&field.member)) {
            if (const auto value = BooleanOf(*stored)) {
                aRecord.*(*flag) = *value;
                read = true;
            }
        }
        if (!read) {
            platform::Log::Warning("[MissionManager] Progress of " + aName + ": \"" + fieldName +
                                   "\" cannot be read and keeps its configured value");
        }
    }
}

// Combines two entries of one mission read from text, keeping the best of each field. Unlike
// StoreMissionProgress it takes the score without asking for completion and reports no medals.
void MergeInto(MissionData& aStored, const MissionData& aMore) {
    aStored.completed = aStored.completed || aMore.completed;
    aStored.hiddenPackage = aStored.hiddenPackage || aMore.hiddenPackage;
    aStored.totalScore = std::max(aStored.totalScore, aMore.totalScore);
    if (aMore.totalTime > 0 && (aStored.totalTime == 0 || aMore.totalTime < aStored.totalTime)) {
        aStored.totalTime = aMore.totalTime;
    }
}

void RejectProgressText(std::string_view aText, const std::string& aReason) {
    platform::Log::Error("[MissionManager] The mission progress cannot be read (" + aReason +
                         "); no progress is loaded and the text is kept under \"" +
                         std::string(kProgressBackupKey) + "\".");
    // The backup is the text as it was passed in, with its dots, not the converted JSON.
    platform::KeyValueStore::SetString(kProgressBackupKey, aText);
}

}  // namespace

// Mission 3 gives
// {"Mission3":{"completed":true."totalTime":75000."totalScore":4200."hiddenPackage":false}};
// LoadMissionProgress turns the dots back into commas before parsing.
std::string MissionManager::MissionProgressText() {
    platform::JsonValue progress = platform::JsonValue::MakeObject();
    for (const auto& entry : missionProgress) {
        platform::JsonValue& fields = progress.Add(
            std::string(kMissionPrefix) + std::to_string(entry->mission), platform::JsonValue::MakeObject());
        for (const std::string& fieldName : missionSaveList) {
            const Field& field = SaveListField(fieldName);
            if (const auto* member = std::get_if<std::int32_t MissionData::*>(&field.member)) {
                fields.Add(fieldName, (*entry).*(*member));
            } else if (const auto* flag = std::get_if<bool MissionData::*>(&field.member)) {
                fields.Add(fieldName, (*entry).*(*flag));
            }
        }
    }
    std::string text = platform::ToCompactJson(progress);
    // Must run before the replacement, which puts in dots of its own. A dot already present would
    // come back as a comma on loading; the error is only logged and the text is still returned.
    if (text.find('.') != std::string::npos) {
        platform::Log::Error("[MissionManager] The mission progress holds a \".\" and will not read back: " +
                             text);
    }
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

void MissionManager::SaveMissionProgress() {
    // The text has to be in GameData before Save is called, or the save would hold the previous
    // progress.
    GameData::missionProgress = MissionProgressText();
    UserData::Save();
}

// Adds to the current list without clearing it, so entries already there are kept and merged with
// those of the same mission.
void MissionManager::LoadMissionProgress(std::string_view aString) {
    if (aString == "Dynamic") return;
    std::string json(aString);
    // Every dot is converted, wherever it stands, so a fraction such as 1.5 cannot survive in this
    // text.
    std::replace(json.begin(), json.end(), '.', ',');
    platform::JsonValue progress;
    try {
        progress = platform::ParseJson(json);
    } catch (const platform::JsonError& error) {
        RejectProgressText(aString, error.what());
        return;
    }
    if (!progress.IsObject()) {
        RejectProgressText(
            aString, std::string("it is ") + platform::JsonKindName(progress.Kind()) + ", not an object");
        return;
    }
    for (const platform::JsonMember& member : progress.AsObject()) {
        const std::optional<std::int32_t> number = MissionNumber(member.name);
        // One bad entry is skipped and the loop goes on, while a text that fails as a whole loads
        // nothing.
        if (!number || !member.value.IsObject()) {
            platform::Log::Warning("[MissionManager] Progress entry \"" + member.name +
                                   "\" is not the progress of a mission; it is skipped");
            continue;
        }
        std::shared_ptr<MissionData> record = ConfiguredMission(member.name);
        // The number in the member name overrides the one from the configuration, and it must be
        // set before GetMissionIndex compares it.
        record->mission = *number;
        record->targetsLeft = 0;
        ReadStoredFields(member.name, member.value, *record);
        const int index = GetMissionIndex(*record);
        // Names such as "Mission3" and "Mission03" give the same number and end up in one entry,
        // as does a text loaded twice.
        if (index >= 0) {
            MergeInto(*missionProgress[static_cast<std::size_t>(index)], *record);
        } else {
            missionProgress.push_back(std::move(record));
        }
    }
}
