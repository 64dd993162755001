#pragma once
// The record of one registered prop or building ("Destructibles" records, chosen by the object's
// name; the key "Default" serves every object without a record of its own). Buildings read only
// type, destroyed, health, score, impact and the floor fields; the debris fields are the props'.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordFields.h"

class DestructibleData {
public:
    std::string type = "Default";  // the record key, set before the record is mapped: the kind reported
    bool destroyed = false;        // set once when destruction begins; never cleared
    float health = 100.0f;
    std::int32_t score = 10;
    bool dynamic = false;               // a physics body from the start
    std::int32_t mass = 0;              // that body's mass
    std::string impact = "Default";     // the "Impacts" record a shot shows on it
    std::string explosion = "Default";  // the "Explosions" record of a prop's destruction
    float lifetime = 3.0f;              // seconds a prop's debris stays; below 0 for good
    std::vector<std::string> spawners;  // "Spawners" records opened where a prop is destroyed
    std::vector<std::string> pickUps;   // pick-ups a prop drops
    bool reParent = false;              // from the registration, never from the data
    // A collapsing building comes down floor by floor: each floor this high that sinks below the
    // ground raises dust and plays floorSound (an "Effects/" sound, base + "_" + N for a pick of
    // N - 1 variants).
    float floorHeight = 3.5f;
    std::string floorSound = "BuildingCollapse_3";

    static const RecordFields<DestructibleData>& Fields();
};
