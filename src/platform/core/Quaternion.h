#pragma once
// Rotations. The frame is left-handed: x right, y up, z forward. A positive angle about an axis
// turns clockwise when looking along the axis: +yaw (about up) turns the nose right, +pitch (about
// right) lowers it, +roll (about forward) rolls to the left. Euler angles are in degrees and are
// applied z first, then x, then y (q = y * x * z); read back they lie in [0, 360).
#include "platform/core/Vector.h"

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float aX, float aY, float aZ);
    static Quaternion Euler(Vector3 aDegrees) { return Euler(aDegrees.x, aDegrees.y, aDegrees.z); }
    // Rotation by aDegrees about aAxis (any length; a zero axis gives the identity).
    static Quaternion AngleAxis(float aDegrees, Vector3 aAxis);
    // Rotation whose forward is aForward and whose up is as close to aUp as possible. A zero
    // forward gives the identity; a forward parallel to aUp keeps a valid rotation.
    static Quaternion LookRotation(Vector3 aForward, Vector3 aUp = Vector3::Up());
    // The smallest rotation that turns direction aFrom into aTo.
    static Quaternion FromToRotation(Vector3 aFrom, Vector3 aTo);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations (0 to 180).
    static float Angle(Quaternion a, Quaternion b);
    // Interpolations take the shorter way; t is clamped to [0, 1] unless the name says otherwise.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns a towards b by at most aMaxDegrees.
    static Quaternion RotateTowards(Quaternion a, Quaternion b, float aMaxDegrees);
    static Quaternion Inverse(Quaternion a);

    Quaternion Normalized() const;
    // Euler angles in degrees, each in [0, 360); pitch (x) lies in [0, 90] or [270, 360).
    Vector3 EulerAngles() const;

    // Rotation composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates a vector.
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
};

namespace Math {
constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

constexpr float Clamp(float aValue, float aMin, float aMax) {
    return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue);
}
constexpr float Clamp01(float aValue) { return Clamp(aValue, 0.0f, 1.0f); }
// t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// aValue wrapped into [0, aLength).
float Repeat(float aValue, float aLength);
// An angle in degrees brought into [0, 360).
float NormalizeAngle(float aDegrees);
// The shortest signed difference from angle a to angle b, in (-180, 180].
float DeltaAngle(float a, float b);
}  // namespace Math

}  // namespace platform
