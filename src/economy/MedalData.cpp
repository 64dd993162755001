/*
 * Maps the required key "Data" to target, in a table built once on first use.
 */
#include "economy/MedalData.h"

const RecordFields<MedalData>& MedalData::Fields() {
    static const auto fields = RecordFields<MedalData>().Add("Data", &MedalData::target).Required();
    return fields;
}
