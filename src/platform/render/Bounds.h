#pragma once
// An axis-aligned box: a centre and half-sizes (extents). Mesh bounds are in the mesh's own
// space; renderer bounds are in world space.
#include <algorithm>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector.h"

namespace platform {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 aCenter, Vector3 aSize) : center(aCenter), extents(aSize * 0.5f) {}
    static constexpr Bounds FromMinMax(Vector3 aMin, Vector3 aMax) {
        return Bounds((aMin + aMax) * 0.5f, aMax - aMin);
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr bool operator==(const Bounds&) const = default;

    // Grows the box to hold the point or the other box.
    void Encapsulate(Vector3 aPoint) {
        const Vector3 low = min();
        const Vector3 high = max();
        *this =
            FromMinMax({std::min(low.x, aPoint.x), std::min(low.y, aPoint.y), std::min(low.z, aPoint.z)},
                       {std::max(high.x, aPoint.x), std::max(high.y, aPoint.y), std::max(high.z, aPoint.z)});
    }
    void Encapsulate(const Bounds& aOther) {
        Encapsulate(aOther.min());
        Encapsulate(aOther.max());
    }
    bool Contains(Vector3 aPoint) const {
        const Vector3 low = min();
        const Vector3 high = max();
        return aPoint.x >= low.x && aPoint.x <= high.x && aPoint.y >= low.y && aPoint.y <= high.y &&
               aPoint.z >= low.z && aPoint.z <= high.z;
    }
    bool Intersects(const Bounds& aOther) const {
        const Vector3 d = center - aOther.center;
        const Vector3 e = extents + aOther.extents;
        return std::abs(d.x) <= e.x && std::abs(d.y) <= e.y && std::abs(d.z) <= e.z;
    }
    // The world box around this box placed by aMatrix (rotation, scale and translation).
    Bounds Transformed(const Matrix4x4& aMatrix) const {
        const Vector3 c = aMatrix.MultiplyPoint(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row) {
            const float value = std::abs(aMatrix.At(row, 0)) * extents.x +
                                std::abs(aMatrix.At(row, 1)) * extents.y +
                                std::abs(aMatrix.At(row, 2)) * extents.z;
            (row == 0 ? e.x : row == 1 ? e.y : e.z) = value;
        }
        Bounds result;
        result.center = c;
        result.extents = e;
        return result;
    }
};

}  // namespace platform
