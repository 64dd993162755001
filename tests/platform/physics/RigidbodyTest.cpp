/*
 * Drives rigidbodies through a simulated scene and checks where they end up, how fast they move
 * and whether they sleep. Forces and moves are requested on the body, take effect in fixed steps
 * of 0.02 s, and the results are read back from the transform, the velocity or a ray query. Tests
 * that need exact step counts run single frames on the scene's loop; the others simulate a stretch
 * of time long enough for falling and settling. Several tests depend on the order of their calls,
 * as when a body must be asleep before its support is taken away.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "scenes/Suspension.h"

using namespace platform;
using test::PhysicsScene;

TEST(Rigidbody, ABoxDroppedOnTheGroundComesToRestOnIt) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& box = scene.DynamicBox("Box", {0, 5, 0});
    // Falling 4.5 m takes about 0.96 s, so the box has only just landed here. The next four
    // seconds are for settling and falling asleep.
    scene.Simulate(1.0);
    EXPECT_LT(box.transform().position().y, 4.0f) << "it falls";
    scene.Simulate(4.0);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.velocity().Magnitude(), 0.0f, 0.01f);
    EXPECT_TRUE(box.IsSleeping());
}

TEST(Rigidbody, ForcesAddedInFramesActTogetherAtTheNextStep) {
    PhysicsScene scene;
    Rigidbody& body = scene.DynamicBox("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    // Two frames of 0.01 s per step of 0.02 s: a force added in both frames acts twice.
    for (int frame = 0; frame < 2; ++frame) {
        // Added before the frame, so both forces are waiting when the second frame runs the step.
        // Together they give 2 * 10 * 0.02 / 2 = 0.2 m/s.
        body.AddForce({10, 0, 0});
        scene.loop.RunFrame(0.01);
        EXPECT_EQ(scene.loop.lastFixedSteps(), frame == 1 ? 1 : 0);
        if (frame == 0) {
            EXPECT_EQ(body.velocity().x, 0.0f) << "nothing acts before the step";
        }
    }
    EXPECT_NEAR(body.velocity().x, 2 * 10 * 0.02f / 2.0f, 1e-5f);
    // The queue was cleared by the step.
    scene.Simulate(0.1);
    // Were the forces still queued, these five further steps would each add to the speed.
    EXPECT_NEAR(body.velocity().x, 0.2f, 1e-5f);

    struct Case {
        ForceMode mode;
        float expected;  // change of velocity from 10 units, mass 2, step 0.02
    };
    // Force uses both step and mass: 10 * 0.02 / 2 = 0.1. Acceleration leaves out the mass: 10 *
    // 0.02 = 0.2. Impulse leaves out the step: 10 / 2 = 5. VelocityChange leaves out both and
    // gives 10.
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        // Each mode starts from rest, so the velocity read afterwards is the change itself.
        body.SetVelocity({});
        body.AddForce({0, 0, 10}, c.mode);
        scene.Simulate(0.02);
        EXPECT_NEAR(body.velocity().z, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, NoStepRunsAtTimeScaleZeroAndQueuedForcesWait) {
    PhysicsScene scene;
    Rigidbody& body = scene.DynamicBox("Body", {0, 10, 0});
    Time::SetTimeScale(0.0f);
    body.AddForce({0, 0, 100}, ForceMode::VelocityChange);
    // Frames pass for a second, yet the step count stays 0 and the body hangs exactly where it
    // was, gravity included.
    scene.Simulate(1.0);
    EXPECT_EQ(scene.physics.stepCount(), 0);
    EXPECT_EQ(body.transform().position(), Vector3(0, 10, 0));
    Time::SetTimeScale(1.0f);
    scene.Simulate(0.02);
    EXPECT_EQ(scene.physics.stepCount(), 1);
    // The change of velocity queued while time stood still arrives in full with the first step,
    // neither lost nor applied more than once.
    EXPECT_NEAR(body.velocity().z, 100.0f, 1e-3f);
}

TEST(Rigidbody, DragConstraintsAndGravitySwitch) {
    PhysicsScene scene;
    Rigidbody& dragged = scene.DynamicBox("Dragged", {0, 0, 0});
    dragged.SetUseGravity(false);
    dragged.SetDrag(5.0f);
    dragged.SetVelocity({10, 0, 0});
    scene.Simulate(0.02);
    // Drag scales the velocity by 1 - drag * step, here 10 * 0.9 = 9. The tolerance is tight
    // enough to tell this from an exponential decay, which would give about 9.05.
    EXPECT_NEAR(dragged.velocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 1e-4f);

    Rigidbody& frozen = scene.DynamicBox("Frozen", {10, 5, 0});
    frozen.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // Without the rotation constraint this would set the body spinning, so the angle check below
    // shows that the constraint holds against torque and not only that nothing pushed.
    frozen.AddTorque({0, 50, 0}, ForceMode::VelocityChange);
    scene.Simulate(1.0);
    EXPECT_NEAR(frozen.transform().position().y, 5.0f, 1e-4f) << "gravity does not move a frozen axis";
    EXPECT_NEAR(Quaternion::Angle(frozen.transform().rotation(), Quaternion::Identity()), 0.0f, 0.01f);
    // A rotation move still turns it.
    frozen.MoveRotation(Quaternion::Euler(0, 90, 0));
    scene.Simulate(0.1);
    EXPECT_NEAR(frozen.transform().eulerAngles().y, 90.0f, 0.01f);

    Rigidbody& floating = scene.DynamicBox("Floating", {20, 5, 0});
    floating.SetUseGravity(false);
    scene.Simulate(1.0);
    EXPECT_NEAR(floating.transform().position().y, 5.0f, 1e-4f);
    floating.SetUseGravity(true);
    // Half a second of falling covers about 1.2 m, enough to bring it from 5 to below 4.
    scene.Simulate(0.5);
    EXPECT_LT(floating.transform().position().y, 4.0f);
}

TEST(Rigidbody, ChildCollidersJoinTheAncestorsBody) {
    PhysicsScene scene;
    scene.Ground();
    // The root has no collider. The hull is placed 1 m ahead of it and the cabin 1 m above the
    // hull, so the cabin is a grandchild: the body has to gather colliders from deeper than its
    // direct children.
    SceneObject& root = SceneObject::Create("Car", {0, 3, 0});
    SceneObject& hull = SceneObject::Create("Hull");
    hull.SetParent(&root, false);
    hull.transform().SetLocalPosition({0, 0, 1});
    auto& hullBox = hull.AddComponent<BoxCollider>();
    hullBox.SetSize({2, 1, 2});
    SceneObject& cabin = SceneObject::Create("Cabin");
    cabin.SetParent(&hull, false);
    cabin.transform().SetLocalPosition({0, 1, 0});
    auto& cabinBox = cabin.AddComponent<BoxCollider>();
    // Added after both colliders, so the body has to take in those that already exist below it.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetDensity(1.0f);

    EXPECT_EQ(hullBox.attachedRigidbody(), &body);
    EXPECT_EQ(cabinBox.attachedRigidbody(), &body);
    EXPECT_NEAR(body.mass(), 2 * 1 * 2 + 1, 1e-4f) << "density times the volume of both colliders";
    scene.Simulate(3.0);
    // The hull rests on the ground, with the cabin on it, as one body.
    EXPECT_NEAR(hull.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(cabin.transform().position().y, 1.5f, 0.03f);
    // Measured in the root's space and weighted by volume. Both boxes are at z = 1; in y the hull
    // weighs 4 at height 0 and the cabin 1 at height 1, which gives 1 / 5 = 0.2.
    EXPECT_NEAR(body.centerOfMass().z, 1.0f, 1e-4f);
    EXPECT_NEAR(body.centerOfMass().y, (4 * 0.0f + 1 * 1.0f) / 5.0f, 1e-4f);

    RaycastHit hit;
    // Straight down over the cabin, whose top is at 1.5 + 0.5 = 2 once the hull rests on the
    // ground.
    ASSERT_TRUE(Physics::Raycast({0, 10, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &cabinBox);
    EXPECT_EQ(hit.sceneObject, &cabin) << "the hit names the collider's own object";
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
}

TEST(Rigidbody, TeleportsKinematicMovesAndPointVelocity) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& box = scene.DynamicBox("Box", {0, 0.5f, 0});
    scene.Simulate(0.5);
    // Written past the body while it is simulated. The next step must start from the new place
    // instead of putting the old one back.
    box.transform().SetPosition({5, 0.5f, 0});
    scene.Simulate(0.1);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 1e-3f) << "a transform write teleports the body";

    // A kinematic pusher moved by its transform shoves the box along.
    Rigidbody& pusher = scene.DynamicBox("Pusher", {2, 0.6f, 0}, {1, 1.2f, 1});
    pusher.SetKinematic(true);
    for (int i = 0; i < 100; ++i) {
        // 0.05 m per step of 0.02 s is 2.5 m/s. Over 100 steps the pusher travels 5 m, taking its
        // front face from x = 2.5 to 7.5, well past the box's place at 5. The step inside the loop
        // matters: it turns each small write into a move that can push.
        pusher.transform().SetPosition(pusher.transform().position() + Vector3{0.05f, 0, 0});
        scene.Simulate(0.02);
    }
    EXPECT_GT(box.transform().position().x, 6.0f);
    EXPECT_GT(pusher.velocity().x, 2.0f) << "a kinematic body's velocity follows its moves";

    Rigidbody& spinner = scene.DynamicBox("Spinner", {0, 20, 20});
    spinner.SetUseGravity(false);
    spinner.SetAngularDrag(0.0f);
    spinner.SetAngularVelocity({0, 2, 0});
    // The velocity at a point adds w x r to the body's own: (0, 2, 0) x (1, 0, 0) = (0, 0, -2). It
    // is read without a step, straight from the angular velocity just set.
    const Vector3 velocity = spinner.GetPointVelocity(spinner.worldCenterOfMass() + Vector3{1, 0, 0});
    EXPECT_NEAR(velocity.z, -2.0f, 1e-5f);
    EXPECT_NEAR(velocity.x, 0.0f, 1e-5f);
}

TEST(Rigidbody, ASleepingBodyWakesWhenPushed) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& box = scene.DynamicBox("Box", {0, 0.5f, 0});
    scene.Simulate(4.0);
    ASSERT_TRUE(box.IsSleeping());
    box.AddForce({0, 10, 0}, ForceMode::VelocityChange);
    // The body is awake as soon as the force is added, before any step has run.
    EXPECT_FALSE(box.IsSleeping());
    scene.Simulate(0.2);
    EXPECT_GT(box.transform().position().y, 1.0f);
}

TEST(Rigidbody, ValuesThatAreNotNumbersAreRefusedAndTheSimulationGoesOn) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& box = scene.DynamicBox("Box", {0, 0.5f, 0});
    CharacterController& hero = scene.Character("Hero", {5, 0, 0});
    const float nan = std::nanf("");
    // Starts capturing only after the scene is built, so that the count below covers just the
    // refused calls: three on the box and one on the hero.
    LogCapture log;
    box.AddForce({nan, 0, 0});
    box.SetVelocity({0, nan, 0});
    box.SetMass(nan);
    hero.Move({nan, 0, 0});
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("[Rigidbody] A force on Box refused"));
    EXPECT_TRUE(log.Contains("[CharacterController] A move of Hero refused"));
    // Queries with a NaN in the origin, direction or centre find nothing, although the ground lies
    // under them.
    EXPECT_FALSE(Physics::Raycast({nan, 10, 0}, {0, -1, 0}, 100.0f));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {nan, -1, 0}, 100.0f));
    EXPECT_TRUE(Physics::OverlapSphere({0, nan, 0}, 1.0f).empty());

    // A transform written with a NaN leaves the collider where it was.
    SceneObject& post = scene.StaticBox("Post", {0, 1, 5}, {1, 2, 1});
    // Lets the physics take in the post's good placement first, as that is the one it must keep
    // when the bad one arrives.
    scene.Simulate(0.1);
    post.transform().SetPosition({nan, 0, 0});
    scene.Simulate(0.1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PhysicsWorld] Post has a placement that is not a number"));
    RaycastHit hit;
    // The collider still answers at z = 5 even though the transform itself was written with a NaN.
    // The checks after it show that the box went on resting and kept its mass of 1.
    ASSERT_TRUE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &post);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(box.mass(), 1.0f);
}

TEST(Rigidbody, InterpolationDrawsBetweenTheLastTwoSteps) {
    PhysicsScene scene;
    Rigidbody& body = scene.DynamicBox("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetInterpolate(true);
    body.SetVelocity({10, 0, 0});
    scene.loop.RunFrame(0.02);  // one step: x = 0.2
    scene.loop.RunFrame(0.01);  // half a step accumulated, no step
    // The transform holds the result of the last step. Only InterpolatedPosition goes back between
    // the two: halfway from 0 to 0.2 is 0.1.
    EXPECT_NEAR(body.transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(body.InterpolatedPosition().x, 0.1f, 1e-4f);
    body.SetInterpolate(false);
    EXPECT_NEAR(body.InterpolatedPosition().x, 0.2f, 1e-4f);
}

TEST(Rigidbody, AParkedKinematicBodyStaysAndMovesAgainOnceDynamic) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& car = scene.DynamicBox("Car", {0, 2, 0});
    car.SetKinematic(true);
    car.AddForce({0, 0, 1000}, ForceMode::Impulse);
    scene.Simulate(1.0);
    // Compared exactly and not within a tolerance: a kinematic body must not drift at all.
    EXPECT_EQ(car.transform().position(), Vector3(0, 2, 0)) << "neither gravity nor forces move it";
    car.SetKinematic(false);
    car.AddForce({0, 0, 5}, ForceMode::VelocityChange);
    // The 1.5 m drop takes about 0.55 s, so within this second the car lands and, at 5 m/s, has
    // moved more than 1 m ahead before friction can hold it.
    scene.Simulate(1.0);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
    EXPECT_GT(car.transform().position().z, 1.0f);
}

TEST(Rigidbody, ForcesAtRayPointsFloatABodyLevelAtItsSpringLength) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& hull = scene.DynamicBox("Hull", {0, 1.5f, 0}, {2, 0.5f, 3});
    hull.SetMass(1500.0f);
    // Set 0.2 below the pivot, which is why the world centre of mass is expected 0.2 under the
    // resting height further down.
    hull.SetCenterOfMass({0, -0.2f, 0});
    hull.sceneObject().AddComponent<scenes::Suspension>().weightShare = 0.25f;
    scene.Simulate(4.0);
    // Each wheel carries a quarter of the weight: 60 (1 - d) = 9.81.
    const float rest = 1.0f - 9.81f / 60.0f;
    EXPECT_NEAR(hull.transform().position().y, rest, 0.02f);
    EXPECT_NEAR(hull.velocity().y, 0.0f, 0.01f);
    EXPECT_LT(Quaternion::Angle(hull.transform().rotation(), Quaternion::Identity()), 0.5f);
    EXPECT_NEAR(hull.worldCenterOfMass().y, rest - 0.2f, 0.02f);

    // A push at the front lifts the nose: the force at a point turns the body.
    hull.AddForceAtPosition({0, 30000, 0}, hull.transform().TransformPoint({0, 0, 1.5f}), ForceMode::Impulse);
    scene.Simulate(0.1);
    // Euler angles are read in the range 0 to 360, so a pitch of -10 shows up as 350. Testing for
    // a value below zero would fail.
    EXPECT_GT(hull.transform().eulerAngles().x, 270.0f) << "the nose is up (pitch below zero)";
}

TEST(Rigidbody, ABodyOfChildCollidersFallsAsleepAndItsTurningPartsFollow) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& tank = SceneObject::Create("Tank", {0, 2, 0});
    tank.transform().SetRotation(Quaternion::Euler(0, 33, 0));
    SceneObject& hull = scene.StaticBox("Hull", {0, 2, 0}, {3, 1, 4});
    // The parts keep their world placement when parented, so under a tank turned by 33 degrees
    // they get a local turn of their own. The body thus has to cope with rotated child shapes
    // while it comes to rest.
    hull.SetParent(&tank);
    SceneObject& turret = scene.StaticBox("Turret", {0, 3, 0}, {1, 1, 3});
    turret.SetParent(&tank);
    Rigidbody& body = tank.AddComponent<Rigidbody>();
    scene.Simulate(5.0);
    EXPECT_TRUE(body.IsSleeping()) << "resting child parts do not keep the body awake";

    // Turning the turret moves its collider with it.
    turret.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    scene.Simulate(0.1);
    // A point 1.2 m to the tank's side at the turret's height. The turret is 1 wide and 3 long:
    // before the turn its narrow side did not reach there, after it the long side extends to 1.5.
    const Vector3 side = tank.transform().TransformPoint({1.2f, 1.0f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(side + Vector3{0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &turret) << "the turret now reaches out to the side";
}

TEST(Rigidbody, ASleepingBodyWakesWhenWhatItRestsOnMovesOrGoesAway) {
    PhysicsScene scene;
    scene.Ground();
    // Two separate columns, 10 m apart. The box sits on a shelf that will disappear, the crate on
    // a lift that will move down; both tops are at 2.1, so both rest at 2.6.
    SceneObject& shelf = scene.StaticBox("Shelf", {0, 2, 0}, {2, 0.2f, 2});
    Rigidbody& box = scene.DynamicBox("Box", {0, 2.6f, 0});
    SceneObject& lift = scene.StaticBox("Lift", {10, 2, 0}, {2, 0.2f, 2});
    Rigidbody& crate = scene.DynamicBox("Crate", {10, 2.6f, 0});
    scene.Simulate(4.0);
    ASSERT_TRUE(box.IsSleeping());
    ASSERT_TRUE(crate.IsSleeping());
    // Neither change touches the sleeping bodies themselves. Unless losing or moving the support
    // wakes them, they would stay hanging at 2.6.
    shelf.SetActive(false);
    lift.transform().SetPosition({10, 1, 0});
    scene.Simulate(2.0);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "it fell to the ground";
    // The lift's top is now at 1.1, and half the crate's height on top of that gives 1.6.
    EXPECT_NEAR(crate.transform().position().y, 1.6f, 0.02f) << "it came down with the lift";
}

TEST(Rigidbody, AKinematicBodyDestroyedWithItsColliderWakesWhatRestedOnIt) {
    // The collider goes before the body when the object is destroyed; the body's leaving must not
    // read the shape that went with it, and what rested on it falls, asleep or not.
    PhysicsScene scene;
    SceneObject& slab = scene.StaticBox("Slab", {0, 1, 0}, {4, 2, 4});
    slab.AddComponent<Rigidbody>().SetKinematic(true);
    Rigidbody& box = scene.DynamicBox("Box", {0, 2.5f, 0});
    scene.Simulate(4.0);
    // Put to sleep by hand, so the test does not depend on the box having dozed off in time.
    box.Sleep();
    Destroy(slab);
    scene.Simulate(0.5);
    EXPECT_FALSE(box.IsSleeping());
    // Half a second of falling from 2.5 covers about 1.2 m, so below 2 means that it really fell
    // through the place of the slab.
    EXPECT_LT(box.transform().position().y, 2.0f);
}

TEST(Rigidbody, SleepsByItsOwnSettings) {
    PhysicsScene scene;
    scene.Ground();
    // Three equal boxes, set down at rest on the same ground. Only their sleep settings differ, so
    // those alone explain the different outcomes.
    Rigidbody& plain = scene.DynamicBox("Plain", {-3, 0.5f, 0});
    Rigidbody& awake = scene.DynamicBox("Awake", {0, 0.5f, 0});
    awake.SetNeverSleeps(true);
    Rigidbody& light = scene.DynamicBox("Light", {3, 0.5f, 0});
    light.SetSleepThresholds(0.0f, 0.0f);  // never still enough
    scene.Simulate(4.0);
    EXPECT_TRUE(plain.IsSleeping());
    EXPECT_FALSE(awake.IsSleeping()) << "a never-sleeping body stays awake";
    EXPECT_FALSE(light.IsSleeping());
    awake.Sleep();
    scene.Simulate(0.1);
    EXPECT_FALSE(awake.IsSleeping()) << "it refuses to be put to sleep";
    // Changing the setting on a body that already sleeps has to wake it; merely preventing later
    // sleep would leave it lying there.
    plain.SetNeverSleeps(true);
    scene.Simulate(0.1);
    EXPECT_FALSE(plain.IsSleeping()) << "the setting wakes a sleeping body";
}

TEST(PhysicsWorld, CollidersWithoutAMaterialBounceByTheWorldDefault) {
    PhysicsScene scene;
    scene.Ground();
    PhysicsMaterial bouncy{"Bouncy"};
    bouncy.bounciness = 0.9f;
    bouncy.bounceCombine = PhysicsMaterialCombine::Maximum;
    // Neither the ground nor the ball is given a material in this test, so the bounce can only
    // come from this default.
    scene.physics.SetDefaultMaterial(bouncy);
    EXPECT_FLOAT_EQ(scene.physics.defaultMaterial().bounciness, 0.9f);
    Rigidbody& ball = scene.DynamicBox("Ball", {0, 3, 0});
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        scene.Simulate(0.02);
        const float y = ball.transform().position().y;
        // Heights count only after the first landing. Otherwise the starting height of 3 would
        // pass the check without any bounce.
        if (y < 0.6f) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    // The drop is 2.5 m and the rebound keeps about 0.9 of the speed, so 0.81 of the height:
    // roughly 2 m above the resting 0.5. The limit leaves ample room for losses in the contact,
    // and the 3 s simulated are enough to reach the top of the first bounce.
    EXPECT_GT(highest, 1.5f) << "it bounced back up";
}
