#pragma once
// The player target as one asker sees it: whether there is one, the object to aim at (the hero on
// foot, or the vehicle he drives), where it is and how far. Asked for every frame by computer
// controllers.
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class TargetData {
public:
    bool target = false;
    platform::Ref<platform::SceneObject> targetObject;
    platform::Vector3 position;
    float distance = 0.0f;         // straight line from the asker
    float distanceLeveled = 0.0f;  // on the ground plane
    float verticalOffset = 0.0f;   // the target's height above the asker
};
