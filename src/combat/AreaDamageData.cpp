/*
 * Maps the field names of a blast record to the members they fill.
 * AreaDamageManager::AddAreaDamage overwrites position, sourceDamage, radius, size and
 * sourceLifeTime in its copy, so values given for these in a record have no effect on a blast.
 */
#include "combat/AreaDamageData.h"

const RecordFields<AreaDamageData>& AreaDamageData::Fields() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const auto fields = RecordFields<AreaDamageData>()
                                   .Add("position", &AreaDamageData::position)
                                   .Add("damage", &AreaDamageData::damage)
                                   .Add("sourceDamage", &AreaDamageData::sourceDamage)
                                   .Add("strength", &AreaDamageData::strength)
                                   .Add("start", &AreaDamageData::start)
                                   .Add("end", &AreaDamageData::end)
                                   .Add("radius", &AreaDamageData::radius)
                                   .Add("size", &AreaDamageData::size)
                                   .Add("lifeTime", &AreaDamageData::lifeTime)
                                   .Add("sourceLifeTime", &AreaDamageData::sourceLifeTime)
                                   .Add("lifePercentage", &AreaDamageData::lifePercentage);
    return fields;
}
