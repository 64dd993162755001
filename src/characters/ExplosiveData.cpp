/*
 * Maps an "Explosives" record onto the fields and then sets the two values that do not come from
 * it directly. The field table is built on first use and shared afterwards. Required() applies to
 * the field added just before it.
 */
#include "characters/ExplosiveData.h"

#include "data/DataFunctions.h"

const RecordFields<ExplosiveData>& ExplosiveData::Fields() {
    static const auto fields = RecordFields<ExplosiveData>()
                                   .Add("type", &ExplosiveData::type)
                                   .Add("rof", &ExplosiveData::rof)
                                   .Required()
                                   .Add("sourceRof", &ExplosiveData::sourceRof)
                                   .Add("ammo", &ExplosiveData::ammo)
                                   .Required()
                                   .Add("unlimitedAmmo", &ExplosiveData::unlimitedAmmo)
                                   .Add("sound", &ExplosiveData::sound)
                                   .Required();
    return fields;
}

ExplosiveData ExplosiveData::FromRecord(std::string_view aKey) {
    ExplosiveData data = GenericFunctionsScript::ReadSharedRecord<ExplosiveData>("Explosives", aKey);
    // The key replaces any "type" in the record. The pause is copied from rof because rof itself
    // is used up as the countdown.
    data.type = std::string(aKey);
    data.sourceRof = data.rof;
    return data;
}
