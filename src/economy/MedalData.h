#pragma once
// A medal's record of the shared data's "Medals" set ("Medal" + n): the counter value at which the
// medal is obtained.
#include <cstdint>

#include "data/RecordFields.h"

class MedalData {
public:
    std::int32_t target = 0;  // the key "Data"

    static const RecordFields<MedalData>& Fields();
};
