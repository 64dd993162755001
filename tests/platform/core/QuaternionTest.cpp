/*
 * Pins down the conventions of the rotation, matrix and vector math with concrete values:
 * left-handed axes, angles in degrees, Euler order Z, X, Y, and angles read back from 0 up to but
 * not including 360. Results are compared by two helpers, one per component with a tolerance and
 * one for rotations that ignores the quaternion's sign. Degenerate input such as a zero direction,
 * a zero scale or a pitch of 90 has a defined result, which is checked too. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 aActual, Vector3 aExpected, float aTolerance = 1e-4f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

// The same rotation (q and -q are one rotation).
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1
    // means equal; fabs maps the -1 of q against -q to the same 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

}  // namespace

TEST(Quaternion, AxesFollowTheLeftHandedConventions) {
    // +yaw turns the nose right, +pitch lowers it, +roll rolls to the left (right side up).
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), -Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // A product applies its right factor first, so this rolls, then pitches, then yaws.
    const Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    ExpectSameRotation(Quaternion::Euler(20, 30, 10), composed);
    // A wheel: spin about x, then steer about y.
    const Vector3 axle = Quaternion::Euler(45, 30, 0) * Vector3::Right();
    // Spinning about x leaves the x axis where it is, so the 45 degrees must not show in the axle;
    // the yaw of 30 alone moves it.
    ExpectNear(axle, Quaternion::Euler(0, 30, 0) * Vector3::Right());
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 set;
        Vector3 expected;
    };
    // Angles are wrapped by full turns, so -10 reads 350 and -322.318 reads 37.682. Pitch comes
    // back within 90 degrees of level, which is why 120 becomes 60 with yaw and roll turned by
    // 180.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{364.145f, -322.318f, 0}, {4.145f, 37.682f, 0}},
        {{0, 720, 0}, {0, 0, 0}},
        {{89, 45, 0}, {89, 45, 0}},
        {{-89, 180, 10}, {271, 180, 10}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch beyond 90 comes back as the equivalent
        {{0, 359.9f, 0}, {0, 359.9f, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.set);
        const Vector3 angles = q.EulerAngles();
        // Wider than the default tolerance, since the angles have gone through a quaternion and
        // back in float.
        ExpectNear(angles, c.expected, 2e-3f);
        for (float value : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(value, 0.0f);
            EXPECT_LT(value, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(angles), q);
    }
    // Straight up or down the yaw carries the whole turn, and the rotation survives the trip.
    for (const Vector3 set : {Vector3(90, 30, 20), Vector3(-90, 10, 50)}) {
        // At a pitch of 90 or -90, yaw and roll turn about the same vertical axis and cannot be
        // told apart. With roll read as 0, (90, 30, 20) comes back with yaw 30 - 20 = 10, and
        // (-90, 10, 50) with yaw 10 + 50 = 60.
        const Quaternion q = Quaternion::Euler(set);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
        EXPECT_NEAR(q.EulerAngles().z, 0.0f, 1e-4f);
    }
}

TEST(Quaternion, LookRotationSlerpAngleAndInverse) {
    const Quaternion look = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(look.EulerAngles(), {0, 45, 0});
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Looking straight up or down is parallel to the usual up vector, so the sideways axis is
    // undefined; the forward axis must still hit the target.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation(-Vector3::Up()) * Vector3::Forward(), -Vector3::Up());

    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectNear(Quaternion::Slerp(a, b, 0.5f).EulerAngles(), {0, 45, 0});
    ExpectSameRotation(Quaternion::Slerp(a, b, 3.0f), b);  // t is clamped
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    ExpectNear(Quaternion::RotateTowards(a, b, 30.0f).EulerAngles(), {0, 30, 0});
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity());
    ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Up()) * Vector3::Forward(),
               Vector3::Up());
}

TEST(Matrix4x4, TrsMatchesScaleRotateTranslateAndInverts) {
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(10, 70, -20);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 point{0.3f, -1, 4};
    ExpectNear(m.MultiplyPoint(point), rotation * Vector3::Scale(scale, point) + position);
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(point)), point);
    // A vector is a direction with length, so the translation is left out.
    ExpectNear(m.MultiplyVector(point), rotation * Vector3::Scale(scale, point));
    // A zero scale on y flattens space and cannot be undone; Inverse reports that with an all-zero
    // matrix.
    Matrix4x4 singular = Matrix4x4::TRS(position, rotation, {1, 0, 1});
    for (float value : singular.Inverse().m) EXPECT_EQ(value, 0.0f);
}

TEST(Math, VectorHelpersClampAndMeasure) {
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
    // A zero vector has no direction, and the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The step of 3 is longer than the distance of 1, so the move stops at the target.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // The short way from 350 to 10 crosses zero: +20, not -340.
    EXPECT_NEAR(Math::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(Math::NormalizeAngle(-0.0001f), 359.9999f, 1e-3f);
    // In float, 360 - 1e-9 rounds to exactly 360, so the result needs folding back below the upper
    // limit.
    EXPECT_LT(Math::NormalizeAngle(-1e-9f), 360.0f);
}
