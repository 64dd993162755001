#pragma once
// A spawner record (the shared data's "Spawners" set, keyed by spawner name): what it produces,
// how often, how many, within which range of the player, and how the products are placed.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/RecordFields.h"
#include "platform/core/Vector.h"

class SpawnerData {
public:
    // What is produced.
    enum class TYPES { Enemy = 0, Vehicle = 1, PickUp = 2 };
    // How a product is placed and turned.
    enum class ROTATION { None = 0, Random = 1, SpawnerObject = 2, Offset = 3, InverseOffset = 4 };

    std::string entry = "None";
    TYPES type = TYPES::Enemy;
    std::string subType = "EnemySuit";
    float interval = 1.0f;
    float intervalTimer = 1.0f;
    std::int32_t amount = 1;
    bool unlimitedAmount = false;
    bool inRange = false;
    float range = 30.0f;
    platform::Vector2 minMaxOffset;
    ROTATION rotation = ROTATION::SpawnerObject;

    static const RecordFields<SpawnerData>& Fields();
    // The record aName of "Spawners" with entry := aName and intervalTimer := interval; a missing
    // record or a value of the wrong kind is a DataError naming the document, record and field.
    static SpawnerData FromRecord(std::string_view aName);
};
