#pragma once
// Surface properties of a collider. Two touching surfaces combine their values by the combine mode
// of either side (the higher of Average < Minimum < Multiply < Maximum wins). Bullet knows one
// friction coefficient per contact: the dynamic friction is used for sliding and resting alike.
#include <memory>
#include <string>

namespace platform {

enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0: no bounce, 1: no energy lost
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    static float Combine(float aFirst, PhysicsMaterialCombine aFirstMode, float aSecond,
                         PhysicsMaterialCombine aSecondMode);
};

// The material of colliders that have none.
const PhysicsMaterial& DefaultPhysicsMaterial();

}  // namespace platform
