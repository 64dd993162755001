/*
 * Maps the names used in data records to the members of DestructibleData, so that
 * DestructibleManager::Record can fill one from a dictionary. A member that records should be able
 * to set needs an entry here.
 */
#include "combat/DestructibleData.h"

const RecordFields<DestructibleData>& DestructibleData::Fields() {
    // Built on the first call and shared from then on; it holds member pointers, not values, so
    // one table serves every record. AddDestructible overwrites reParent after the mapping,
    // whatever a record says.
    static const auto fields = RecordFields<DestructibleData>()
                                   .Add("type", &DestructibleData::type)
                                   .Add("destroyed", &DestructibleData::destroyed)
                                   .Add("health", &DestructibleData::health)
                                   .Add("score", &DestructibleData::score)
                                   .Add("dynamic", &DestructibleData::dynamic)
                                   .Add("mass", &DestructibleData::mass)
                                   .Add("impact", &DestructibleData::impact)
                                   .Add("explosion", &DestructibleData::explosion)
                                   .Add("lifetime", &DestructibleData::lifetime)
                                   .Add("spawners", &DestructibleData::spawners)
                                   .Add("pickUps", &DestructibleData::pickUps)
                                   .Add("reParent", &DestructibleData::reParent)
                                   .Add("floorHeight", &DestructibleData::floorHeight)
                                   .Add("floorSound", &DestructibleData::floorSound);
    return fields;
}
