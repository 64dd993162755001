/*
 * Tests particle systems, trails and lines by stepping a world in frames of 0.1 s and comparing
 * counts, positions, sizes and colours with values worked out by hand. Time passes only when a
 * frame loop runs, so settings made between runs take effect from the next frame. Particle tests
 * get their systems from MakeSystem, which sets short, round numbers that make the counts
 * predictable. Emit adds particles directly, without playing, for tests that need an exact number.
 * Trails are stepped in the same way, while the line test needs no frames.
 */
#include <gtest/gtest.h>

#include "platform/app/HeadlessDriver.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

using namespace platform;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem& MakeSystem(bool aPlayOnAwake = true) {
        SceneObject& object = SceneObject::Create("Smoke");
        // Activation is what starts auto-play, so the object stays inactive until playOnAwake and
        // the other settings are in place. Added to an active object, the system could start
        // before playOnAwake was set to false.
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = aPlayOnAwake;
        system.duration = 1.0f;
        system.startLifetime = 0.5f;
        system.rateOverTime = 10.0f;
        system.looping = false;
        object.SetActive(true);
        return system;
    }
    // Frames of 0.1 s through the real frame loop, which steps the systems.
    void RunFrames(int aFrames) {
        // Each call builds a new loop over the same world. The systems keep their own state, so
        // successive calls add up: RunFrames(3) and then RunFrames(4) reach 0.7 s.
        FrameLoop loop(world, {});
        for (int i = 0; i < aFrames; ++i) loop.RunFrame(0.1);
    }

    // The fixture is built anew for each test, so no objects carry over from one to the next.
    World world;
};

TEST_F(ParticleTest, EmissionRateLifetimeAndTheEndOfACycle) {
    ParticleSystem& system = MakeSystem();
    EXPECT_TRUE(system.isPlaying());
    RunFrames(3);  // 0.3 s at 10 a second
    EXPECT_EQ(system.particleCount(), 3);
    RunFrames(4);  // 0.7 s: the first two have lived their 0.5 s
    // Seven were emitted and two have expired.
    EXPECT_EQ(system.particleCount(), 5);
    RunFrames(3);  // the cycle of 1 s ends and does not loop
    EXPECT_FALSE(system.isPlaying());
    // Playing ends with the cycle, but the system counts as alive while particles remain.
    EXPECT_TRUE(system.IsAlive());
    // Another 0.5 s is a full lifetime, so even the last particle is gone.
    RunFrames(5);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleTest, BurstsLoopingAndLoopingSwitchedOffMidCycle) {
    ParticleSystem& system = MakeSystem();
    // With no steady rate and a life longer than the test, the count is simply the sum of the
    // bursts so far.
    system.rateOverTime = 0.0f;
    system.startLifetime = 10.0f;
    system.looping = true;
    // The system is already playing, but no frame has run, so the burst at time 0 is still to
    // come.
    system.bursts = {{0.0f, 5}, {0.5f, 2}};
    RunFrames(1);
    EXPECT_EQ(system.particleCount(), 5);
    RunFrames(5);  // 0.6 s
    EXPECT_EQ(system.particleCount(), 7);
    RunFrames(5);  // 1.1 s: the second cycle began with its burst
    EXPECT_EQ(system.particleCount(), 12);
    system.looping = false;  // the second cycle finishes, then it stops
    RunFrames(5);
    // At 1.6 s the second cycle has passed its burst at 0.5 s, so 12 becomes 14.
    EXPECT_EQ(system.particleCount(), 14);
    EXPECT_TRUE(system.isPlaying());
    // Now at 2.1 s, past the end of the second cycle at 2 s. A third cycle would have added five
    // more.
    RunFrames(5);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 14);
}

TEST_F(ParticleTest, EmissionOffKeepsParticlesMovingInTheWorld) {
    ParticleSystem& system = MakeSystem();
    system.simulationSpace = SimulationSpace::World;
    system.startLifetime = 5.0f;
    // With no speed and no radius, particles are born at the emitter and stay there, so their
    // positions show only which space is used.
    system.startSpeed = 0.0f;
    system.shapeRadius = 0.0f;
    system.looping = true;
    RunFrames(5);
    ASSERT_EQ(system.particleCount(), 5);
    system.SetEmissionEnabled(false);
    // Switching emission off does not stop the system: it goes on playing without adding
    // particles.
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
    // The emitter moves away; world particles stay where they were laid.
    system.transform().SetPosition({100, 0, 0});
    RunFrames(5);
    EXPECT_EQ(system.particleCount(), 5);
    for (const Particle& particle : system.particles()) EXPECT_LT(system.WorldPosition(particle).x, 1.0f);
    // Local particles move with it.
    system.simulationSpace = SimulationSpace::Local;
    // The stored positions have not changed. They are now read relative to the emitter, so values
    // near 0 become about 100.
    for (const Particle& particle : system.particles()) EXPECT_GT(system.WorldPosition(particle).x, 99.0f);
}

TEST_F(ParticleTest, GravityShapesAndBounds) {
    ParticleSystem& system = MakeSystem(false);
    system.simulationSpace = SimulationSpace::World;
    system.shape = ParticleShape::Sphere;
    system.shapeRadius = 2.0f;
    system.startSpeed = 0.0f;
    system.startLifetime = 10.0f;
    // Emit works on a system that is not playing and does not start it.
    system.Emit(50);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 50);
    for (const Particle& particle : system.particles())
        EXPECT_LE(particle.position.Magnitude(), 2.0f + 1e-4f);
    system.gravityModifier = 1.0f;
    RunFrames(10);
    // A particle may start as high as y = 2, so ending below -2 takes a fall of more than 4. One
    // second of free fall at 9.8 covers about 4.9. The system is still not playing, yet its
    // particles move.
    for (const Particle& particle : system.particles()) EXPECT_LT(particle.position.y, -2.0f);
    const Bounds box = system.bounds();
    for (const Particle& particle : system.particles()) EXPECT_TRUE(box.Contains(particle.position));

    // A narrow cone sends particles out along the object's forward axis.
    ParticleSystem& jet = MakeSystem(false);
    jet.transform().SetEulerAngles({0, 90, 0});  // forward is +x
    jet.simulationSpace = SimulationSpace::World;
    jet.shapeAngle = 5.0f;
    jet.shapeRadius = 0.0f;
    jet.Emit(20);
    for (const Particle& particle : jet.particles()) {
        // The cosine of 5 degrees is about 0.996, so even a particle at the edge of the cone keeps
        // over 0.99 of its speed along x.
        EXPECT_GT(particle.velocity.x, 0.99f * jet.startSpeed);
    }
    // No more than the maximum.
    jet.maxParticles = 25;
    // Twenty are alive, so only five of these fit under the limit.
    jet.Emit(20);
    EXPECT_EQ(jet.particleCount(), 25);
}

TEST_F(ParticleTest, AutoPlayRestartsOnActivationAndDeactivationClears) {
    ParticleSystem& system = MakeSystem();
    system.looping = true;
    RunFrames(5);
    EXPECT_GT(system.particleCount(), 0);
    system.sceneObject().SetActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    system.sceneObject().SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive());
    RunFrames(1);  // a new cycle from its start
    // The clock restarted too; a resumed cycle would read 0.6.
    EXPECT_NEAR(system.time(), 0.1f, 1e-5f);
    EXPECT_EQ(system.particleCount(), 1);
    // Switched off in the same call that activates it, it does not start.
    system.sceneObject().SetActive(false);
    system.sceneObject().SetActive(true);
    system.Stop();
    // Two frames at 10 a second would show particles if the system had started after all.
    RunFrames(2);
    EXPECT_FALSE(system.IsAlive());
    // Without auto-play a system waits for Play; the start delay counts as playing.
    ParticleSystem& idle = MakeSystem(false);
    EXPECT_FALSE(idle.IsAlive());
    idle.startDelay = 0.5f;
    idle.Play();
    // After 0.3 s the delay of 0.5 s is still running. Three more frames reach 0.6 s, when the
    // first particle is out.
    RunFrames(3);
    EXPECT_TRUE(idle.IsAlive());
    EXPECT_EQ(idle.particleCount(), 0);
    RunFrames(3);
    EXPECT_GT(idle.particleCount(), 0);
    // Passing true removes the living particles as well, so the system is not alive even without
    // another frame.
    idle.Stop(true);
    EXPECT_FALSE(idle.IsAlive());
}

TEST_F(ParticleTest, SizeAndColourOverLife) {
    ParticleSystem& system = MakeSystem(false);
    system.startLifetime = 2.0f;
    system.startSize = 2.0f;
    // The end factors multiply the start values and are blended in over the life: the size goes
    // from 2 to 6 and is 2 * 2 = 4 half way.
    system.endSizeFactor = 3.0f;
    system.startColor = Color(1, 0.5f, 0, 1);
    system.endColorFactor = Color(1, 1, 1, 0);  // fades out
    system.Emit(1);
    const Particle& young = system.particles().front();
    EXPECT_FLOAT_EQ(system.SizeOf(young), 2.0f);
    EXPECT_EQ(system.ColorOf(young), Color(1, 0.5f, 0, 1));
    RunFrames(10);  // half its life
    // Fetched again because stepping the system may move its particles in memory.
    const Particle& middle = system.particles().front();
    EXPECT_NEAR(system.SizeOf(middle), 4.0f, 1e-4f);
    EXPECT_NEAR(system.ColorOf(middle).a, 0.5f, 1e-4f);
    // The green factor is 1 at the end, so green keeps its starting 0.5 while alpha falls.
    EXPECT_NEAR(system.ColorOf(middle).g, 0.5f, 1e-4f);
    // The bounds take the grown size in.
    EXPECT_GE(system.bounds().size().x, 4.0f * 3.0f / 2.0f);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    // Each run uses a new system, so equal results can come only from the seed, which is set
    // before anything is emitted.
    const auto run = [this](std::uint64_t aSeed) {
        ParticleSystem& system = MakeSystem(false);
        system.Seed(aSeed);
        system.shape = ParticleShape::Sphere;
        system.Emit(10);
        std::vector<float> xs;
        for (const Particle& particle : system.particles()) xs.push_back(particle.position.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(TrailRenderer, LaysPointsAsItMovesAndTheyFade) {
    World world;
    SceneObject& rocket = SceneObject::Create("Rocket");
    auto& trail = rocket.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 1.0f;
    FrameLoop loop(world, {});
    for (int i = 0; i < 4; ++i) {
        // Steps of 2 exceed the minimum distance of 1, so each of the four frames lays a point, at
        // x = 0, 2, 4 and 6.
        rocket.transform().SetPosition({static_cast<float>(i) * 2.0f, 0, 0});
        loop.RunFrame(0.1);
    }
    EXPECT_EQ(trail.positionCount(), 4);
    const auto strip = trail.StripPoints();
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_EQ(strip.front().position, Vector3(6, 0, 0));  // the head first
    EXPECT_FLOAT_EQ(strip.front().width, trail.startWidth);
    EXPECT_FLOAT_EQ(strip.back().width, trail.endWidth);
    // Small moves lay nothing; switched off it lays nothing and the old points fade.
    rocket.transform().SetPosition({6.5f, 0, 0});
    loop.RunFrame(0.1);
    // The move of 0.5 is too short for a new point, and the oldest point, 0.4 s old, has not
    // reached its 0.5 s.
    EXPECT_EQ(trail.positionCount(), 4);
    trail.emitting = false;
    for (int i = 0; i < 6; ++i) {
        // These moves are long enough to lay points, so only the emitting flag prevents it. Six
        // frames outlast the 0.5 s of the newest point.
        rocket.transform().SetPosition({20.0f + static_cast<float>(i) * 2.0f, 0, 0});
        loop.RunFrame(0.1);
    }
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_TRUE(trail.StripPoints().empty());
}

TEST(LineRenderer, WidthsColoursLoopAndLocalSpace) {
    World world;
    SceneObject& object = SceneObject::Create("Rope", {0, 10, 0});
    auto& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line.startWidth = 1.0f;
    line.endWidth = 0.0f;
    line.startColor = Color(1, 0, 0);
    line.endColor = Color(0, 0, 1);
    auto strip = line.StripPoints();
    ASSERT_EQ(strip.size(), 3u);
    // The middle point is half way along the line, both by count and by length, so width and
    // colour are even mixes of the two ends.
    EXPECT_FLOAT_EQ(strip[1].width, 0.5f);
    EXPECT_EQ(strip[1].color, Color(0.5f, 0, 0.5f));
    // In world space the object's height of 10 is ignored.
    EXPECT_EQ(strip[0].position, Vector3(0, 0, 0));
    line.useWorldSpace = false;
    line.loop = true;
    strip = line.StripPoints();
    // The loop repeats the first point at the end to close the line.
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_EQ(strip[0].position, Vector3(0, 10, 0));
    EXPECT_EQ(strip[3].position, Vector3(0, 10, 0));
    // The highest point is at 10 + 1 = 11, and half of the largest width, 0.5, is added.
    EXPECT_NEAR(line.bounds().max().y, 11.5f, 1e-5f);
    // A single point makes no strip, even with loop on.
    line.SetPositionCount(1);
    EXPECT_TRUE(line.StripPoints().empty());
    // Index 5 is past the only point: the write is dropped, and reading there gives a zero vector.
    line.SetPosition(5, {1, 1, 1});
    EXPECT_EQ(line.GetPosition(5), Vector3());
}

}  // namespace
