#pragma once
// A hit, or an aim result: what a ray (or a blast) reached and where. Every damage call takes one.
#include <limits>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class HitData {
public:
    bool result = false;  // something was hit
    platform::Ref<platform::SceneObject>
        hitObject;                                  // the collider's object (area damage: the object reached)
    platform::Vector3 direction{0.0f, 1.0f, 0.0f};  // surface normal of a ray hit
    platform::Vector3 position;                     // hit point
    float distance = std::numeric_limits<float>::infinity();  // along the ray (aim: from the muzzle)
};
