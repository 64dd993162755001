/*
 * Maps a "Spawners" record of the shared data onto a SpawnerData value. Fields() pairs the
 * record's key names with members and enum values, and FromRecord reads one record by name, then
 * sets the two members that depend on the call and not on the record.
 */
#include "missions/SpawnerData.h"

#include "data/DataFunctions.h"
#include "services/GenericFunctionsScript.h"

const RecordFields<SpawnerData>& SpawnerData::Fields() {
    using T = TYPES;
    using R = ROTATION;
    // Built at the first call and kept for the life of the program, so the reference handed out
    // stays valid.
    static const auto fields =
        RecordFields<SpawnerData>()
            .Add("entry", &SpawnerData::entry)
            .AddEnum("type", &SpawnerData::type,
                     {{"Enemy", T::Enemy}, {"Vehicle", T::Vehicle}, {"PickUp", T::PickUp}})
            .Required()
            .Add("subType", &SpawnerData::subType)
            .Required()
            .Add("interval", &SpawnerData::interval)
            .Required()
            .Add("intervalTimer", &SpawnerData::intervalTimer)
            .Add("amount", &SpawnerData::amount)
            .Required()
            .Add("unlimitedAmount", &SpawnerData::unlimitedAmount)
            .Add("inRange", &SpawnerData::inRange)
            .Add("range", &SpawnerData::range)
            .Required()
            .Add("minMaxOffset", &SpawnerData::minMaxOffset)
            .AddEnum("rotation", &SpawnerData::rotation,
                     {{"None", R::None},
                      {"Random", R::Random},
                      {"SpawnerObject", R::SpawnerObject},
                      {"Offset", R::Offset},
                      {"InverseOffset", R::InverseOffset}});
    return fields;
}

// Start of a run-time spawner takes an entry other than "None" as the sign that the record has
// been read. The full timer delays the first product: with an interval of 5 the player must be in
// range for 5 seconds before it appears.
SpawnerData SpawnerData::FromRecord(std::string_view aName) {
    SpawnerData data = GenericFunctionsScript::ReadSharedRecord<SpawnerData>("Spawners", aName);
    data.entry = std::string(aName);
    data.intervalTimer = data.interval;
    return data;
}
