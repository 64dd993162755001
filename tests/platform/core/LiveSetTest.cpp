// LiveSet: enable order, walks that enable and disable members, and members freed without leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LiveSet.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// Enabling appends the component to a shared set and disabling takes it out. The destructor leaves
// again, so Leave must accept a component that has already left: a Beacon that is disabled when
// its World ends goes through both.
struct Beacon : Component {
    static LiveSet<Beacon>& Live() {
        // One set serves the whole process and outlives each test's World. The tests expect exact
        // names, so members of an earlier World must be gone before the next test starts.
        static LiveSet<Beacon> live;
        return live;
    }
    ~Beacon() override { Live().Leave(*this); }
    void OnEnable() override { Live().Join(*this); }
    void OnDisable() override { Live().Leave(*this); }
};

std::vector<std::string> Walk() {
    std::vector<std::string> names;
    Beacon::Live().ForEach([&](Beacon& aBeacon) { names.push_back(aBeacon.sceneObject().name()); });
    return names;
}

Beacon& Make(const char* aName) { return SceneObject::Create(aName).AddComponent<Beacon>(); }

}  // namespace

TEST(LiveSet, KeepsEnableOrderAndOnlyLiveMembers) {
    World world;
    Beacon& a = Make("A");
    Beacon& b = Make("B");
    Beacon& c = Make("C");
    EXPECT_EQ(Walk(), (std::vector<std::string>{"A", "B", "C"}));
    a.SetEnabled(false);
    // Deactivating the object reaches the component as OnDisable, so B leaves although its own
    // enabled flag was not touched.
    b.sceneObject().SetActive(false);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"C"}));
    // B comes back before A, which gives C, B, A rather than the creation order.
    b.sceneObject().SetActive(true);
    a.SetEnabled(true);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"C", "B", "A"})) << "rejoining goes to the end";
    EXPECT_EQ(Beacon::Live().first(), &c);
    EXPECT_EQ(Beacon::Live().last(), &a);
    EXPECT_EQ(Beacon::Live().size(), 3u);
    DestroyImmediate(c.sceneObject());
    EXPECT_TRUE(Beacon::Live().Contains(b));
    EXPECT_EQ(Beacon::Live().size(), 2u) << "a destroyed member has left";
    EXPECT_EQ(Walk(), (std::vector<std::string>{"B", "A"}));
}

TEST(LiveSet, AWalkMayEnableAndDisableMembers) {
    World world;
    Beacon& a = Make("A");
    Beacon& b = Make("B");
    Beacon& c = Make("C");
    std::vector<std::string> seen;
    Beacon::Live().ForEach([&](Beacon& aBeacon) {
        seen.push_back(aBeacon.sceneObject().name());
        if (&aBeacon == &a) {
            b.SetEnabled(false);  // leaves before its turn: not visited
            Make("D");            // joins: visited from the next walk on
            // A nested walk sees the set as it is now.
            EXPECT_EQ(Walk(), (std::vector<std::string>{"A", "C", "D"}));
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"A", "C", "D"}));
    // A visitor returning false stops the walk.
    int visited = 0;
    // The first call returns 1 < 2, true, and the second 2 < 2, false, so the third member is not
    // reached.
    Beacon::Live().ForEach([&](Beacon&) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
    (void)c;
}

TEST(LiveSet, AMemberFreedWithoutLeavingIsNeverHandedOut) {
    World world;
    LiveSet<SceneObject> objects;  // objects do not leave by themselves
    SceneObject& kept = SceneObject::Create("Kept");
    SceneObject& gone = SceneObject::Create("Gone");
    objects.Join(kept);
    objects.Join(gone);
    // Nothing calls Leave here, so the set itself has to notice that this entry is dead.
    DestroyImmediate(gone);
    std::vector<SceneObject*> seen;
    objects.ForEach([&](SceneObject& aObject) { seen.push_back(&aObject); });
    EXPECT_EQ(seen, (std::vector<SceneObject*>{&kept}));
    // Gone joined last, so last() has to step back over the dead entry to reach Kept.
    EXPECT_EQ(objects.last(), &kept);
}
