/*
 * Pins down when component hooks run, in which order, and when objects and components really
 * disappear. Most tests attach Recorders that write a line per hook to a Journal, run a few frames
 * through Game, and compare the joined text, so a missing, doubled or misplaced hook shows at
 * once. The rules build on two separate steps: activation, which runs OnCreate and OnEnable, and
 * the frame, which runs Start before the first update and carries out deferred removal at its end.
 * The Lookup tests cover finding components in the tree and sending them animation events.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

using namespace platform;
using test::Game;
using test::Journal;
using test::Recorder;

namespace {

// Empty kinds for the lookups: Car derives from Vehicle, so a search for the base must find it,
// while Character is unrelated to both.
struct Vehicle : Component {};
struct Car : Vehicle {};
struct Character : Component {};

}  // namespace

TEST(Lifecycle, FreshTreeRunsEveryOnCreateBeforeAnyStartParentsFirst) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    // Opens a construction phase: activation hooks are held back until EndConstruction, so the
    // order in which the tree is put together doesn't show in them.
    game.world.BeginConstruction();
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child");
    SceneObject& hidden = SceneObject::Create("Hidden");
    child.SetParent(&root);
    hidden.SetParent(&root);
    // Its recorder must stay absent from both journals below, as an inactive object gets neither
    // OnCreate nor Start.
    hidden.SetActive(false);
    root.AddComponent<Recorder>(journal, "root1").recordFixed = true;
    root.AddComponent<Recorder>(journal, "root2").recordFixed = true;
    auto& childRecorder = child.AddComponent<Recorder>(journal, "child");
    childRecorder.recordFixed = true;
    // The parent's component was added earlier, but the check is about timing: OnCreate must run
    // late enough to look up and find its relatives.
    childRecorder.onCreate = [](Recorder& aSelf) {
        // The whole tree is there when OnCreate runs.
        aSelf.journal.Add(aSelf.sceneObject().parent()->GetComponent<Recorder>() ? "sees-root" : "alone");
    };
    hidden.AddComponent<Recorder>(journal, "hidden");
    EXPECT_TRUE(journal.lines.empty()) << "no hook runs while the tree is being built";
    game.world.EndConstruction();

    EXPECT_EQ(journal.Joined(),
              "root1.OnCreate root1.OnEnable root2.OnCreate root2.OnEnable child.OnCreate sees-root "
              "child.OnEnable");
    journal.Clear();
    // Start runs for the whole tree before the first FixedUpdate, and each phase finishes for all
    // three recorders before the next begins.
    game.Frames(1, 0.02);  // one physics step
    EXPECT_EQ(journal.Joined(),
              "root1.Start root2.Start child.Start root1.FixedUpdate root2.FixedUpdate child.FixedUpdate "
              "root1.Update root2.Update child.Update root1.LateUpdate root2.LateUpdate child.LateUpdate");
}

TEST(Lifecycle, AddComponentRunsOnCreateAtOnceAndStartNextFrameAfterSetUp) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    SceneObject& object = SceneObject::Create("Spawner");
    int seenAtStart = -1;
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    EXPECT_EQ(journal.Joined(), "r.OnCreate r.OnEnable");
    int setting = 0;
    // Holds setting by reference, so it sees the value at the time Start runs, not the one at the
    // time of this line.
    recorder.onStart = [&](Recorder&) { seenAtStart = setting; };
    setting = 7;  // configured by its creator after AddComponent returned
    // A frame of 0.01 s is shorter than a physics step, which keeps FixedUpdate out of the
    // picture.
    game.Frames(1, 0.01);
    EXPECT_EQ(seenAtStart, 7);
    EXPECT_EQ(journal.Joined(), "r.OnCreate r.OnEnable r.Start r.Update r.LateUpdate");
}

TEST(Lifecycle, InactiveObjectsDeferOnCreateAndNeverStartWhileInactive) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    SceneObject& holder = SceneObject::Create("Mission");
    holder.SetActive(false);
    SceneObject& spawner = SceneObject::Create("Spawner");
    // The spawner stays active by its own flag; its parent is what makes it inactive in the
    // hierarchy.
    spawner.SetParent(&holder);
    spawner.AddComponent<Recorder>(journal, "s");
    game.Frames(3);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(spawner.activeInHierarchy());
    EXPECT_TRUE(spawner.activeSelf());

    // The OnCreate that was held back runs inside this call, before the next frame.
    holder.SetActive(true);
    EXPECT_EQ(journal.Joined(), "s.OnCreate s.OnEnable");
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_EQ(journal.Joined(), "s.OnCreate s.OnEnable s.OnDisable s.OnEnable") << "OnCreate only once";
}

TEST(Lifecycle, EnableEventsFollowEffectiveActivityIncludingReparenting) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    SceneObject& pool = SceneObject::Create("Pool");
    pool.SetActive(false);
    SceneObject& item = SceneObject::Create("Item");
    item.SetParent(&pool);
    auto& recorder = item.AddComponent<Recorder>(journal, "i");
    // The first activation of the recorder happens through the change of parent, so OnCreate runs
    // here and not at AddComponent.
    item.SetParent(nullptr);  // out of the inactive holder: becomes active
    EXPECT_EQ(journal.Joined(), "i.OnCreate i.OnEnable");
    recorder.SetEnabled(true);  // no transition, no event
    recorder.SetEnabled(false);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    // Moving under an inactive parent counts as deactivation, although neither the item's own flag
    // nor the recorder's has changed.
    item.SetParent(&pool);
    EXPECT_EQ(journal.Joined(), "i.OnCreate i.OnEnable i.OnDisable i.OnEnable i.OnDisable");
}

TEST(Lifecycle, DisabledBeforeFirstFrameStartsWhenEnabledAgain) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    auto& recorder = SceneObject::Create("A").AddComponent<Recorder>(journal, "a");
    // Disabled after OnEnable but before its Start. The Start stays pending through the two frames
    // and is made up for in the first frame after enabling.
    recorder.SetEnabled(false);
    game.Frames(2);
    EXPECT_EQ(journal.Joined(), "a.OnCreate a.OnEnable a.OnDisable");
    recorder.SetEnabled(true);
    game.Frames(1, 0.01);
    EXPECT_EQ(journal.Joined(), "a.OnCreate a.OnEnable a.OnDisable a.OnEnable a.Start a.Update a.LateUpdate");
}

TEST(Lifecycle, DeferredRemovalIsSeenThroughHandlesAtTheEndOfTheFrame) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    SceneObject& parent = SceneObject::Create("Holder");
    SceneObject& body = SceneObject::Create("Body");
    body.SetParent(&parent);
    auto& recorder = body.AddComponent<Recorder>(journal, "b");
    // These handles turn false when their target is removed, which lets the test look at objects
    // that may already be gone.
    Ref<SceneObject> bodyRef = body;
    Ref<Component> recorderRef = recorder;
    int childrenSeenAfterDestroy = -1;
    bool foundAfterDestroy = false;
    // Runs within the frame, so it sees the state between Destroy and the actual removal; the
    // results are kept in locals because the recorder is gone by the time they are checked.
    recorder.onUpdate = [&](Recorder& aSelf) {
        Destroy(aSelf.sceneObject());
        Destroy(aSelf.sceneObject());  // a second Destroy is harmless
        childrenSeenAfterDestroy = parent.childCount();
        foundAfterDestroy = SceneObject::Find("Body") != nullptr;
    };
    game.Frames(1, 0.01);
    EXPECT_EQ(childrenSeenAfterDestroy, 1) << "still counted until the end of the frame";
    EXPECT_TRUE(foundAfterDestroy);
    EXPECT_FALSE(bodyRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(parent.childCount(), 0);
    EXPECT_EQ(journal.Joined(), "b.OnCreate b.OnEnable b.Start b.Update b.LateUpdate b.OnDisable b.OnDestroy")
        << "the rest of the frame still reaches it";
}

TEST(Lifecycle, DestroyingAParentTakesTheSubtreeAndRunsDestroyedHooks) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child");
    SceneObject& grandchild = SceneObject::Create("Grandchild");
    child.SetParent(&root);
    grandchild.SetParent(&child);
    grandchild.AddComponent<Recorder>(journal, "g");
    // Deactivated before it gets its component, so OnCreate doesn't run for that recorder.
    SceneObject& never = SceneObject::Create("Never");
    never.SetActive(false);
    never.SetParent(&child);
    never.AddComponent<Recorder>(journal, "n");
    Ref<SceneObject> grandchildRef = grandchild;
    // Marks the whole subtree at once, but the hooks wait: the grandchild still gets its Start and
    // updates in the frame that follows.
    Destroy(root);
    EXPECT_TRUE(grandchild.isDestroying());
    game.Frames(1);
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(game.world.objectCount(), 0u);
    EXPECT_EQ(journal.Joined(), "g.OnCreate g.OnEnable g.Start g.Update g.LateUpdate g.OnDisable g.OnDestroy")
        << "a component that never ran OnCreate gets no OnDestroy";
}

TEST(Lifecycle, TimedRemovalCountsScaledTimeAndZeroMeansThisFrame) {
    Game game;
    Ref<SceneObject> debris = SceneObject::Create("Debris");
    Ref<SceneObject> smoke = SceneObject::Create("Smoke");
    // The frames running at normal speed count towards the delay: the object outlasts the first
    // two and is gone after the third, however many paused ones lie between.
    Destroy(debris.Get(), 0.25f);
    Destroy(smoke.Get(), 0.0f);
    game.Frames(1);
    EXPECT_FALSE(smoke);
    EXPECT_TRUE(debris);
    Time::SetTimeScale(0.0f);
    game.Frames(10);
    EXPECT_TRUE(debris) << "paused: no scaled time passes";
    Time::SetTimeScale(1.0f);
    game.Frames(1);
    EXPECT_TRUE(debris);
    game.Frames(1);
    EXPECT_FALSE(debris);
}

TEST(Lifecycle, RemovedComponentLeavesDispatchAndLookupsAtOnceButIsFreedAtTheEnd) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    SceneObject& car = SceneObject::Create("Car");
    car.AddComponent<Car>();
    auto& old = car.AddComponent<Recorder>(journal, "old");
    car.AddComponent<Recorder>(journal, "later");
    game.Frames(1, 0.01);
    journal.Clear();

    Ref<Recorder> oldRef = old;
    Recorder* replacement = nullptr;
    // Exercises removal from inside the component's own hook. OnDisable runs within Destroy, but
    // the memory stays valid until the end of the frame, so the rest of this lambda may still use
    // aSelf.
    old.onUpdate = [&](Recorder& aSelf) {
        Destroy(aSelf);  // removes itself inside its own step
        aSelf.journal.Add("still-running");
        replacement = &aSelf.sceneObject().AddComponent<Recorder>(aSelf.journal, "new");
    };
    game.Frames(1, 0.01);
    // The removed recorder gets no LateUpdate. The new one is created and enabled at once but has
    // no Start or updates in this frame, since it joined after the start phase.
    EXPECT_EQ(journal.Joined(),
              "old.Update old.OnDisable still-running new.OnCreate new.OnEnable later.Update "
              "later.LateUpdate old.OnDestroy");
    EXPECT_FALSE(oldRef);
    // The lookup skips the removed recorder, so the first match is now the one added as "later",
    // followed by the replacement.
    EXPECT_EQ(car.GetComponent<Recorder>(), car.GetComponents<Recorder>().front());
    EXPECT_EQ(car.GetComponents<Recorder>().size(), 2u);
    EXPECT_EQ(car.GetComponents<Recorder>().back(), replacement);
}

TEST(Lifecycle, ImmediateRemovalInsideAStepIsSafe) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    a.AddComponent<Recorder>(journal, "a").onUpdate = [&b](Recorder& aSelf) {
        // Unlike Destroy, this runs OnDisable and OnDestroy before returning, so both lines appear
        // in the middle of a's Update. The dispatch must then skip b, whose Start has already run.
        DestroyImmediate(b);  // later in this very dispatch
        // The deferred form next to the immediate one: a still gets its LateUpdate and goes at the
        // end of the frame.
        Destroy(aSelf.sceneObject());
    };
    b.AddComponent<Recorder>(journal, "b");
    game.Frames(1, 0.01);
    EXPECT_EQ(journal.Joined(),
              "a.OnCreate a.OnEnable b.OnCreate b.OnEnable a.Start b.Start a.Update b.OnDisable "
              "b.OnDestroy a.LateUpdate a.OnDisable a.OnDestroy");
    EXPECT_EQ(game.world.objectCount(), 0u);
}

TEST(Lifecycle, DiscardingTheSceneSurvivesHooksThatRemoveOrCreateObjects) {
    Journal journal;
    Game game;
    SceneObject& level = SceneObject::Create("LevelScript");
    SceneObject& other = SceneObject::Create("Other");
    other.AddComponent<Recorder>(journal, "o");
    // Changes the set of root objects while the world is walking over it, in both directions.
    level.AddComponent<Recorder>(journal, "l").onDestroy = [&other](Recorder&) {
        DestroyImmediate(other);          // a later root, gone before the walk reaches it
        SceneObject::Create("Leftover");  // created during the discard: stays for the next scene
    };
    game.world.DestroySceneObjects();
    EXPECT_EQ(journal.Joined(),
              "o.OnCreate o.OnEnable l.OnCreate l.OnEnable l.OnDisable l.OnDestroy o.OnDisable "
              "o.OnDestroy");
    // The count shows that the discard covered the objects present when it began and didn't chase
    // new ones, which could go on without end.
    ASSERT_EQ(game.world.objectCount(), 1u);
    EXPECT_EQ(game.world.Objects().front()->name(), "Leftover");
}

TEST(Lifecycle, HookErrorsAreLoggedAndTheFrameGoesOn) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    LogCapture log;
    auto& broken = SceneObject::Create("Broken").AddComponent<Recorder>(journal, "x");
    // The exception must be caught around the single hook: the message names the component and its
    // object, and the recorder created after it still gets its Update.
    broken.onUpdate = [](Recorder&) { throw std::runtime_error("bad record"); };
    SceneObject::Create("Fine").AddComponent<Recorder>(journal, "y");
    game.Frames(1, 0.01);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Recorder] A step on Broken ended with an error: bad record"));
    EXPECT_NE(journal.Joined().find("y.Update"), std::string::npos);
}

TEST(Lifecycle, StartRunsOnceForAKindWithoutSteps) {
    Journal journal;  // outlives the world, whose teardown still journals
    Game game;
    // Overrides Start and no per-frame hook, so it must be picked up for starting even though
    // there is nothing to dispatch to it later.
    struct Quiet : Component {
        int* starts;
        explicit Quiet(int* aStarts) : starts(aStarts) {}
        void Start() override { ++*starts; }
    };
    int starts = 0;
    SceneObject::Create("Q").AddComponent<Quiet>(&starts);
    game.Frames(3);
    EXPECT_EQ(starts, 1);
}

TEST(Lifecycle, AHalfBuiltTreeDestroyedBeforeTheScopeEndsRunsNoHooks) {
    Journal journal;
    Game game;
    {
        // The scoped form of the construction phase: the hooks that were held back run when the
        // block is left.
        World::ConstructionScope scope(game.world);
        SceneObject& broken = SceneObject::Create("Broken");
        broken.AddComponent<Recorder>(journal, "b");
        SceneObject& kept = SceneObject::Create("Kept");
        kept.AddComponent<Recorder>(journal, "k");
        // Its OnCreate hasn't run yet, so neither OnDisable nor OnDestroy is due, and the end of
        // the scope must not reach for the removed object.
        DestroyImmediate(broken);
    }
    EXPECT_EQ(journal.Joined(), "k.OnCreate k.OnEnable");
    EXPECT_EQ(game.world.objectCount(), 1u);
}

TEST(Lifecycle, ApplicationEventsReachEnabledComponentsOnActiveObjects) {
    Game game;
    struct Listener : Component {
        std::vector<bool> paused;
        void OnApplicationPause(bool aPaused) override { paused.push_back(aPaused); }
    };
    auto& active = SceneObject::Create("StartUp").AddComponent<Listener>();
    auto& disabled = SceneObject::Create("Off").AddComponent<Listener>();
    // Three receivers differ in one respect each: one is fully active, one is disabled itself, and
    // one sits on an inactive object.
    disabled.SetEnabled(false);
    SceneObject& hidden = SceneObject::Create("Hidden");
    auto& inactive = hidden.AddComponent<Listener>();
    hidden.SetActive(false);
    game.world.BroadcastApplicationPause(true);
    EXPECT_EQ(active.paused, std::vector<bool>{true});
    EXPECT_TRUE(disabled.paused.empty());
    EXPECT_TRUE(inactive.paused.empty());
}

TEST(Lookup, ComponentLookupIsPolymorphicAndFollowsHierarchyOrder) {
    Game game;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = SceneObject::Create("A");
    SceneObject& a1 = SceneObject::Create("A1");
    SceneObject& b = SceneObject::Create("B");
    a.SetParent(&root);
    a1.SetParent(&a);
    b.SetParent(&root);
    // B's car is added before A1's, so a result in the order of creation would differ from the
    // order of the tree that is expected below.
    Car& carB = b.AddComponent<Car>();
    Car& carA1 = a1.AddComponent<Car>();
    a.AddComponent<Character>();

    EXPECT_EQ(root.GetComponent<Vehicle>(), nullptr);
    EXPECT_EQ(a1.GetComponent<Vehicle>(), &carA1) << "Vehicle finds a Car";
    EXPECT_EQ(a1.GetComponent<Character>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Vehicle>(), &carA1) << "pre-order: A's subtree before B";
    EXPECT_EQ(root.GetComponentsInChildren<Vehicle>(), (std::vector<Vehicle*>{&carA1, &carB}));
    // The search goes upwards from A1, which has no Character itself, to its parent A.
    EXPECT_EQ(a1.GetComponentInParent<Character>(), a.GetComponent<Character>());

    // Takes A1 out as well, since it lies below A. Passing true brings inactive objects back into
    // the results.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Vehicle>(), (std::vector<Vehicle*>{&carB}));
    EXPECT_EQ(root.GetComponentsInChildren<Vehicle>(true), (std::vector<Vehicle*>{&carA1, &carB}));
    EXPECT_EQ(carA1.GetComponentInParent<Character>(), nullptr);
    EXPECT_NE(carA1.GetComponentInParent<Character>(true), nullptr);
}

TEST(Lookup, EventsReachDisabledComponentsButStopAtAnInactiveObject) {
    Game game;
    struct Listener : Component {
        std::vector<std::string>* heard;
        bool hideOnEvent = false;
        explicit Listener(std::vector<std::string>* aHeard) : heard(aHeard) {}
        void OnAnimationEvent(std::string_view aName, std::string_view aArgument) override {
            // Copies both texts, because the views need not stay valid after the hook returns.
            heard->push_back(std::string(aName) + ":" + std::string(aArgument));
            if (hideOnEvent) sceneObject().SetActive(false);
        }
    };
    std::vector<std::string> heard;
    SceneObject& object = SceneObject::Create("Hero");
    auto& first = object.AddComponent<Listener>(&heard);
    object.AddComponent<Listener>(&heard);
    first.SetEnabled(false);
    // Both listeners hear it, the disabled one too: for animation events the object's activity
    // counts, not the component's enabled flag.
    object.SendAnimationEvent("PlaySFX", "Step");
    EXPECT_EQ(heard.size(), 2u);
    first.hideOnEvent = true;
    // The first listener hears the event and hides the object, so activity has to be checked
    // before each receiver and not just once at the start. The count goes from 2 to 3.
    object.SendAnimationEvent("PlaySFX", "Jump");
    EXPECT_EQ(heard.size(), 3u) << "the second receiver is skipped once the object went inactive";
    object.SendAnimationEvent("PlaySFX", "Land");
    EXPECT_EQ(heard.size(), 3u);
}

TEST(Lifecycle, HooksThatChangeTheirOwnStateLeaveConsistentFlags) {
    Journal journal;
    Game game;
    auto& shy = SceneObject::Create("Shy").AddComponent<Recorder>(journal, "s");
    EXPECT_TRUE(shy.isActiveAndEnabled());
    // Set after the first activation, so it acts on the later SetEnabled(true). That call is still
    // under way when its own hook disables the component again.
    shy.onEnable = [](Recorder& aSelf) { aSelf.SetEnabled(false); };
    shy.SetEnabled(false);
    shy.SetEnabled(true);
    // The outer call must not mark the component active after the hook returns; the inner change
    // wins, and the journal shows a matching OnDisable for it.
    EXPECT_FALSE(shy.isActiveAndEnabled());
    EXPECT_FALSE(shy.enabled());
    EXPECT_EQ(journal.Joined(), "s.OnCreate s.OnEnable s.OnDisable s.OnEnable s.OnDisable");

    journal.Clear();
    SceneObject& stubborn = SceneObject::Create("Stubborn");
    SceneObject& child = SceneObject::Create("Child");
    child.SetParent(&stubborn);
    auto& childRecorder = child.AddComponent<Recorder>(journal, "c");
    bool once = false;
    childRecorder.onEnable = [&](Recorder&) {
        // The guard lets the hook act a single time. Without it, activating the parent again
        // further down would switch it off once more.
        if (!once) {
            once = true;
            stubborn.SetActive(false);  // deactivates its own parent while being enabled
        }
    };
    childRecorder.SetEnabled(false);
    childRecorder.SetEnabled(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(childRecorder.isActiveAndEnabled());
    // The recorder's own enabled flag was untouched, so activating the parent is enough to bring
    // it back, with one more OnEnable.
    stubborn.SetActive(true);
    EXPECT_TRUE(childRecorder.isActiveAndEnabled());
    EXPECT_EQ(journal.Joined(), "c.OnCreate c.OnEnable c.OnDisable c.OnEnable c.OnDisable c.OnEnable");
}

TEST(Lifecycle, ComponentsAddedToAnOldObjectKeepAttachOrderWithinTheirObject) {
    Journal journal;
    Game game;
    SceneObject& older = SceneObject::Create("Older");
    SceneObject& newer = SceneObject::Create("Newer");
    older.AddComponent<Recorder>(journal, "o1");
    newer.AddComponent<Recorder>(journal, "n1");
    game.Frames(1, 0.01);
    // Attached after n1, yet expected before it: updates are grouped by object, and within an
    // object they follow the order of attachment.
    older.AddComponent<Recorder>(journal, "o2");
    // Lets o2 have its Start, so that the frame compared after the clear contains updates alone.
    game.Frames(1, 0.01);
    journal.Clear();
    game.Frames(1, 0.01);
    EXPECT_EQ(journal.Joined(), "o1.Update o2.Update n1.Update o1.LateUpdate o2.LateUpdate n1.LateUpdate");
}
