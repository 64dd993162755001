/*
 * Builds rotations from angles, axes and directions, blends between them and turns them back into
 * Euler angles; the angle helpers of Math sit at the end. Public angles are in degrees, while the
 * trigonometry runs in radians and mostly in double before narrowing to float. Degenerate input
 * such as a zero axis or a zero quaternion yields the identity instead of a division by zero.
 * Slerp and RotateTowards both end in SlerpUnclamped, and LookRotation passes its axes through
 * FromBasis.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Expects perpendicular unit axes. Each branch takes a square root for one component, with s being
// four times it, and divides by s for the others; choosing by trace and largest diagonal keeps s
// away from zero. For a half turn about y the diagonal is -1, 1, -1: the trace is -1, the m11
// branch gives s = 4, y = 1 and w = 0.
Quaternion FromBasis(Vector3 aRight, Vector3 aUp, Vector3 aForward) {
    // Columns of the rotation matrix are the rotated axes.
    const double m00 = aRight.x, m10 = aRight.y, m20 = aRight.z;
    const double m01 = aUp.x, m11 = aUp.y, m21 = aUp.z;
    const double m02 = aForward.x, m12 = aForward.y, m22 = aForward.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .Normalized();
}

}  // namespace

// Turns about z first, then x, then y. A quaternion holds half the angle, hence the 0.5: Euler(0,
// 90, 0) gives y = w = sin 45° = 0.7071.
Quaternion Quaternion::Euler(float aX, float aY, float aZ) {
    const double hx = aX * kDeg2Rad * 0.5, hy = aY * kDeg2Rad * 0.5, hz = aZ * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // q = qy * qx * qz, expanded.
    const double qx = cy * sx * cz + sy * cx * sz;
    const double qy = sy * cx * cz - cy * sx * sz;
    const double qz = cy * cx * sz - sy * sx * cz;
    const double qw = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Quaternion Quaternion::AngleAxis(float aDegrees, Vector3 aAxis) {
    const Vector3 axis = aAxis.Normalized();
    if (axis.SqrMagnitude() == 0.0f) return Identity();
    const double half = aDegrees * kDeg2Rad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 aForward, Vector3 aUp) {
    const Vector3 forward = aForward.Normalized();
    if (forward.SqrMagnitude() == 0.0f) return Identity();
    Vector3 right = Vector3::Cross(aUp, forward);
    if (right.SqrMagnitude() < 1e-12f) {
        // Looking along the up direction: pitch straight up or down, keeping x as right.
        right = Vector3::Cross(Vector3(0, 0, forward.y > 0.0f ? -1.0f : 1.0f), forward);
        // Still zero when forward lies along z and aUp was zero or parallel to it.
        if (right.SqrMagnitude() < 1e-12f) right = Vector3::Right();
    }
    right = right.Normalized();
    // Computed anew, so aUp only has to lean to the right side and need not be perpendicular to
    // forward.
    const Vector3 up = Vector3::Cross(forward, right);
    return FromBasis(right, up, forward);
}

Quaternion Quaternion::FromToRotation(Vector3 aFrom, Vector3 aTo) {
    const Vector3 from = aFrom.Normalized();
    const Vector3 to = aTo.Normalized();
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return Identity();
    const float dot = Vector3::Dot(from, to);
    if (dot > 0.999999f) return Identity();
    // Opposite directions have no unique axis, and their cross product vanishes. Any perpendicular
    // axis serves for the half turn: the one from x, or the one from y when the direction itself
    // lies along x.
    if (dot < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), from);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), from);
        return AngleAxis(180.0f, axis);
    }
    return AngleAxis(Vector3::Angle(from, to), Vector3::Cross(from, to));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign is dropped and the result stays within 0 to 180.
    // The dot product is the cosine of half the angle: 0.7071 means 45° doubled, 90.
    const double dot = std::fabs(static_cast<double>(Dot(a.Normalized(), b.Normalized())));
    // Keeps acos within its domain when rounding lifts the dot product above 1. Differences under
    // about 0.05 degrees count as 0, which RotateTowards relies on.
    if (dot >= 1.0 - 1e-7) return 0.0f;
    return static_cast<float>(2.0 * std::acos(dot) * kRad2Deg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Math::Clamp01(t));
}

// Expects inputs of about unit length, since the dot product is used as a cosine. A t outside 0 to
// 1 carries on past the ends along the same arc.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
    if (dot < 0.0) {
        dot = -dot;
        sign = -1.0;
    }
    double wa, wb;
    // Close together, sinTheta nears zero and the division would lose precision; a straight blend
    // is nearly the same there.
    if (dot > 0.9995) {
        wa = 1.0 - t;
        wb = t * sign;
    } else {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta * sign;
    }
    return Quaternion(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
        .Normalized();
}

// Blends the components directly and normalizes, which is cheaper than Slerp but does not turn at
// a constant rate.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Math::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float u = 1.0f - t;
    return Quaternion(u * a.x + t * sign * b.x, u * a.y + t * sign * b.y, u * a.z + t * sign * b.z,
                      u * a.w + t * sign * b.w)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion a, Quaternion b, float aMaxDegrees) {
    const float angle = Angle(a, b);
    // Avoids dividing by zero and lands exactly on b. Otherwise 30 degrees allowed out of 90 gives
    // t = 1/3, and the clamp prevents overshooting b, or moving away from it on a negative limit.
    if (angle == 0.0f) return b;
    return SlerpUnclamped(a, b, Math::Clamp01(aMaxDegrees / angle));
}

// Conjugate over squared length, so it also inverts quaternions that are not unit length: (0, 0,
// 0, 2) gives w = 2 / 4 = 0.5.
Quaternion Quaternion::Inverse(Quaternion a) {
    const float norm = Dot(a, a);
    if (norm < 1e-20f) return Identity();
    return {-a.x / norm, -a.y / norm, -a.z / norm, a.w / norm};
}

Quaternion Quaternion::Normalized() const {
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                    static_cast<double>(z) * z + static_cast<double>(w) * w);
    if (length < 1e-12) return Identity();
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
            static_cast<float>(w / length)};
}

// Undoes Euler by way of the rotation matrix, of which only the needed elements are computed. In
// that y, x, z order m12 is minus the sine of the pitch.
Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qy * qw);
    const double m10 = 2.0 * (qx * qy + qz * qw);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qx * qw);
    const double m20 = 2.0 * (qx * qz - qy * qw);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sinPitch = -m12;
    // Rounding can push the value just past 1, where asin returns NaN.
    sinPitch = sinPitch > 1.0 ? 1.0 : (sinPitch < -1.0 ? -1.0 : sinPitch);
    const double pitch = std::asin(sinPitch);
    double yaw, roll;
    // Both arguments of each atan2 carry the cosine of the pitch as a factor, which cancels unless
    // it is near zero, as it is close to 90 degrees up or down.
    if (std::fabs(sinPitch) < 0.9999995) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    // Wrapped into 0 to 360, so a pitch of -30 comes back as 330.
    return {Math::NormalizeAngle(static_cast<float>(pitch * kRad2Deg)),
            Math::NormalizeAngle(static_cast<float>(yaw * kRad2Deg)),
            Math::NormalizeAngle(static_cast<float>(roll * kRad2Deg))};
}

namespace Math {

float Repeat(float aValue, float aLength) {
    if (aLength <= 0.0f) return 0.0f;
    // floor rounds towards minus infinity, so negative values wrap upwards: -30 over 360 gives -1,
    // and -30 + 360 = 330.
    float result = aValue - std::floor(aValue / aLength) * aLength;
    if (result >= aLength) result = 0.0f;  // rounding of values just below a multiple
    if (result < 0.0f) result = 0.0f;
    return result;
}

float NormalizeAngle(float aDegrees) { return Repeat(aDegrees, 360.0f); }

// The signed shortest turn from a to b, above -180 and up to 180: from 350 to 10 is 20, from 10 to
// 350 is 340 - 360 = -20. An exact half turn stays positive.
float DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace Math
}  // namespace platform
