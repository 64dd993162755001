/*
 * Checks timed sequences, which are coroutines run by a component, and delayed calls, by driving a
 * small world frame by frame. Each coroutine below writes marks with the current frame number into
 * a shared list, so a test can compare both the order and the frame of each step. A sequence runs
 * up to its first wait inside StartSequence, and later steps run as RunFrame advances time. The
 * other half of the tests covers endings: stopping, deactivation, removal, errors, and code that
 * stops itself in the middle of a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

using namespace platform;
using test::Game;

namespace {

struct Host : Component {};

using Lines = std::vector<std::string>;

// Adds the frame number, so "b@3" means that b was reached in frame 3. The list is held by pointer
// and must outlive the sequences, so the tests declare Lines before Game.
void Note(Lines* aLines, const std::string& aText) {
    aLines->push_back(aText + "@" + std::to_string(Time::frameCount()));
}

Sequence TwoWaits(Lines* aLines) {
    Note(aLines, "a");
    co_await WaitSeconds(0.25f);
    Note(aLines, "b");
    co_await WaitSeconds(0.25f);
    Note(aLines, "c");
}

Sequence Scaled(Lines* aLines) {
    co_await WaitSeconds(0.1f);
    Note(aLines, "scaled");
}

Sequence Real(Lines* aLines) {
    co_await WaitRealSeconds(0.1f);
    Note(aLines, "real");
}

Sequence Frames(Lines* aLines) {
    co_await WaitFrames(2);
    Note(aLines, "frames");
}

Sequence Until(Lines* aLines, const bool* aFlag) {
    // The flag is read through a pointer each time the condition is polled, so a test can flip it
    // between frames.
    co_await WaitUntil([aFlag] { return *aFlag; });
    Note(aLines, "until");
}

Sequence Inner(Lines* aLines, int aFrames) {
    Note(aLines, "i1");
    // With zero frames there is no wait at all, and the sequence ends within its first step.
    if (aFrames > 0) co_await WaitFrames(aFrames);
    Note(aLines, "i2");
}

Sequence Outer(Lines* aLines, int aInnerFrames) {
    Note(aLines, "o1");
    co_await Inner(aLines, aInnerFrames);
    Note(aLines, "o2");
}

// The name is taken by value because the coroutine lives on after the caller's temporary string is
// gone; a reference would dangle after the first wait.
Sequence EveryFrame(Lines* aLines, std::string aName) {
    for (;;) {
        Note(aLines, aName);
        co_await WaitFrames(1);
    }
}

Sequence AwaitOther(Lines* aLines, SequenceHandle aOther) {
    co_await aOther;
    Note(aLines, "after-other");
}

Sequence HideOwnObject(Lines* aLines, SceneObject* aObject) {
    co_await WaitFrames(1);
    // This stops the sequence that is running right now. A coroutine can give up control only at a
    // co_await, so the next line still runs and the wait after it is never resumed.
    aObject->SetActive(false);
    Note(aLines, "rest-of-step");
    co_await WaitFrames(1);
    Note(aLines, "never");
}

Sequence Throws(Lines* aLines) {
    co_await WaitFrames(1);
    throw std::runtime_error("missing record");
    Note(aLines, "never");
}

Sequence HoldsResource(std::shared_ptr<int> aResource) {
    // The coroutine holds two references, the parameter and this local, and both go when its frame
    // is destroyed.
    std::shared_ptr<int> local = aResource;
    co_await WaitSeconds(100.0f);
}

}  // namespace

TEST(Sequence, FirstStepRunsAtOnceAndWaitsDoNotCarryTheirOvershoot) {
    Lines lines;
    Game game;
    auto& host = SceneObject::Create("Host").AddComponent<Host>();
    host.StartSequence(TwoWaits(&lines));
    EXPECT_EQ(lines, Lines{"a@0"});
    game.Frames(8, 0.1);
    // 0.3 s >= 0.25 s in frame 3; the next wait starts there and ends at 0.6 s, not 0.5 s.
    EXPECT_EQ(lines, (Lines{"a@0", "b@3", "c@6"}));
}

TEST(Sequence, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Lines lines;
    Game game;
    auto& host = SceneObject::Create("Host").AddComponent<Host>();
    Time::SetTimeScale(0.0f);
    host.StartSequence(Scaled(&lines));
    host.StartSequence(Real(&lines));
    // Real time reaches 0.1 s in the second frame of 0.05 s, while scaled time stays at 0 for all
    // five.
    game.Frames(5, 0.05);
    EXPECT_EQ(lines, Lines{"real@2"});
    Time::SetTimeScale(1.0f);
    // The scaled wait still has its full 0.1 s to go, which takes frames 6 and 7.
    game.Frames(2, 0.05);
    EXPECT_EQ(lines, (Lines{"real@2", "scaled@7"}));
}

TEST(Sequence, FrameAndConditionWaits) {
    Lines lines;
    Game game;
    bool ready = false;
    auto& host = SceneObject::Create("Host").AddComponent<Host>();
    host.StartSequence(Frames(&lines));
    host.StartSequence(Until(&lines, &ready));
    game.Frames(3);
    // Set after frame 3 has ended, so the condition is first found true in frame 4.
    ready = true;
    game.Frames(1);
    EXPECT_EQ(lines, (Lines{"frames@2", "until@4"}));
}

TEST(Sequence, NestedSequenceStartsAtOnceAndHandsBackInTheSameFrame) {
    Lines lines;
    Game game;
    auto& host = SceneObject::Create("Host").AddComponent<Host>();
    host.StartSequence(Outer(&lines, 1));
    EXPECT_EQ(lines, (Lines{"o1@0", "i1@0"}));
    game.Frames(1);
    EXPECT_EQ(lines, (Lines{"o1@0", "i1@0", "i2@1", "o2@1"}));

    lines.clear();
    // No frame runs between this start and the check, so all four marks must carry frame 1.
    host.StartSequence(Outer(&lines, 0));  // the nested one ends in its first step
    EXPECT_EQ(lines, (Lines{"o1@1", "i1@1", "i2@1", "o2@1"}));
}

TEST(Sequence, AwaitingAStartedSequenceWaitsForItsEnd) {
    Lines lines;
    Game game;
    auto& host = SceneObject::Create("Host").AddComponent<Host>();
    const SequenceHandle frames = host.StartSequence(Frames(&lines));
    host.StartSequence(AwaitOther(&lines, frames));
    game.Frames(4);
    EXPECT_EQ(lines, (Lines{"frames@2", "after-other@2"}))
        << "an ended sequence releases its waiters at once";
}

TEST(Sequence, DeactivationStopsSequencesForGoodButDisablingDoesNot) {
    Lines lines;
    Game game;
    LogCapture log;
    SceneObject& object = SceneObject::Create("Panel");
    auto& host = object.AddComponent<Host>();
    const SequenceHandle handle = host.StartSequence(EveryFrame(&lines, "tick"));
    host.SetEnabled(false);
    game.Frames(1);
    EXPECT_TRUE(handle.IsRunning()) << "a disabled component keeps its sequences";
    host.SetEnabled(true);
    // Unlike disabling the component, this ends the sequence at once, before any further frame
    // runs.
    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    object.SetActive(true);
    game.Frames(2);
    EXPECT_EQ(lines, (Lines{"tick@0", "tick@1"})) << "not resumed on reactivation";

    object.SetActive(false);
    // An inactive object refuses the start: the handle is false, a warning is logged, and not even
    // the first step runs, so the list keeps its two lines.
    EXPECT_FALSE(host.StartSequence(EveryFrame(&lines, "refused")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Host] A timed sequence cannot start on Panel"));
    EXPECT_EQ(lines.size(), 2u);
}

TEST(Sequence, StopOneStopAllAndStoppingAParentStopsItsNestedSequence) {
    Lines lines;
    Game game;
    auto& host = SceneObject::Create("Host").AddComponent<Host>();
    const SequenceHandle first = host.StartSequence(EveryFrame(&lines, "x"));
    const SequenceHandle second = host.StartSequence(EveryFrame(&lines, "y"));
    host.StopSequence(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    host.StopAllSequences();
    EXPECT_FALSE(second.IsRunning());

    lines.clear();
    // The inner sequence would wake after 5 frames. Running 8 goes past that point, so a missing
    // i2 shows that it was stopped together with its parent.
    const SequenceHandle outer = host.StartSequence(Outer(&lines, 5));
    host.StopSequence(outer);
    game.Frames(8);
    EXPECT_EQ(lines, (Lines{"o1@0", "i1@0"}));
    EXPECT_EQ(game.world.sequences().runningCount(), 0u);
}

TEST(Sequence, ASequenceThatHidesItsOwnObjectFinishesThatStepAndEnds) {
    Lines lines;
    Game game;
    SceneObject& object = SceneObject::Create("Trigger");
    auto& host = object.AddComponent<Host>();
    host.StartSequence(HideOwnObject(&lines, &object));
    game.Frames(4);
    EXPECT_EQ(lines, Lines{"rest-of-step@1"});
    EXPECT_EQ(game.world.sequences().runningCount(), 0u);
}

TEST(Sequence, ErrorsEndTheSequenceAndAreLogged) {
    Lines lines;
    Game game;
    LogCapture log;
    auto& host = SceneObject::Create("Loader").AddComponent<Host>();
    // The first step passes and the error is thrown in frame 1, inside RunFrame. It must not
    // escape the loop: it ends this one sequence and becomes a log line with the component, the
    // object and the message.
    const SequenceHandle handle = host.StartSequence(Throws(&lines));
    game.Frames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Sequence] A timed sequence of Host on Loader ended with an error: "
                             "missing record"));
    EXPECT_TRUE(lines.empty());
}

TEST(Sequence, RemovalEndsSequencesAndReleasesTheirLocals) {
    Game game;
    auto resource = std::make_shared<int>(1);
    SceneObject& object = SceneObject::Create("Host");
    auto& host = object.AddComponent<Host>();
    const SequenceHandle handle = host.StartSequence(HoldsResource(resource));
    EXPECT_EQ(resource.use_count(), 3);  // ours, the parameter and the local
    // The component leaves and its sequences end inside this call, which destroys the coroutine
    // and its two references, so the count falls from 3 to 1 with no frame run.
    Destroy(host);
    EXPECT_FALSE(handle.IsRunning()) << "a removed component leaves at once";
    EXPECT_EQ(resource.use_count(), 1);

    auto& other = object.AddComponent<Host>();
    other.StartSequence(HoldsResource(resource));
    game.world.DestroySceneObjects();  // as a scene load does
    EXPECT_EQ(resource.use_count(), 1);
}

TEST(DelayedCalls, ZeroDelayFiresInTheNextFrameEvenAtTimeScaleZero) {
    Game game;
    auto& host = SceneObject::Create("Interface").AddComponent<Host>();
    Time::SetTimeScale(0.0f);
    int zero = 0, later = 0;
    host.CallLater(0.0f, [&] { ++zero; });
    host.CallLater(0.5f, [&] { ++later; });
    EXPECT_EQ(zero, 0) << "never inside the call that asked for it";
    game.Frames(1);
    EXPECT_EQ(zero, 1);
    // Twenty frames pass with time stopped: the zero delay must not fire a second time, and the
    // half second must not count down.
    game.Frames(20);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(later, 0) << "a real delay waits for game time";
    Time::SetTimeScale(1.0f);
    // Six frames of 0.1 s pass the 0.5 s delay clearly, without depending on how five steps add up
    // in floating point.
    game.Frames(6);
    EXPECT_EQ(later, 1);
}

TEST(DelayedCalls, CallsSurviveDeactivationAndDieWithTheirComponent) {
    Game game;
    SceneObject& object = SceneObject::Create("Shop");
    auto& host = object.AddComponent<Host>();
    int fired = 0;
    // Due in the second frame, at 0.2 s, after the object has been deactivated.
    host.CallLater(0.15f, [&] { ++fired; });
    // The calls add different amounts, 1, 100 and 10, so the total tells which of them fired.
    const DelayedCall cancelled = host.CallLater(0.15f, [&] { fired += 100; });
    host.CancelCall(cancelled);
    object.SetActive(false);
    game.Frames(2);
    EXPECT_EQ(fired, 1);

    host.CallLater(0.0f, [&] { fired += 10; });
    Destroy(host);
    game.Frames(2);
    EXPECT_EQ(fired, 1);
}

namespace {

// Runs nested inside Middle, so stopping the owner's sequences ends both this one and the parent
// waiting for it. The current step still finishes, which is why deep-rest appears.
Sequence StopsEverything(Lines* aLines, Component* aOwner) {
    Note(aLines, "deep");
    co_await WaitFrames(1);
    aOwner->StopAllSequences();  // from inside a nested sequence: ends it and its parent
    Note(aLines, "deep-rest");
    co_await WaitFrames(1);
    Note(aLines, "never");
}

Sequence Middle(Lines* aLines, Component* aOwner) {
    co_await StopsEverything(aLines, aOwner);
    Note(aLines, "never-middle");
}

Sequence Spawner(Lines* aLines, Component* aOwner) {
    co_await WaitFrames(1);
    aOwner->StartSequence(Frames(aLines));  // a sequence started from another one's step
    Note(aLines, "spawned");
}

}  // namespace

TEST(Sequence, StoppingEverythingFromInsideANestedStepIsSafe) {
    Lines lines;
    Game game;
    auto& host = SceneObject::Create("Host").AddComponent<Host>();
    host.StartSequence(Middle(&lines, &host));
    // Started second, so its wait is still pending when Middle's nested step stops everything in
    // frame 1; spawned is therefore missing from the list.
    host.StartSequence(Spawner(&lines, &host));
    game.Frames(5);
    EXPECT_EQ(lines, (Lines{"deep@0", "deep-rest@1"}));
    EXPECT_EQ(game.world.sequences().runningCount(), 0u);

    lines.clear();
    host.StartSequence(Spawner(&lines, &host));
    // The count stands at 5 here. Spawner wakes in frame 6 and starts Frames there, whose wait of
    // two ends in frame 8.
    game.Frames(4);
    EXPECT_EQ(lines, (Lines{"spawned@6", "frames@8"}));
}

namespace {

class Blinker : public Component {
public:
    int ticks = 0;
    // A member coroutine keeps a bare this and does not keep the component alive, so it must end
    // before the component is freed.
    Sequence Blink() {
        for (;;) {
            ++ticks;                         // uses the component through this
            // The component stays allocated until the end of the frame, so the rest of this step
            // may still use it; the wait that follows is not resumed.
            if (ticks == 3) Destroy(*this);  // removes itself from inside its own sequence
            co_await WaitFrames(1);
        }
    }
};

}  // namespace

TEST(Sequence, AMemberSequenceEndsWithItsComponent) {
    Game game;
    SceneObject& object = SceneObject::Create("Lamp");
    auto& blinker = object.AddComponent<Blinker>();
    // Turns false once the component is freed, where a plain reference would dangle.
    Ref<Blinker> handle = blinker;
    blinker.StartSequence(blinker.Blink());
    // The first tick happens at the start, the second in frame 1 and the third in frame 2, which
    // is where the component removes itself.
    game.Frames(2);
    EXPECT_FALSE(handle) << "freed at the end of the frame it removed itself in";
    game.Frames(3);
    EXPECT_EQ(game.world.sequences().runningCount(), 0u);
}
