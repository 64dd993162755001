/*
 * Turns counter updates into medals. UpdateMedal raises a counter, caps it at the target from the
 * shared data and, once the two are equal, calls the MedalObtained hook and then publishes
 * onMedalObtained. The counters live in GameData and must be loaded first, or Counter throws. The
 * queries and the update ask a virtual hook before they use the generic rule.
 */
#include "economy/MedalsBaseManager.h"

#include <algorithm>
#include <limits>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "economy/MedalData.h"
#include "game/Saturating.h"
#include "platform/core/Log.h"

namespace {

std::string MedalKey(int aMedal) { return "Medal" + std::to_string(aMedal); }

}  // namespace

std::int32_t& MedalsBaseManager::Counter(int aMedal) {
    if (!GameData::medalProgression) throw DataError("The medal counters are not loaded");
    return GameData::medalProgression->At(MedalKey(aMedal)).i();
}

std::int32_t MedalsBaseManager::Target(int aMedal) {
    return GenericFunctionsScript::ReadSharedRecord<MedalData>("Medals", MedalKey(aMedal)).target;
}

bool MedalsBaseManager::IsMedalObtained(int aMedal) {
    if (const auto answer = IsMedalObtainedSpecific(aMedal)) return *answer;
    return Counter(aMedal) == Target(aMedal);
}

std::string MedalsBaseManager::GetMedalProgression(int aMedal) {
    if (auto answer = GetMedalProgressionSpecific(aMedal)) return *answer;
    return std::to_string(Counter(aMedal)) + "/" + std::to_string(Target(aMedal));
}

float MedalsBaseManager::GetMedalProgressionFloat(int aMedal) {
    if (const auto answer = GetMedalProgressionFloatSpecific(aMedal)) return *answer;
    // Both sides are cast before dividing, so 3 of 4 gives 0.75 and not the 0 of an integer
    // division.
    return static_cast<float>(Counter(aMedal)) / static_cast<float>(Target(aMedal));
}

void MedalsBaseManager::UpdateMedal(int aMedal, std::int32_t aValue) {
    UpdateMedal(aMedal, aValue, std::nullopt);
}

void MedalsBaseManager::UpdateMedal(int aMedal, const std::string& aString) {
    // The number is a filler that is not counted: a string update that no hook answers throws
    // before the counter is touched.
    UpdateMedal(aMedal, -999, aString);
}

void MedalsBaseManager::UpdateMedal(int aMedal, std::int32_t aValue,
                                    const std::optional<std::string>& aString) {
    // Leaving here keeps a medal that is already obtained from being counted or announced again.
    if (IsMedalObtained(aMedal)) return;
    // Any answer from the hook counts as handled, even false, because only the presence of a value
    // is tested.
    if (!UpdateMedalSpecific(aMedal, aValue, aString)) {
        if (aString) throw DataError("UpdateMedal called with string value must be handled by child!");
        std::int32_t& counter = Counter(aMedal);
        // With a counter of 8, a target of 10 and a value of 5, this stores 10. An uncapped 13
        // would never equal the target.
        counter = std::min(SaturatingAdd(counter, aValue), Target(aMedal));
    }
    if (!IsMedalObtained(aMedal)) return;
    MedalObtained(aMedal);
    if (onMedalObtained.listenerCount() > 0) {
        platform::Log::Info("[MedalsBaseManager] Trying to notify InterfaceScript! Medal: " +
                            std::to_string(aMedal));
        onMedalObtained.Invoke(aMedal);
    } else {
        platform::Log::Error("[MedalsBaseManager] InterfaceScript not existent while awarding medal");
    }
}

void MedalsBaseManager::CheatNearlyGetAllMedals() {
    if (!GameData::medalProgression) return;
    for (auto& [key, entry] : *GameData::medalProgression) {
        if (entry.type() != EntryType::INT) continue;
        // A target of 10 leaves 9, so the next update by 1 obtains the medal in the normal way.
        entry.i() = GenericFunctionsScript::ReadSharedRecord<MedalData>("Medals", key).target - 1;
    }
    CheatNearlyGetAllMedalsSpecific();
}
