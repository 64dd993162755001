#pragma once
// The record of a pick-up (the shared data's "PickUps" set, keyed by pick-up kind). The same set
// holds records for names the pick-up pop-up shows without anything to collect (kill streaks,
// "Score", the weapons and gadgets a pick-up gives): those have no template.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/RecordFields.h"

class PickUpData {
public:
    std::string templateName;  // key "template": "PickUps/" + template + "_Prefab"
    std::int32_t value = 0;    // cash or score granted
    float lifeTime = -1.0f;    // seconds until it goes by itself; 0 or less: never
    std::string sound;         // played by the pop-up; "None": nothing
    std::string effect;        // "Effects/" + effect + "_PS" on collection; "None": nothing

    static const RecordFields<PickUpData>& Fields();
    // The record aKind of "PickUps"; a missing record or a value of the wrong kind is a DataError
    // naming the document, the record and the field.
    static PickUpData FromRecord(std::string_view aKind);
    // The kind a template names: the template without its "PickUp" stem ("PickUpCashBig" gives
    // "CashBig"); a template of six characters or fewer names no kind (empty).
    static std::string KindOfTemplate(std::string_view aTemplate);
};
