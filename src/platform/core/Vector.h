/*
 * Provides plain vectors and a colour, passed by value and changed only through assignment or the
 * compound operators. Most operations are constexpr; those that need a square root or an arc
 * cosine are not. Lengths too small to give a direction are caught by thresholds in Normalized,
 * Angle and MoveTowards.
 */
#pragma once
// Small value types for positions, directions and colours. y is up, z forward, x right.
#include <cmath>

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float aX, float aY) : x(aX), y(aY) {}

    constexpr Vector2 operator+(Vector2 a) const { return {x + a.x, y + a.y}; }
    constexpr Vector2 operator-(Vector2 a) const { return {x - a.x, y - a.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float aX, float aY, float aZ) : x(aX), y(aY), z(aZ) {}

    constexpr Vector3 operator+(Vector3 a) const { return {x + a.x, y + a.y, z + a.z}; }
    constexpr Vector3 operator-(Vector3 a) const { return {x - a.x, y - a.y, z - a.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 a) { return *this = *this + a; }
    Vector3& operator-=(Vector3 a) { return *this = *this - a; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    // Compares channels exactly, without tolerance, so two results that differ only by rounding
    // are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        const float length = Magnitude();
        // Vectors of length 1e-5 or less become zero rather than a direction made of rounding
        // noise, so callers can't count on a unit result.
        return length > 1e-5f ? *this / length : Vector3{};
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(Right(), Up()) is Forward(), and Cross(Up(),
    // Right()) is its negative.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is clamped to [0, 1]: a timer that runs past its end stays at b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    // t outside [0, 1] extrapolates along the line: from 2 to 6 with t = 1.5 a channel gives 8.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
    static float Angle(Vector3 a, Vector3 b) {
        // One square root of the product gives both lengths multiplied. For (1, 0, 0) and (0, 2,
        // 0) that is 2, the cosine is 0 and the angle 90.
        const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (lengths < 1e-15f) return 0.0f;
        float cosine = Dot(a, b) / lengths;
        // Rounding can push the cosine of parallel directions slightly past 1, where acos would
        // return NaN.
        cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
        return std::acos(cosine) * 57.29577951308232f;
    }
    // Moves from a towards b by at most aMaxDistance, never past b.
    static Vector3 MoveTowards(Vector3 a, Vector3 b, float aMaxDistance) {
        const Vector3 delta = b - a;
        const float distance = delta.Magnitude();
        // Returning b itself makes the arrival exact, so callers may compare with ==, and it
        // avoids dividing by a zero distance. With distance 10 and a limit of 3 the result lies 3
        // units from a; a negative limit moves away from b.
        if (distance <= aMaxDistance || distance < 1e-12f) return b;
        return a + delta / distance * aMaxDistance;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Colour with float channels from 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color equals Black() and not Clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels, and t outside [0, 1] can take channels out of the
    // 0 to 1 range.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

}  // namespace platform
