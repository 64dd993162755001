// World placements are cached; after every kind of change they must read as a plain walk up the
// parent chain computes them from the local values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// The world placement from the local values alone (the definition the cache must keep).
struct Plain {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Carries a point from the object's space to the world by recursion: scale, rotate, then translate
// by the local values, and hand the result to the parent. It reads no cached world value, so a
// stale cache cannot affect the expected result.
Vector3 PlainPoint(const SceneObject& aObject, Vector3 aPoint) {
    const Transform& local = aObject.transform();
    const Vector3 inParent =
        local.localRotation() * Vector3::Scale(local.localScale(), aPoint) + local.localPosition();
    return aObject.parent() ? PlainPoint(*aObject.parent(), inParent) : inParent;
}

Plain Recompute(const SceneObject& aObject) {
    const Transform& local = aObject.transform();
    // A root's world placement is its local one, which ends the recursion.
    if (!aObject.parent()) return {local.localPosition(), local.localRotation(), local.localScale()};
    const Plain up = Recompute(*aObject.parent());
    // The position goes through PlainPoint link by link. Rotation multiplies with the parent on
    // the left, and scale is a plain product per component, which ignores the rotations in
    // between.
    return {PlainPoint(*aObject.parent(), local.localPosition()), up.rotation * local.localRotation(),
            Vector3::Scale(up.scale, local.localScale())};
}

struct Chain {
    World world;
    // Plain pointers into objects that live in the world above, valid while this Chain exists.
    // None of the changes destroys an object.
    std::vector<SceneObject*> links;  // a chain of eight, each the child of the one before
    SceneObject* side = nullptr;      // a second root with a child of its own
    SceneObject* sideChild = nullptr;

    Chain() {
        for (int i = 0; i < 8; ++i) {
            SceneObject& link = SceneObject::Create("Link" + std::to_string(i));
            // Each link gets different values so that a skipped or repeated link shows up in the
            // result: link 4 sits at (5, 0.5, -1) in its parent.
            link.transform().SetLocalPosition(
                {1.0f + static_cast<float>(i), 0.5f, -0.25f * static_cast<float>(i)});
            link.transform().SetLocalRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 25, 5));
            // Uneven scale under turned parents makes the order of scaling and rotating matter; x
            // cycles through 1.0, 1.1 and 1.2.
            link.transform().SetLocalScale({1.0f + 0.1f * static_cast<float>(i % 3), 1, 0.9f});
            // Passing false keeps the local values just set; true would keep the world placement
            // and rewrite them.
            if (!links.empty()) link.SetParent(links.back(), false);
            links.push_back(&link);
        }
        side = &SceneObject::Create("Side", {5, 0, 5});
        sideChild = &SceneObject::Create("SideChild", {0, 1, 0});
        sideChild->SetParent(side, false);
        // Read everything once, so every cache is filled before the change.
        for (SceneObject* object : All()) (void)object->transform().position();
    }

    std::vector<SceneObject*> All() {
        std::vector<SceneObject*> all = links;
        all.push_back(side);
        all.push_back(sideChild);
        return all;
    }
};

}  // namespace

TEST(PlacementCache, ReadsMatchAPlainRecomputationAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
    };
    const std::vector<Case> cases = {
        {"root moved",
         [](Chain& c) {
             // A change at the root has to reach the seven links below it.
             c.links[0]->transform().SetLocalPosition({3, 2, 1});
         }},
        {"root turned",
         [](Chain& c) {
             c.links[0]->transform().Rotate({0, 90, 0}, Space::World);
         }},
        {"middle scaled",
         [](Chain& c) {
             c.links[3]->transform().SetLocalScale({2, 0.5f, 3});
         }},
        {"leaf moved in world space",
         [](Chain& c) {
             // The setter has to convert the world position through seven ancestors into a local
             // one, and the cached result must agree with what that local value gives.
             c.links[7]->transform().SetPosition({1, 1, 1});
         }},
        {"middle turned in world space",
         [](Chain& c) { c.links[4]->transform().SetRotation(Quaternion::Euler(0, 45, 90)); }},
        {"middle reset", [](Chain& c) { c.links[5]->transform().ResetLocal(); }},
        {"middle reparented under the side child, world kept",
         [](Chain& c) { c.links[4]->SetParent(c.sideChild, true); }},
        {"middle reparented under the side, local kept",
         [](Chain& c) { c.links[2]->SetParent(c.side, false); }},
        {"middle made a root", [](Chain& c) { c.links[3]->SetParent(nullptr, true); }},
        {"parent moved after its child was moved",
         [](Chain& c) {
             // Links 6 and 7 are already stale when link 2 changes. Marking must still reach links
             // 3 to 5, which were fresh until then.
             c.links[6]->transform().SetLocalPosition({0, 9, 0});
             c.links[2]->transform().SetLocalPosition({0, -9, 0});
         }},
        {"a changed child read, then its ancestor changed",
         [](Chain& c) {
             // Reading link 7 refreshes its cache after the first change, so the change to link 1
             // has to make it stale a second time.
             c.links[5]->transform().SetLocalPosition({1, 2, 3});
             (void)c.links[7]->transform().position();
             c.links[1]->transform().SetLocalEulerAngles({30, 0, 0});
         }},
        {"ancestor changed twice unread",
         [](Chain& c) {
             // The second move finds caches that are already stale; the next read must contain
             // both steps.
             c.links[1]->transform().Translate({1, 0, 0});
             c.links[1]->transform().Translate({0, 1, 0});
         }},
        {"side root moved with a chain under it",
         [](Chain& c) {
             // Link 1 takes links 2 to 7 along, leaving link 0 alone. The read fills the caches
             // through the new parents, so turning the side root must then travel down the new
             // chain and not the old one.
             c.links[1]->SetParent(c.sideChild, false);
             (void)c.links[7]->transform().position();
             c.side->transform().RotateAround({0, 0, 0}, {0, 1, 0}, 33);
         }},
    };
    for (const Case& testCase : cases) {
        // A fresh chain with filled caches for each case, so no change builds on the one before.
        Chain chain;
        testCase.change(chain);
        for (SceneObject* object : chain.All()) {
            const Plain expected = Recompute(*object);
            const Transform& transform = object->transform();
            EXPECT_EQ(transform.position(), expected.position) << testCase.name << ": " << object->name();
            EXPECT_EQ(transform.rotation(), expected.rotation) << testCase.name << ": " << object->name();
            EXPECT_EQ(transform.lossyScale(), expected.scale) << testCase.name << ": " << object->name();
            // The matrix is a second route to the same placement. It rounds differently from the
            // link by link walk, hence the tolerance on the distance.
            const Vector3 viaMatrix = transform.localToWorldMatrix().MultiplyPoint({0.5f, -1, 2});
            const Vector3 plain = PlainPoint(*object, {0.5f, -1, 2});
            EXPECT_NEAR(Vector3::Distance(viaMatrix, plain), 0.0f, 1e-3f)
                << testCase.name << ": " << object->name();
        }
    }
}

TEST(PlacementCache, TheChangeCountMovesOnlyWithTheWorldPlacement) {
    Chain chain;
    Transform& leaf = chain.links[7]->transform();
    (void)leaf.position();
    // Taken after a read, so the cache is up to date and the count does not move later just
    // because of the first computation.
    const std::uint32_t before = leaf.changeCount();
    chain.side->transform().SetLocalPosition({1, 1, 1});
    (void)leaf.position();
    EXPECT_EQ(leaf.changeCount(), before) << "another tree moved";
    chain.links[0]->transform().SetLocalPosition({1, 1, 1});
    // The leaf's position is not read between the root's move and this check, so the count must
    // show the change without such a read.
    EXPECT_NE(leaf.changeCount(), before) << "an ancestor moved";
}
