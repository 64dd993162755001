/*
 * Runs small worlds through the two drivers and checks how many frames each one gives, what time
 * the clock shows and what ends the run. The headless driver uses a fixed frame time and a seed,
 * so its results are compared exactly, down to a hash of all transforms. The realtime driver is
 * paced by the wall clock and can be tied to a host that pumps input and presents. Random, Time
 * and Application are reached through static calls, so their state is shared between the pieces
 * here and the order of set-up matters.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/HeadlessDriver.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/core/WorldHash.h"

using namespace platform;

namespace {

// Wanders about at random: every frame it turns and moves, now and then it spawns a child or
// removes one, so that the hash depends on the random stream, the clock and the object model.
class Wanderer : public Component {
    void Update() override {
        transform().Rotate(Vector3::Up(), Random::Range(-30.0f, 30.0f));
        // All draws come from one shared stream, so adding, removing or reordering one changes
        // everything that follows it in the run.
        transform().Translate(Vector3::Forward() * (Time::deltaTime() * Random::Range(1.0f, 5.0f)));
        if (Random::Range(0, 20) == 0) {
            SceneObject& spark = SceneObject::Create("Spark", transform().position(), Random::Rotation());
            spark.SetParent(&sceneObject());
            Destroy(spark, Random::Range(0.1f, 0.5f));
        }
    }
    // Drawing here as well makes the hash depend on how many fixed steps fall between the frames.
    void FixedUpdate() override {
        transform().SetLocalScale(Vector3::One() * (1.0f + 0.1f * Random::InsideUnitCircle().x));
    }
};

// Each call builds a world of its own, so nothing but the seed and the frame count can make two
// results differ.
std::uint64_t HeadlessRun(std::uint64_t aSeed, std::int64_t aFrames = 300) {
    HeadlessDriver::Settings settings;
    settings.seed = aSeed;
    settings.frames = aFrames;
    HeadlessDriver driver(settings);  // seeds the stream the set-up below draws from
    World world;
    for (int i = 0; i < 20; ++i) {
        SceneObject::Create("Wanderer" + std::to_string(i), Random::InsideUnitSphere() * 10.0f)
            .AddComponent<Wanderer>();
    }
    FrameLoop loop(world, {});
    EXPECT_EQ(driver.Run(loop), aFrames);
    return HashTransforms(world);
}

}  // namespace

TEST(HeadlessDriver, OneSeedGivesTheSameRunTwiceAndAnotherSeedAnotherRun) {
    const std::uint64_t first = HeadlessRun(42);
    // Moves the stream elsewhere, so the second run matches the first only if its driver seeds
    // again.
    Random::Seed(99);  // whatever the stream did in between
    const std::uint64_t second = HeadlessRun(42);
    const std::uint64_t other = HeadlessRun(43);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

// Frames handed to the callback count from 0 while Time::frameCount() counts from 1: quitting in
// frame 5 gives the indices 0 to 4, five frames and 5 * 0.05 = 0.25 s. The limit of 100 is not
// reached, so no warning is due.
TEST(HeadlessDriver, RunsAFixedFrameTimeAndStopsOnQuit) {
    World world;
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 5) Application::Quit();
        }
    };
    SceneObject::Create("Menu").AddComponent<Quitter>();
    FrameLoop loop(world, {});
    HeadlessDriver::Settings settings;
    settings.frameSeconds = 0.05;
    settings.frames = 100;
    settings.untilQuit = true;
    std::vector<std::int64_t> seen;
    settings.beforeFrame = [&seen](std::int64_t aFrame, FrameLoop&) { seen.push_back(aFrame); };
    HeadlessDriver driver(settings);
    LogCapture log;
    EXPECT_EQ(driver.Run(loop), 5);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    EXPECT_NEAR(world.clock().time, 0.25, 1e-6);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // The same loop runs again, so the earlier Quit must not carry over and end this run. Reaching
    // the limit while waiting for a quit is what earns the warning.
    HeadlessDriver::Settings capped;
    capped.frames = 3;
    capped.untilQuit = true;
    HeadlessDriver limited(capped);
    EXPECT_EQ(limited.Run(loop), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[HeadlessDriver] The run reached its limit of 3 frames"));
}

TEST(RealtimeDriver, RunsOnWallClockTimeUntilQuitOrTheWindowCloses) {
    World world;
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 4) Application::Quit();
        }
    };
    SceneObject::Create("Game").AddComponent<Quitter>();
    FrameLoop loop(world, {});
    Application::SetTargetFrameRate(200);
    RealtimeDriver driver;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.Run(loop), 4);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(world.clock().unscaledTime, 0.0);
    // At 200 frames a second a frame lasts 5 ms, and four frames have three gaps between them: 15
    // ms, less a tenth for timer slack.
    EXPECT_GE(elapsed, 3 * 0.005 * 0.9) << "paced to the target frame rate";

    struct ClosingHost : DeviceHost {
        int pumps = 0, presents = 0;
        bool Pump(InputQueue& aQueue) override {
            aQueue.PressKey(27);
            // The third pump returns false and ends the run before its frame, so two frames are
            // run and presented.
            return ++pumps < 3;
        }
        void Present() override { ++presents; }
    } host;
    RealtimeDriver windowed(&host);
    EXPECT_EQ(windowed.Run(loop), 2);
    EXPECT_EQ(host.presents, 2);
    EXPECT_TRUE(world.input().GetKey(27));

    // A window without focus (another window on the display has it) keeps running frames: the
    // game pauses its play on the pause event, the loop, loading and drawing go on.
    struct UnfocusedHost : DeviceHost {
        int pumps = 0, presents = 0;
        bool Pump(InputQueue&) override {
            // Focus is lost in the first pump, before any frame has run, so all five frames pass
            // while suspended. The sixth pump ends the run.
            if (pumps++ == 0) Application::NotifyFocusChanged(false);
            return pumps <= 5;
        }
        void Present() override { ++presents; }
    } unfocused;
    Application::SetRunInBackground(false);
    RealtimeDriver behind(&unfocused);
    EXPECT_EQ(behind.Run(loop), 5);
    EXPECT_TRUE(Application::isSuspended());
    EXPECT_EQ(unfocused.presents, 5);
    // These settings belong to the whole process and outlast the test, so the focus and the frame
    // rate are set again for whatever runs next.
    Application::NotifyFocusChanged(true);
    Application::SetTargetFrameRate(-1);
}
