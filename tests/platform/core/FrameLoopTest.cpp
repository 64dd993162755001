/*
 * Checks how one frame is put together: the order of its phases, how real time becomes scaled time
 * and physics steps, and how queued input turns into per-frame state. A test drives FrameLoop with
 * chosen frame lengths, so results are exact counts and not timings. Systems writes a journal line
 * for each phase it is called in, and Stepper keeps the times a component sees. Time left over
 * from one frame is carried into the next, so the calls within a test build on each other.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

using namespace platform;
using test::Journal;
using test::Recorder;

namespace {

// Plays all six systems at once, so their calls and those of the components land in a single
// journal in the order they happen. All hands the same object over once for each interface.
struct Systems : InputSystem, PhysicsSystem, AnimationSystem, AudioSystem, RenderSystem, SceneSystem {
    explicit Systems(Journal& aJournal) : journal(aJournal) {}
    Journal& journal;
    void BeginFrame(InputState&) override { journal.Add("input"); }
    // to_string gives six decimals; cutting 0.020000 to four characters leaves "0.02" for the
    // comparison.
    void Step(float aStep) override { journal.Add("physics " + std::to_string(aStep).substr(0, 4)); }
    void Evaluate(float) override { journal.Add("animation"); }
    void Update() override { journal.Add("audio"); }
    void Render() override { journal.Add("render"); }
    void ProcessPendingLoad() override { journal.Add("scene"); }
    FrameSystems All() { return {this, this, this, this, this, this}; }
};

// Counts steps and remembers the frame times it saw.
struct Stepper : Component {
    int fixedSteps = 0;
    float fixedDelta = -1.0f;
    float frameDelta = -1.0f;
    float unscaledDelta = -1.0f;
    // Time reports a different delta here than in Update, so both are stored separately.
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override {
        frameDelta = Time::deltaTime();
        unscaledDelta = Time::unscaledDeltaTime();
    }
};

}  // namespace

TEST(FrameLoop, PhasesRunInTheirFixedOrder) {
    Journal journal;
    World world;
    Systems systems(journal);
    FrameLoop loop(world, systems.All());
    auto& recorder = SceneObject::Create("Camera").AddComponent<Recorder>(journal, "c");
    recorder.recordFixed = true;
    recorder.onStart = [](Recorder& aSelf) {
        // A delay of 0 doesn't mean at once: the call requested by Start in the first frame shows
        // up in the second, after Update.
        aSelf.CallLater(0.0f, [&aSelf] { aSelf.journal.Add("delayed"); });
    };
    loop.RunFrame(0.02);
    // Drops the first frame with its creation and Start lines, so that the comparison covers one
    // ordinary frame.
    journal.Clear();
    // Removing the object during Update shows where deferred removal sits: LateUpdate still
    // reaches it, and it goes after rendering but before the scene phase.
    recorder.onUpdate = [](Recorder& aSelf) { Destroy(aSelf.sceneObject()); };
    loop.RunFrame(0.02);
    EXPECT_EQ(journal.Joined(),
              "input c.FixedUpdate physics 0.02 c.Update delayed animation c.LateUpdate audio "
              "render c.OnDisable c.OnDestroy scene");
}

TEST(FrameLoop, TimeScaleCapAndPhysicsStepsCountedInScaledTime) {
    World world;
    // An empty set of systems is allowed; the loop then runs the component hooks and the clock
    // alone.
    FrameLoop loop(world, {});
    Stepper& stepper = SceneObject::Create("Hero").AddComponent<Stepper>();

    loop.RunFrame(2.0);  // a stall: at most a third of a second is simulated
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f) << "unscaled time is the real frame length";
    // 1/3 s holds 16 whole steps of 0.02 s, which is 0.32 s. The remaining 0.0133 s stay in the
    // accumulator.
    EXPECT_EQ(stepper.fixedSteps, 16);
    EXPECT_FLOAT_EQ(stepper.fixedDelta, 0.02f) << "inside a physics hook the frame time is the step";
    EXPECT_DOUBLE_EQ(world.clock().unscaledTime, 2.0);

    // Bullet time: scale 0.1 with a 0.002 s step keeps 50 steps per real second (the stall left
    // 1/3 - 16 * 0.02 s in the accumulator: 6 more steps).
    stepper.fixedSteps = 0;
    Time::SetTimeScale(0.1f);
    Time::SetFixedDeltaTime(0.002f);
    for (int i = 0; i < 60; ++i) loop.RunFrame(1.0 / 60.0);
    // Sixty frames add 0.1 s of scaled time, 50 steps of 0.002 s. With the 0.0133 s left over that
    // makes 0.1133 / 0.002 = 56.7, so 56.
    EXPECT_EQ(stepper.fixedSteps, 56);
    EXPECT_FLOAT_EQ(stepper.fixedDelta, 0.002f);

    // Pause: no physics steps, per-frame steps still run with frame time 0.
    stepper.fixedSteps = 0;
    Time::SetTimeScale(0.0f);
    const std::int64_t framesBefore = Time::frameCount();
    for (int i = 0; i < 10; ++i) loop.RunFrame(0.05);
    EXPECT_EQ(stepper.fixedSteps, 0);
    EXPECT_EQ(stepper.frameDelta, 0.0f);
    EXPECT_FLOAT_EQ(stepper.unscaledDelta, 0.05f);
    EXPECT_EQ(Time::frameCount(), framesBefore + 10);

    // Created this late so that it counts the warnings of the two refused settings below and
    // nothing earlier.
    LogCapture log;
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // A step of 0 would never use up the accumulated time, so it is refused and the previous value
    // stays.
    EXPECT_EQ(Time::fixedDeltaTime(), 0.002f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(FrameLoop, InputEdgesLastOneFrameAndATapIsNeverLost) {
    World world;
    FrameLoop loop(world, {});
    InputQueue& queue = world.inputQueue();
    const InputState& input = world.input();

    // Queued events have no effect until RunFrame takes them over; input is a reference, so it
    // shows the state of the latest frame.
    queue.PressButton("Use");
    queue.ReleaseButton("Use");  // a tap within one frame
    queue.PressKey(27);
    queue.SetAxis("Horizontal", -1.0f);
    queue.Type("ab");
    loop.RunFrame(0.016);
    EXPECT_TRUE(input.GetButtonDown("Use"));
    EXPECT_TRUE(input.GetButtonUp("Use"));
    // Press and release fell into the same frame, so both edges are reported although the button
    // isn't held at its end.
    EXPECT_FALSE(input.GetButton("Use"));
    EXPECT_TRUE(input.GetKeyDown(27));
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.typedText(), "ab");

    // A frame without events clears the edges and the typed text, while a key that wasn't released
    // stays held.
    loop.RunFrame(0.016);
    EXPECT_FALSE(input.GetButtonDown("Use"));
    EXPECT_FALSE(input.GetButtonUp("Use"));
    EXPECT_TRUE(input.GetKey(27));
    EXPECT_FALSE(input.GetKeyDown(27));
    EXPECT_EQ(input.typedText(), "");

    queue.ReleaseKey(27);
    loop.RunFrame(0.016);
    EXPECT_TRUE(input.GetKeyUp(27));
    // The release edge is still set in this frame, but it doesn't count as a key being held.
    EXPECT_FALSE(input.anyKey());
}
