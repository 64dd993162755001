/*
 * Builds, combines, applies and inverts 4x4 transforms. Elements are reached through At(row,
 * column), which hides the column-by-column storage, and a new matrix starts as the identity, so
 * TRS fills only the top three rows.
 */
#include "platform/core/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace platform {

// The columns are the scaled axes after rotation, then the position. With no rotation, scale (2,
// 1, 1) and position (5, 0, 0), the point (1, 0, 0) lands at 2 + 5 = 7 on x.
Matrix4x4 Matrix4x4::TRS(Vector3 aPosition, Quaternion aRotation, Vector3 aScale) {
    const Vector3 right = aRotation * Vector3(aScale.x, 0, 0);
    const Vector3 up = aRotation * Vector3(0, aScale.y, 0);
    const Vector3 forward = aRotation * Vector3(0, 0, aScale.z);
    Matrix4x4 result;
    result.At(0, 0) = right.x;
    result.At(1, 0) = right.y;
    result.At(2, 0) = right.z;
    result.At(0, 1) = up.x;
    result.At(1, 1) = up.y;
    result.At(2, 1) = up.z;
    result.At(0, 2) = forward.x;
    result.At(1, 2) = forward.y;
    result.At(2, 2) = forward.z;
    result.At(0, 3) = aPosition.x;
    result.At(1, 3) = aPosition.y;
    result.At(2, 3) = aPosition.z;
    return result;
}

// Since points are column vectors, (A * B) applies B first and then A.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& aOther) const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * aOther.At(k, column);
            result.At(row, column) = sum;
        }
    }
    return result;
}

// The bottom row is not read and nothing is divided by w, so a perspective projection does not
// come out right here.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) result.At(row, column) = At(column, row);
    return result;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    // The left half starts as this matrix and the right half as the identity. Row operations that
    // turn the left into the identity turn the right into the inverse.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            a[row][column] = At(row, column);
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    }
    for (int column = 0; column < 4; ++column) {
        // The largest remaining entry becomes the pivot, which avoids dividing by zero or by a
        // tiny number when a better row exists.
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
        if (std::fabs(a[pivot][column]) < 1e-12) {
            Matrix4x4 zero;
            for (float& value : zero.m) value = 0.0f;
            return zero;
        }
        if (pivot != column)
            for (int k = 0; k < 8; ++k) std::swap(a[pivot][k], a[column][k]);
        // Kept in a variable because the loop overwrites a[column][column] with 1 on its way;
        // factor below is kept for the same reason. For a diagonal entry of 2 the right half
        // receives 1 / 2 = 0.5.
        const double divisor = a[column][column];
        for (int k = 0; k < 8; ++k) a[column][k] /= divisor;
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            const double factor = a[row][column];
            for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[column][k];
        }
    }
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.At(row, column) = static_cast<float>(a[row][column + 4]);
    return result;
}

}  // namespace platform
