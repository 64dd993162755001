#pragma once
// A record of the shared data's "SoundSet" set: how a positional effect sounds in the world.
#include <cstdint>
#include <string>

#include "data/RecordFields.h"

class SoundSetData {
public:
    float volume = 1.0f;  // times the player's effects volume
    std::int32_t loop = 0;
    float pitch = 1.0f;
    float dopplerLevel = 1.0f;
    std::string rolloffMode = "Linear";  // "Linear" or "Logarithmic"; the game reads anything else as linear
    float minDistance = 5.0f;
    float maxDistance = 50.0f;
    float panLevel = 1.0f;  // the source's spatial blend
    float spread = 0.0f;

    static const RecordFields<SoundSetData>& Fields();
};
