/*
 * Describes how a pick-up record maps to members and derives the kind from a template name.
 * Required applies to the Add just before it, so value, sound and effect must be present, while
 * template and lifeTime may be missing and then keep their initial values.
 */
#include "economy/PickUpData.h"

#include "data/DataFunctions.h"

const RecordFields<PickUpData>& PickUpData::Fields() {
    static const auto fields = RecordFields<PickUpData>()
                                   .Add("template", &PickUpData::templateName)
                                   .Add("value", &PickUpData::value)
                                   .Required()
                                   .Add("lifeTime", &PickUpData::lifeTime)
                                   .Add("sound", &PickUpData::sound)
                                   .Required()
                                   .Add("effect", &PickUpData::effect)
                                   .Required();
    return fields;
}

PickUpData PickUpData::FromRecord(std::string_view aKind) {
    return GenericFunctionsScript::ReadSharedRecord<PickUpData>("PickUps", aKind);
}

std::string PickUpData::KindOfTemplate(std::string_view aTemplate) {
    constexpr std::size_t kStem = 6;  // "PickUp"
    // Only the length is tested, not the letters: whatever the first six characters are, they are
    // dropped.
    if (aTemplate.size() <= kStem) return {};
    return std::string(aTemplate.substr(kStem));
}
