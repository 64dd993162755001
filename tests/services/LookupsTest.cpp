/*
 * Exercises the lookup, hierarchy, formatting and waiting helpers against small object trees built
 * by hand in each test. Tests on the Lookups fixture share a world and a frame loop, and their
 * objects come from SceneObject::Create or Child. Most of them call a helper and compare the
 * returned pointers, so identity is checked and not just names. The waiting test also advances
 * time itself, frame by frame, through the loop. The formatter and kind tests need no world and
 * use plain TEST.
 */
#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/KindFields.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "services/GenericFunctionsScript.h"
#include "services/SceneObjectExtensions.h"
#include "services/ServiceKinds.h"
#include "services/TransformExtensions.h"

namespace {

using platform::SceneObject;
namespace G = GenericFunctionsScript;

// The loop is built from a reference to the world, so the world has to stay declared first:
// members are constructed in declaration order and destroyed in reverse.
struct Lookups : ::testing::Test {
    platform::World world;
    platform::FrameLoop loop{world, {}};

    // Passing false keeps the child's local placement rather than its world placement. A new child
    // of a parent at (10, 0, 0) therefore ends up at (10, 0, 0) itself, which HierarchyOperations
    // relies on.
    SceneObject& Child(SceneObject& aParent, const std::string& aName) {
        SceneObject& child = SceneObject::Create(aName);
        child.SetParent(&aParent, false);
        return child;
    }
};

// The names repeat on purpose: two objects called A and two called X sit at different depths, so
// the search order decides which one each helper returns.
TEST_F(Lookups, FindChildSearchesLaterChildrenAndDeeperObjectsFirst) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = Child(root, "A");
    SceneObject& grandchild = Child(a, "A");
    SceneObject& firstX = Child(root, "X");
    SceneObject& b = Child(root, "B");
    SceneObject& laterX = Child(b, "X");
    SceneObject& hidden = Child(b, "Hidden");
    hidden.SetActive(false);

    EXPECT_EQ(G::FindChild(&root, "A"), &grandchild);   // a matching descendant beats its ancestor
    EXPECT_EQ(G::FindChild(&root, "X"), &laterX);       // the later child's subtree wins
    EXPECT_EQ(G::FindChild(&root, "Hidden"), &hidden);  // inactive objects are found
    EXPECT_EQ(G::FindChild(&root, "Root"), nullptr);    // the object itself is not a child
    EXPECT_EQ(G::FindChild(&root, ""), nullptr);
    EXPECT_EQ(G::FindChild(nullptr, "A"), nullptr);

    EXPECT_EQ(G::FindChildSimple(&root, "X"), &firstX);  // direct children only
    // Null because Hidden is a grandchild of the root, under B; being inactive is not what this
    // line tests.
    EXPECT_EQ(G::FindChildSimple(&root, "Hidden"), nullptr);
    // Each name in the path goes down exactly one level, so {"B", "X"} skips the X directly under
    // the root.
    EXPECT_EQ(G::FindChildAbsolute(&root, {"B", "X"}), &laterX);
    EXPECT_EQ(G::FindChildAbsolute(&root, {"A", "A"}), &grandchild);
    EXPECT_EQ(G::FindChildAbsolute(&root, {"B", "A"}), nullptr);
    EXPECT_EQ(G::FindChildAbsolute(&root, {}), nullptr);

    // Search is pre-order in natural order: the node itself, then the first child's subtree.
    EXPECT_EQ(G::Search(&root.transform(), "X"), &firstX.transform());
    // The same name gives FindChild the grandchild, but Search tests a node before its subtree and
    // stops at the outer A.
    EXPECT_EQ(G::Search(&root.transform(), "A"), &a.transform());
    EXPECT_EQ(G::Search(&root.transform(), "Root"), &root.transform());
    EXPECT_EQ(G::Search(&root.transform(), "None"), nullptr);
}

TEST_F(Lookups, LayerSearchesAndClimbs) {
    SceneObject& older = SceneObject::Create("Older");
    SceneObject& newer = SceneObject::Create("Newer");
    SceneObject& off = SceneObject::Create("Off");
    for (SceneObject* object : {&older, &newer, &off}) object->SetLayer(platform::Layer::Vehicles);
    off.SetActive(false);
    const auto found = G::FindSceneObjectsWithLayer(platform::Layer::Vehicles);
    ASSERT_TRUE(found);
    // The order matters: the object created last comes first. The inactive one is left out
    // although its layer matches.
    EXPECT_EQ(*found, (std::vector<SceneObject*>{&newer, &older}));
    EXPECT_FALSE(G::FindSceneObjectsWithLayer(platform::Layer::Map));  // nothing, not an empty list

    // A chain of 20 objects on one layer: the climb stops after 14 steps.
    std::vector<SceneObject*> chain{&SceneObject::Create("Link0")};
    for (int i = 1; i < 20; ++i) chain.push_back(&Child(*chain.back(), "Link" + std::to_string(i)));
    for (SceneObject* link : chain) link->SetLayer(platform::Layer::Buildings);
    // 19 - 14 = 5, so the step limit ends this climb. From link 3 the top of the chain is reached
    // first, after three steps.
    EXPECT_EQ(G::FindTopParentInCurrentLayer(chain[19], platform::Layer::Buildings), chain[5]);
    EXPECT_EQ(G::FindTopParentInCurrentLayer(chain[3], platform::Layer::Buildings), chain[0]);
    EXPECT_EQ(G::FindTopParentInCurrentLayer(chain[0], platform::Layer::Buildings), chain[0]);
    // A link on another layer breaks the run: from link 12 the climb reaches 11 and stops below
    // link 10, although links 0 to 9 are still on Buildings.
    chain[10]->SetLayer(platform::Layer::Default);
    EXPECT_EQ(G::FindTopParentInCurrentLayer(chain[12], platform::Layer::Buildings), chain[11]);
}

TEST_F(Lookups, HierarchyOperations) {
    SceneObject& root = SceneObject::Create("Root", {10, 0, 0});
    SceneObject& a = Child(root, "A");
    SceneObject& deep = Child(a, "Deep");
    deep.transform().SetLocalPosition({0, 1, 0});
    SceneObject& b = Child(root, "B");

    SceneObjectExtensions::SetLayerRecursively(root, platform::Layer::Tolvek);
    EXPECT_EQ(deep.layer(), platform::Layer::Tolvek);
    EXPECT_EQ(b.layer(), platform::Layer::Tolvek);

    SceneObjectExtensions::SetChildrenActiveRecursively(root, false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(deep.activeSelf());  // direct children only
    SceneObjectExtensions::SetChildrenActiveRecursively(root, true);

    // The whole subtree is taken apart, not just the first level: Deep loses its parent A too. The
    // list is in pre-order, each object before its descendants.
    const auto detached = SceneObjectExtensions::UnparentChildren(root);
    EXPECT_EQ(detached, (std::vector<SceneObject*>{&a, &deep, &b}));
    EXPECT_EQ(root.childCount(), 0);
    EXPECT_EQ(deep.parent(), nullptr);
    // Root at x = 10 plus Deep's local y = 1 gives (10, 1, 0), since A added no offset.
    EXPECT_EQ(deep.transform().position(), platform::Vector3(10, 1, 0));  // world placement kept

    // Deep goes back under A with a scale of 2, so that the reset below has a parent, a position
    // and a scale to change.
    deep.SetParent(&a);
    deep.transform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(TransformExtensions::ResetToParent(deep.transform(), &b.transform()));
    EXPECT_EQ(deep.parent(), &b);
    EXPECT_EQ(deep.transform().localPosition(), platform::Vector3());
    EXPECT_EQ(deep.transform().localScale(), platform::Vector3::One());
    platform::LogCapture log;
    // Deep is now a child of B, so hanging B under Deep would close a loop. The call returns false
    // and leaves B without a parent.
    EXPECT_FALSE(TransformExtensions::ResetToParent(b.transform(), &deep.transform()));  // a cycle
    EXPECT_EQ(b.parent(), nullptr);
    deep.transform().SetLocalScale({3, 3, 3});
    TransformExtensions::ResetExcludeScale(deep.transform());
    EXPECT_EQ(deep.transform().localScale(), platform::Vector3(3, 3, 3));
}

TEST(Formatters, TimesAndSeparators) {
    struct TimeCase {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded (59.9 gives 0:59), and the result is held between 0:00
    // and 9:59, so the minutes never need a second digit.
    for (const TimeCase& test : {TimeCase{59.9f, "0:59"},
                                 {61.0f, "1:01"},
                                 {600.0f, "9:59"},
                                 {599.99f, "9:59"},
                                 {0.0f, "0:00"},
                                 {125.0f, "2:05"},
                                 {-3.0f, "0:00"},
                                 {100000.0f, "9:59"}}) {
        EXPECT_EQ(G::ConvertTimeToStringMSS(test.seconds), test.text) << test.seconds;
    }
    // An integer argument is taken as milliseconds, a float as seconds: 61500 is 61.5 s, hence
    // 1:01. Dropping the f from a literal changes its meaning.
    EXPECT_EQ(G::ConvertTimeToStringMSS(61500), "1:01");
    EXPECT_EQ(G::ConvertTimeToStringMSS(999), "0:00");

    struct SeparatorCase {
        int value;
        const char* text;
    };
    // Digits are grouped in threes from the right and the sign does not count as one, so -123456
    // gives -123,456 with no separator after the minus.
    for (const SeparatorCase& test : {SeparatorCase{1234567, "1,234,567"},
                                      {999, "999"},
                                      {1000, "1,000"},
                                      {0, "0"},
                                      {-123456, "-123,456"},
                                      {-1000, "-1,000"},
                                      {-12, "-12"},
                                      {2147483647, "2,147,483,647"}}) {
        EXPECT_EQ(G::AddSeparatorInInt(test.value, ","), test.text) << test.value;
    }
    EXPECT_EQ(G::AddSeparatorInInt(1234567, " . "), "1 . 234 . 567");

    EXPECT_FLOAT_EQ(G::StandardSCurve(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(G::StandardSCurve(1.0f), 1.0f);
    // 0.15625 is 3t² - 2t³ at t = 0.25: 0.1875 - 0.03125. The InverseY forms expect one minus the
    // plain curve.
    EXPECT_FLOAT_EQ(G::StandardSCurveInverseY(0.25f), 1.0f - 0.15625f);
    EXPECT_FLOAT_EQ(G::StandardParabole(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(G::StandardParaboleInverseY(0.5f), 0.75f);
}

class Waiter : public platform::Component {
public:
    float seconds = 1.0f;
    bool ended = false;
    std::int64_t endFrame = -1;

    // The lines after co_await run only once the wait is over, so ended stays false for as long as
    // the sequence is suspended.
    platform::Sequence Wait() {
        co_await G::WaitForSecondsSkippable(seconds);
        ended = true;
        endFrame = platform::Time::frameCount();
    }
};

TEST_F(Lookups, ASkippableWaitEndsWithTimeOrASpaceRelease) {
    auto& timed = SceneObject::Create("Timed").AddComponent<Waiter>();
    auto& skipped = SceneObject::Create("Skipped").AddComponent<Waiter>();
    // Far longer than the five quarter-second frames run here, so time alone cannot end this wait.
    skipped.seconds = 100.0f;
    timed.StartSequence(timed.Wait());
    skipped.StartSequence(skipped.Wait());
    // Three frames make 0.75 s, still short of the default wait of 1 s.
    for (int i = 0; i < 3; ++i) loop.RunFrame(0.25);
    EXPECT_FALSE(timed.ended);
    world.inputQueue().PressKey(32);
    loop.RunFrame(0.25);
    EXPECT_FALSE(skipped.ended);  // pressing is not enough
    world.inputQueue().ReleaseKey(32);
    loop.RunFrame(0.25);
    EXPECT_TRUE(skipped.ended);
    EXPECT_TRUE(timed.ended);
}

TEST(Kinds, GetTypeFindsRegisteredKindsAndTheDisabledHelpersLog) {
    RegisterServiceKinds();
    const auto* kind = G::GetType("AutoDestruct");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_TRUE(kind);
    EXPECT_TRUE(kind->IsComponent());
    EXPECT_TRUE(kind->fields && kind->fields->Find("time"));
    EXPECT_EQ(G::GetType("NoSuchKind"), nullptr);

    // Has to exist before the two calls, whose only checked effect is the text they log.
    platform::LogCapture log;
    G::Fade("Black");
    G::Medal(3);
    EXPECT_TRUE(log.Contains("GenericFunctionsScript Fade received: Black, DISABLED FOR NOW!!!"));
    EXPECT_TRUE(log.Contains("GenericFunctionsScript Medal received: 3, DISABLED FOR NOW!!!"));
}

}  // namespace
