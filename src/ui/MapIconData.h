#pragma once
// The record of a map icon (the shared data's "MapIcons" set, keyed by icon name): its template
// "Prefabs/2D/" + prefab + "_Prefab", its scale on the ground plane, and whether the minimap points
// at the item when it is out of view.
#include <string>
#include <string_view>

#include "data/RecordFields.h"

class MapIconData {
public:
    std::string prefab;
    float scale = 1.0f;
    bool minimapIcon = false;

    static const RecordFields<MapIconData>& Fields();
    // Whether "MapIcons" has a record aName.
    static bool Exists(std::string_view aName);
    // The record aName of "MapIcons"; a missing record or a value of the wrong kind is a DataError.
    static MapIconData FromRecord(std::string_view aName);
};
