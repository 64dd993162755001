/*
 * Ties the key names of a "SoundSet" record to the members they fill, for the generic parser to
 * use.
 */
#include "audio/SoundSetData.h"

const RecordFields<SoundSetData>& SoundSetData::Fields() {
    // Built on the first call and shared afterwards; a new member needs a line here before the
    // parser can reach it by key.
    static const auto fields = RecordFields<SoundSetData>()
                                   .Add("Volume", &SoundSetData::volume)
                                   .Add("Loop", &SoundSetData::loop)
                                   .Add("Pitch", &SoundSetData::pitch)
                                   .Add("DopplerLevel", &SoundSetData::dopplerLevel)
                                   .Add("RolloffMode", &SoundSetData::rolloffMode)
                                   .Add("MinDistance", &SoundSetData::minDistance)
                                   .Add("MaxDistance", &SoundSetData::maxDistance)
                                   .Add("PanLevel", &SoundSetData::panLevel)
                                   .Add("Spread", &SoundSetData::spread);
    return fields;
}
