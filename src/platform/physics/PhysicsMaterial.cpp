/*
 * Merges one surface value from each side of a contact into a single number, and holds the
 * fallback material.
 */
#include "platform/physics/PhysicsMaterial.h"

#include <algorithm>

namespace platform {

float PhysicsMaterial::Combine(float aFirst, PhysicsMaterialCombine aFirstMode, float aSecond,
                               PhysicsMaterialCombine aSecondMode) {
    // Relies on the enumerators' numeric order. Average with 0.6 against Multiply with 0.5 picks
    // Multiply and gives 0.3.
    switch (std::max(aFirstMode, aSecondMode)) {
        case PhysicsMaterialCombine::Minimum: return std::min(aFirst, aSecond);
        case PhysicsMaterialCombine::Multiply: return aFirst * aSecond;
        case PhysicsMaterialCombine::Maximum: return std::max(aFirst, aSecond);
        case PhysicsMaterialCombine::Average: break;
    }
    return (aFirst + aSecond) * 0.5f;
}

const PhysicsMaterial& DefaultPhysicsMaterial() {
    static const PhysicsMaterial material{"Default"};
    return material;
}

}  // namespace platform
