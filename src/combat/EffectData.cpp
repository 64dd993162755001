/*
 * Lists which record keys fill which members of the explosion and impact records.
 */
#include "combat/EffectData.h"

const RecordFields<ExplosionData>& ExplosionData::Fields() {
    // Built on the first call and then shared by reference. The key "template" goes to
    // templateName because template is a reserved word in C++.
    static const auto fields = RecordFields<ExplosionData>()
                                   .Add("template", &ExplosionData::templateName)
                                   .Add("sound", &ExplosionData::sound)
                                   .Add("range", &ExplosionData::range)
                                   .Add("shake", &ExplosionData::shake);
    return fields;
}

const RecordFields<ImpactData>& ImpactData::Fields() {
    static const auto fields = RecordFields<ImpactData>()
                                   .Add("template", &ImpactData::templateName)
                                   .Add("sound", &ImpactData::sound);
    return fields;
}
