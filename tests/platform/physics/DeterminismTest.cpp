/*
 * Checks that a simulation repeats exactly and that physics follows scaled time. RunScenario
 * builds a mixed scene from fixed numbers, runs it and reduces the result to one hash of the
 * transforms, so equal hashes stand for equal runs. The second test runs frames through
 * HeadlessDriver and counts physics steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "PhysicsScene.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Time.h"
#include "platform/core/WorldHash.h"
#include "scenes/Suspension.h"
#include "scenes/Walker.h"

using namespace platform;
using test::PhysicsScene;

namespace {

// aNudge shifts only the x of the falling boxes. Everything else depends on loop counters, so two
// calls with the same value start from the same state.
std::uint64_t RunScenario(float aNudge) {
    PhysicsScene scene;
    scene.Ground();
    scene.StaticBox("Ramp", {0, 0, 15}, {10, 1, 10}).transform().SetRotation(Quaternion::Euler(-15, 0, 0));
    for (int i = 0; i < 30; ++i) {
        // Boxes stand in rows of five that overlap in part: number 7 starts at x = 2.2, y = 3.2, z
        // = 0.3. Uneven offsets and turns make them tumble into many contacts.
        Rigidbody& box = scene.DynamicBox(
            "Box", {static_cast<float>(i % 5) * 1.1f + aNudge, 2.0f + static_cast<float>(i / 5) * 1.2f,
                    static_cast<float>(i % 3) * 0.3f});
        box.transform().SetRotation(Quaternion::Euler(0, static_cast<float>(i) * 7.0f, 0));
    }
    for (int i = 0; i < 4; ++i) {
        Rigidbody& car =
            scene.DynamicBox("Car", {-10.0f - static_cast<float>(i) * 4.0f, 1.5f, 0}, {2, 0.6f, 3});
        car.SetMass(1200.0f);
        car.SetAngularDrag(2.0f);
        car.sceneObject().AddComponent<scenes::Suspension>().drive = 4.0f;
    }
    for (int i = 0; i < 5; ++i) {
        CharacterController& walker =
            scene.Character("Walker", {10.0f + static_cast<float>(i) * 2.0f, 0, -5});
        auto& motor = walker.sceneObject().AddComponent<CharacterMotor>();
        motor.movement.gravity = 20.0f;
        auto& walk = walker.sceneObject().AddComponent<scenes::Walker>();
        walk.phase = static_cast<float>(i);
        walk.jumpEvery = 90;
    }
    // Five seconds of frames at 1/60 s, which do not line up with the physics step of 0.02 s.
    for (int frame = 0; frame < 300; ++frame) scene.loop.RunFrame(1.0 / 60.0);
    return HashTransforms(scene.world);
}

}  // namespace

TEST(Determinism, BodiesCharactersAndRaysGiveTheSameTransformsOnEveryRun) {
    const std::uint64_t first = RunScenario(0.0f);
    EXPECT_EQ(RunScenario(0.0f), first);
    EXPECT_EQ(RunScenario(0.0f), first);
    // Without this check, a hash that ignored positions would pass the comparisons above.
    EXPECT_NE(RunScenario(0.001f), first) << "the hash sees a millimetre";
}

TEST(Determinism, TheHeadlessDriverStepsPhysicsInScaledTime) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& box = scene.DynamicBox("Box", {0, 5, 0});
    HeadlessDriver::Settings settings;
    settings.frameSeconds = 1.0 / 60.0;
    settings.frames = 120;
    // The hook runs ahead of its frame, so frames 0 to 59 run at full speed and 60 to 119 at half.
    settings.beforeFrame = [](std::int64_t aFrame, FrameLoop&) {
        if (aFrame == 60) Time::SetTimeScale(0.5f);
    };
    HeadlessDriver driver(settings);
    EXPECT_EQ(driver.Run(scene.loop), 120);
    // One second at full speed, one at half: 75 steps of 0.02 s.
    EXPECT_EQ(scene.physics.stepCount(), 75);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}
