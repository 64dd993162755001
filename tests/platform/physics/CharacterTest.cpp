/*
 * Puts a capsule character into small box, ramp and mesh scenes and checks where it ends up. The
 * character moves in one of two ways: Walk calls Move directly with a displacement per frame, or a
 * CharacterMotor on the same object moves it while Simulate runs frames. The checks then read
 * position, collision flags and motor state. Expected positions follow from the capsule's radius
 * of 0.25: a vertical face at z = 3 stops its centre near z = 2.75. Loops over several cases build
 * a new scene inside the loop wherever an earlier case could leave bodies behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsScene.h"

using namespace platform;
using test::PhysicsScene;

namespace {

// A ramp rising along +z at aDegrees, its top face starting on the ground at z = 2.
void Ramp(PhysicsScene& aScene, float aDegrees) {
    // At 30 degrees, along is (0, 0.5, 0.866) and normal is (0, 0.866, -0.5). From the ramp's foot
    // the centre goes half a length up the slope and half a thickness down into the box, so the
    // top face, not the box's middle, passes through (0, 0, 2).
    const float angle = aDegrees * Math::Deg2Rad;
    const Vector3 along{0, std::sin(angle), std::cos(angle)};
    const Vector3 normal{0, std::cos(angle), -std::sin(angle)};
    const float length = 10.0f;
    const float thickness = 0.5f;
    const Vector3 center = Vector3{0, 0, 2} + along * (length / 2) - normal * (thickness / 2);
    SceneObject& ramp = aScene.StaticBox("Ramp", center, {4, thickness, length});
    // The minus sign makes the box's own z axis match along, which rises with z. A positive angle
    // would tip the far end into the ground.
    ramp.transform().SetRotation(Quaternion::Euler(-aDegrees, 0, 0));
}

// Walks the controller along aStep per frame for aFrames frames, with a little gravity.
void Walk(PhysicsScene& aScene, CharacterController& aController, Vector3 aStep, int aFrames) {
    for (int i = 0; i < aFrames; ++i) {
        // The step is a displacement in metres, not a speed, and the downward 0.2 is the same
        // every frame. It presses the capsule onto the floor or slope, which the grounded checks
        // after a walk depend on.
        aController.Move(aStep + Vector3{0, -0.2f, 0});
        aScene.Simulate(0.02);
    }
}

}  // namespace

// Crosses two heights with two slope limits. The edge of a box could pass for a slope, so a limit
// of 90 degrees must not let the character over the 0.6 step.
TEST(CharacterController, ClimbsAStepUpToItsStepOffsetAndNoHigher) {
    struct Case {
        float height;
        float slopeLimit;  // the hero walks any slope, yet no higher step
        bool climbs;
    };
    for (const Case& c : {Case{0.3f, 45.0f, true}, Case{0.6f, 45.0f, false}, Case{0.3f, 90.0f, true},
                          Case{0.6f, 90.0f, false}}) {
        PhysicsScene scene;
        scene.Ground();
        // The box spans z = 2 to 6 with its base on the ground. Sixty steps of 0.1 cover 6 m when
        // nothing blocks them, enough to be well onto the top.
        scene.StaticBox("Step", {0, c.height / 2, 4}, {4, c.height, 4});
        CharacterController& hero = scene.Character("Hero", {0, 0, 0}, c.slopeLimit);
        // The table's heights only make sense around this default: 0.3 is exactly the offset and
        // must still be climbed, while 0.6 is twice as high.
        EXPECT_FLOAT_EQ(hero.stepOffset(), 0.3f);
        Walk(scene, hero, {0, 0, 0.1f}, 60);
        const Vector3 at = hero.transform().position();
        if (c.climbs) {
            EXPECT_GT(at.z, 4.0f) << c.height;
            EXPECT_NEAR(at.y, c.height, 0.02f);
        } else {
            // The step's near face is at z = 2, so a blocked capsule stops with its centre at
            // 1.75, plus a centimetre of tolerance.
            EXPECT_LT(at.z, 2.0f - 0.25f + 0.01f) << c.height;
            EXPECT_NEAR(at.y, 0.0f, 0.02f);
            EXPECT_TRUE(hero.collisionFlags() & CollisionFlags::Sides);
        }
        EXPECT_TRUE(hero.isGrounded());
    }
}

TEST(CharacterController, WalksUpSlopesWithinItsLimitAndStopsAtSteeperOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{30.0f, true}, Case{60.0f, false}}) {
        PhysicsScene scene;
        scene.Ground();
        Ramp(scene, c.degrees);
        CharacterController& enemy = scene.Character("Enemy", {0, 0, 0}, 45.0f);
        Walk(scene, enemy, {0, 0, 0.05f}, 120);
        const Vector3 at = enemy.transform().position();
        if (c.climbs) {
            EXPECT_GT(at.z, 5.0f) << c.degrees;
            // The ramp's surface at z is (z - 2) * tan(angle) high, for example 1.73 at z = 5 and
            // 30 degrees. The round bottom touches the slope beside the capsule's axis, which
            // leaves the feet about 0.04 above that line, so the tolerance has to be wider than on
            // flat ground.
            EXPECT_NEAR(at.y, (at.z - 2.0f) * std::tan(c.degrees * Math::Deg2Rad), 0.2f);
        } else {
            // The capsule may touch the foot of the ramp and ride up a little, but 6 m of walking
            // must not carry it up the face.
            EXPECT_LT(at.z, 2.2f) << c.degrees;
            EXPECT_LT(at.y, 0.4f) << c.degrees;
        }
    }
}

TEST(CharacterController, SlidesAlongAWall) {
    PhysicsScene scene;
    scene.Ground();
    scene.StaticBox("Wall", {0, 2, 3.5f}, {40, 4, 1});
    CharacterController& hero = scene.Character("Hero", {0, 0, 0});
    Walk(scene, hero, {0.1f, 0, 0.1f}, 60);
    const Vector3 at = hero.transform().position();
    // The wall's near face is at z = 3. The two bounds on z show that the character reached the
    // wall and did not pass into it, while x goes on towards the full 60 * 0.1 = 6 m.
    EXPECT_LT(at.z, 3.0f - 0.25f + 0.01f);
    EXPECT_GT(at.z, 2.5f);
    EXPECT_GT(at.x, 5.5f) << "the blocked part of the move turns into sliding";
    EXPECT_TRUE(hero.collisionFlags() & CollisionFlags::Sides);
    ASSERT_FALSE(hero.hits().empty());
}

TEST(CharacterMotor, FallsLandsAndReportsGrounded) {
    PhysicsScene scene;
    scene.Ground();
    CharacterController& hero = scene.Character("Hero", {0, 5, 0});
    auto& motor = hero.sceneObject().AddComponent<CharacterMotor>();
    motor.movement.gravity = 80.0f;
    motor.movement.maxFallSpeed = 40.0f;
    EXPECT_FALSE(hero.isGrounded()) << "not grounded before the first move";
    float slowest = 0.0f;
    // Falling 5 m at a gravity of 80 takes about 0.35 s, so one second of frames leaves time to
    // land and settle.
    for (int i = 0; i < 50; ++i) {
        scene.Simulate(0.02);
        // Falling gives a negative y velocity, so the minimum holds the fastest fall of the run.
        slowest = std::min(slowest, motor.velocity.y);
    }
    EXPECT_GE(slowest, -40.0f) << "the fall speed is capped";
    EXPECT_TRUE(hero.isGrounded());
    EXPECT_TRUE(motor.grounded);
    EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.01f);
    EXPECT_EQ(motor.velocity, Vector3::Zero());
}

TEST(CharacterMotor, WalksOnTheHorizontalPartOfTheInputOnly) {
    PhysicsScene scene;
    scene.Ground();
    CharacterController& hero = scene.Character("Hero", {0, 0, 0});
    auto& motor = hero.sceneObject().AddComponent<CharacterMotor>();
    motor.movement.maxForwardSpeed = motor.movement.maxSidewaysSpeed = motor.movement.maxBackwardsSpeed =
        13.0f;
    // At 1e6 the motor can change its speed by 20000 in one frame of 0.02 s. The target speed is
    // thus reached at once, and nothing carries over from the case before.
    motor.movement.maxGroundAcceleration = motor.movement.maxAirAcceleration = 1e6f;
    // Ten frames without input let the motor find the ground before the walking cases start.
    scene.Simulate(0.2);

    struct Case {
        Vector3 input;
        Vector3 expected;  // velocity after a frame
    };
    // The y of the input is dropped first. What remains is cut to length 1 if longer, so (1, 1, 1)
    // gives 13 / sqrt(2), about 9.19, on both axes. A shorter input scales the speed: 0.5 gives
    // 6.5.
    for (const Case& c : {Case{{0, 1, 0}, {0, 0, 0}}, Case{{1, 1, 0}, {13, 0, 0}},
                          Case{{1, 1, 1}, {13 / std::sqrt(2.0f), 0, 13 / std::sqrt(2.0f)}},
                          Case{{0, 1, -0.5f}, {0, 0, -6.5f}}}) {
        motor.inputMoveDirection = c.input;
        const Vector3 before = hero.transform().position();
        scene.Simulate(0.02);
        EXPECT_NEAR(motor.velocity.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(motor.velocity.z, c.expected.z, 1e-3f);
        EXPECT_NEAR(hero.transform().position().y, before.y, 1e-3f) << "the y of the input does not lift";
    }
}

TEST(CharacterMotor, JumpsToItsHeightAndKeepsStateWrittenFromOutside) {
    PhysicsScene scene;
    scene.Ground();
    CharacterController& hero = scene.Character("Hero", {0, 0, 0});
    auto& motor = hero.sceneObject().AddComponent<CharacterMotor>();
    motor.movement.gravity = 80.0f;
    motor.jumping.baseHeight = 10.0f;
    motor.jumping.extraHeight = 0.0f;
    scene.Simulate(0.1);
    ASSERT_TRUE(motor.grounded);
    // The take-off speed for a height is sqrt(2 * gravity * height): sqrt(2 * 80 * 10) = 40.
    EXPECT_FLOAT_EQ(motor.JumpSpeed(10.0f), 40.0f);

    // The jump is requested for one frame only. Going up and down takes 2 * 40 / 80 = 1 s, so the
    // two seconds of frames below contain the whole flight and the landing.
    motor.inputJump = true;
    scene.Simulate(0.02);
    motor.inputJump = false;
    float peak = 0.0f;
    for (int i = 0; i < 100; ++i) {
        scene.Simulate(0.02);
        peak = std::max(peak, hero.transform().position().y);
    }
    // The height is sampled once per frame and speed changes by 1.6 per frame, so the peak is only
    // near the exact 10 m.
    EXPECT_NEAR(peak, 10.0f, 0.5f);
    EXPECT_TRUE(motor.grounded);

    // A jetpack-like push: the written state holds into the next update.
    motor.grounded = false;
    motor.velocity.y = 15.0f;
    scene.Simulate(0.02);
    EXPECT_FALSE(motor.grounded);
    // Gravity takes 80 * 0.02 = 1.6 off the written speed, leaving 13.4. One frame at 13.4 lifts
    // the character by 0.268 m, just over the 0.25 checked next.
    EXPECT_NEAR(motor.velocity.y, 15.0f - 80.0f * 0.02f, 1e-3f);
    EXPECT_GT(hero.transform().position().y, 0.25f);
}

TEST(CharacterMotor, IsCarriedByAMovingPlatform) {
    PhysicsScene scene;
    Rigidbody& platform = scene.DynamicBox("Platform", {0, -0.5f, 0}, {10, 1, 10});
    // Kinematic keeps the box from falling, so it moves only where the test puts it. Its top face
    // is at y = 0, right under the character's feet.
    platform.SetKinematic(true);
    CharacterController& hero = scene.Character("Hero", {0, 0, 0});
    hero.sceneObject().AddComponent<CharacterMotor>();
    // The motor needs frames standing on the box before the box starts to move.
    scene.Simulate(0.2);
    for (int i = 0; i < 50; ++i) {
        // Fifty shifts of 0.04 make 2 m. The character gets no input, so its x can only come from
        // being carried.
        platform.transform().SetPosition(platform.transform().position() + Vector3{0.04f, 0, 0});
        scene.Simulate(0.02);
    }
    EXPECT_NEAR(hero.transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.02f);
}

TEST(CharacterMotor, SlidesDownSlopesSteeperThanTheLimitWhenSlidingIsOn) {
    for (bool slides : {true, false}) {
        PhysicsScene scene;
        scene.Ground();
        Ramp(scene, 60.0f);
        // Placed on the steep face, 2 m up the ramp.
        const float angle = 60.0f * Math::Deg2Rad;
        // The feet start 2.5 m along the face, at about y = 2.17 and z = 3.25. The default limit
        // of 45 degrees makes this 60 degree face too steep to walk.
        CharacterController& enemy =
            scene.Character("Enemy", Vector3{0, 0, 2} + Vector3{0, std::sin(angle), std::cos(angle)} * 2.5f);
        auto& motor = enemy.sceneObject().AddComponent<CharacterMotor>();
        motor.sliding.enabled = slides;
        const float start = enemy.transform().position().y;
        scene.Simulate(2.0);
        if (slides) {
            // Sliding must bring it off the ramp, whose foot is at z = 2, and down to the flat
            // ground.
            EXPECT_LT(enemy.transform().position().z, 2.0f);
            EXPECT_NEAR(enemy.transform().position().y, 0.0f, 0.05f);
        } else {
            // It stands on the face: a steep slope is not climbed, and it does not slide by itself.
            EXPECT_NEAR(enemy.transform().position().y, start, 0.1f);
            EXPECT_TRUE(motor.grounded);
        }
    }
}

TEST(CharacterController, ItsOwnChildCollidersDoNotBlockIt) {
    PhysicsScene scene;
    scene.Ground();
    CharacterController& hero = scene.Character("Hero", {0, 0, 0});
    // The box reaches from z = -0.2 to 0.8 and so overlaps the capsule and sticks out in front. As
    // a separate obstacle it would block the walk.
    SceneObject& weapon = scene.StaticBox("Weapon", {0, 1, 0.3f}, {0.2f, 0.2f, 1.0f});
    weapon.SetParent(&hero.sceneObject());
    Walk(scene, hero, {0, 0, 0.1f}, 30);
    EXPECT_NEAR(hero.transform().position().z, 3.0f, 0.01f);
    EXPECT_FALSE(hero.collisionFlags() & CollisionFlags::Sides);
    RaycastHit hit;
    // The ray comes from in front at the weapon's height. After 3 m of walking the weapon's tip is
    // at 3.8, ahead of the capsule's front at 3.25, so the weapon is hit first.
    ASSERT_TRUE(Physics::Raycast({0, 1, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.sceneObject, &weapon);
    EXPECT_NEAR(hit.point.z, 3.8f, 0.02f) << "the child collider moved along with its character";
}

TEST(CharacterController, SlidesAlongAWallAndABoxFaceAtFullSpeedWhateverItsSkin) {
    // Walking at 45 degrees into a surface facing -z: the x half of every move is kept.
    const auto wallMesh = [] {
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->vertices = {{-40, 0, 3}, {40, 0, 3}, {-40, 4, 3}, {40, 4, 3}};
        mesh->indices = {0, 2, 1, 1, 2, 3};  // facing -z, towards the walker
        return mesh;
    };
    for (const float skin : {0.001f, 0.005f, 0.04f}) {
        for (const bool box : {false, true}) {
            PhysicsScene scene;
            scene.Ground();
            // Both surfaces have their face at z = 3, so the same expected numbers hold for a box
            // and for a triangle mesh.
            if (box) scene.StaticBox("Box", {0, 2, 3.5f}, {80, 4, 1});
            else SceneObject::Create("Wall").AddComponent<MeshCollider>().SetMesh(wallMesh());
            CharacterController& hero = scene.Character("Hero", {0, 0, 0});
            hero.SetSkinWidth(skin);
            // Character() set the centre for the default skin. It has to be set again after a skin
            // change so that the capsule's bottom stays one skin above the feet.
            hero.SetCenter({0, 1.0f + skin, 0});
            const std::string name = std::string(box ? "box" : "wall") + ", skin " + std::to_string(skin);
            Walk(scene, hero, {0.1f, 0, 0.1f}, 40);  // reaches the wall within 28 frames
            const float startX = hero.transform().position().x;
            // Position and count are taken once the character is already sliding, so neither the
            // approach nor the first contact affects the comparison.
            const int recoveries = hero.overlapRecoveries();
            Walk(scene, hero, {0.1f, 0, 0.1f}, 20);
            const Vector3 at = hero.transform().position();
            EXPECT_NEAR(at.x - startX, 2.0f, 0.02f) << name << ": the slide keeps the move along the wall";
            // With a skin of 0.04 the centre rests at 3 - 0.25 - 0.04 = 2.71.
            EXPECT_NEAR(at.z, 3.0f - 0.25f - skin, 0.004f) << name << ": it rests a skin away from the face";
            EXPECT_NEAR(at.y, 0.0f, 0.002f) << name << ": it rests a skin above the ground";
            EXPECT_EQ(hero.overlapRecoveries(), recoveries) << name << ": sliding never overlaps";
            EXPECT_TRUE(hero.isGrounded()) << name;
            EXPECT_NEAR(hero.lastMove().slidMotion.z, 0.0f, 1e-4f) << name << ": the blocked part is gone";
        }
    }
}

TEST(CharacterController, RestsOnFlatGroundWithoutEverFreeingItself) {
    for (const float skin : {0.001f, 0.005f, 0.04f}) {
        PhysicsScene scene;
        scene.Ground();
        CharacterController& hero = scene.Character("Hero", {0, 0, 0});
        hero.SetSkinWidth(skin);
        hero.SetCenter({0, 1.0f + skin, 0});
        // The first five frames may settle the capsule. Recoveries are compared only from then on.
        Walk(scene, hero, {0.05f, 0, 0.02f}, 5);
        const int recoveries = hero.overlapRecoveries();
        Walk(scene, hero, {0.05f, 0, 0.02f}, 100);
        EXPECT_EQ(hero.overlapRecoveries(), recoveries) << skin;
        EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.002f) << skin;
        const CharacterController::MoveResult last = hero.lastMove();
        // The downward part of the step is blocked by the ground, but it must not use up any of
        // the sideways 0.05.
        EXPECT_NEAR(last.moved.x, 0.05f, 1e-4f) << skin;
        EXPECT_TRUE(last.flags & CollisionFlags::Below) << skin;
    }
}

TEST(CharacterController, AFaceItRunsAlongDoesNotStallIt) {
    // Parallel to a wall and to the floor, closer to both than its skin: the sweeps graze them.
    for (const float skin : {0.001f, 0.005f, 0.04f}) {
        for (const float gap : {0.0f, 0.0005f}) {
            PhysicsScene scene;
            scene.Ground();
            scene.StaticBox("Box", {0, 2, 3.5f}, {80, 4, 1});
            // The capsule starts gap away from the wall. With the centre set to 1.0 its bottom is
            // also only gap above the floor, since no skin is added. A gap of 0 touches both
            // surfaces.
            CharacterController& hero = scene.Character("Hero", {0, gap, 3.0f - 0.25f - gap});
            hero.SetSkinWidth(skin);
            hero.SetCenter({0, 1.0f, 0});
            Walk(scene, hero, {0.1f, 0, 0}, 20);
            EXPECT_NEAR(hero.transform().position().x, 2.0f, 0.02f) << "skin " << skin << ", gap " << gap;
        }
    }
}
