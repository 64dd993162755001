#pragma once
// A 4x4 matrix for placing things in space (renderer, cameras, bounds). Stored column by
// column, as the graphics interface takes it; points are column vectors (m * p).
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace platform {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 aPosition, Quaternion aRotation, Vector3 aScale);

    constexpr float At(int aRow, int aColumn) const { return m[aColumn * 4 + aRow]; }
    constexpr float& At(int aRow, int aColumn) { return m[aColumn * 4 + aRow]; }

    Matrix4x4 operator*(const Matrix4x4& aOther) const;
    bool operator==(const Matrix4x4&) const = default;
    // A point (w = 1) through the affine part.
    Vector3 MultiplyPoint(Vector3 aPoint) const;
    // A direction (w = 0): rotation and scale only.
    Vector3 MultiplyVector(Vector3 aVector) const;
    Matrix4x4 Transposed() const;
    // The general inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
};

}  // namespace platform
