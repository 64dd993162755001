#pragma once
// Counting towards data-driven medal targets. Counters live in GameData.medalProgression
// ("Medal" + n); targets in the "Medals" set ("Medal" + n, key "Data"). A medal is obtained when
// its counter equals its target; counters never pass their target. Subclasses may take over any
// rule per medal through the hooks: a hook that gives no answer leaves the generic rule in force.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Event.h"

class MedalsBaseManager {
public:
    virtual ~MedalsBaseManager() = default;

    // Published once per medal, when it is obtained (the interface shows its pop-up).
    platform::Event<int> onMedalObtained;

    bool IsMedalObtained(int aMedal);
    std::string GetMedalProgression(int aMedal);
    float GetMedalProgressionFloat(int aMedal);
    void UpdateMedal(int aMedal, std::int32_t aValue);
    void UpdateMedal(int aMedal, const std::string& aString);
    void UpdateMedal(int aMedal, std::int32_t aValue, const std::optional<std::string>& aString);
    // Developer cheat: every counter one short of its target, nothing announced.
    void CheatNearlyGetAllMedals();

protected:
    virtual std::optional<bool> IsMedalObtainedSpecific(int) { return std::nullopt; }
    virtual std::optional<std::string> GetMedalProgressionSpecific(int) { return std::nullopt; }
    virtual std::optional<float> GetMedalProgressionFloatSpecific(int) { return std::nullopt; }
    virtual void CheatNearlyGetAllMedalsSpecific() {}
    virtual std::optional<bool> UpdateMedalSpecific(int, std::int32_t, const std::optional<std::string>&) {
        return std::nullopt;
    }
    virtual void MedalObtained(int) {}

    static std::int32_t& Counter(int aMedal);
    static std::int32_t Target(int aMedal);
};
