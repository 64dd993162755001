#pragma once
// An axis-aligned box given by its centre and half-size.
#include <algorithm>

#include "platform/core/Vector.h"

namespace platform {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half of the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 aCenter, Vector3 aSize) : center(aCenter), extents(aSize * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Grows the box to take in aPoint.
    void Encapsulate(Vector3 aPoint) {
        const Vector3 low{std::min(min().x, aPoint.x), std::min(min().y, aPoint.y), std::min(min().z, aPoint.z)};
        const Vector3 high{std::max(max().x, aPoint.x), std::max(max().y, aPoint.y), std::max(max().z, aPoint.z)};
        center = (low + high) * 0.5f;
        extents = (high - low) * 0.5f;
    }
    constexpr bool Contains(Vector3 aPoint) const {
        const Vector3 low = min();
        const Vector3 high = max();
        return aPoint.x >= low.x && aPoint.x <= high.x && aPoint.y >= low.y && aPoint.y <= high.y &&
               aPoint.z >= low.z && aPoint.z <= high.z;
    }
};

}  // namespace platform
