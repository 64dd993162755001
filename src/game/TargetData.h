#pragma once
// The player target as one asker sees it: whether there is one, the object to aim at (the hero on
// foot, or the vehicle he drives), where it is and how far. Asked for every frame by computer
// controllers.
#include <limits>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class TargetData {
public:
    bool target = false;
    platform::Ref<platform::SceneObject> targetObject;
    platform::Vector3 position;
    // Infinite while there is no target, so that no range test passes by accident.
    float distance = std::numeric_limits<float>::infinity();         // straight line from the asker
    float distanceLeveled = std::numeric_limits<float>::infinity();  // on the ground plane
    float verticalOffset = std::numeric_limits<float>::infinity();   // the asker's height above the target
};
