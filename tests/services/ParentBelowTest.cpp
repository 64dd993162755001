// GetParentBelow over the physics module's ray casts.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ObjectTree.h"
#include "services/GenericFunctionsScript.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// The physics world takes a reference to the world, so it must stay declared after it.
struct ParentBelow : ::testing::Test {
    platform::World world;
    platform::PhysicsWorld physics{world};

    // The box is placed in world space first and then parented with true, which keeps that
    // placement. PropPart thus stays at y = 10.2 instead of being offset by its parent's 10.5.
    SceneObject& Box(const char* aName, Vector3 aCenter, Vector3 aSize, SceneObject* aParent = nullptr) {
        SceneObject& box = SceneObject::Create(aName, aCenter);
        if (aParent) box.SetParent(aParent, true);
        box.AddComponent<platform::BoxCollider>().SetSize(aSize);
        return box;
    }
};

TEST_F(ParentBelow, GetParentBelowFindsWhatIsUnderneathButNeverTheObjectItself) {
    // Centre 5 and height 10 put the roof at y = 10. The prop fills 10 to 11 and its part 10.1 to
    // 10.3.
    SceneObject& building = Box("Building", {0, 5, 0}, {10, 10, 10});
    SceneObject& prop =
        Box("Prop", {0, 10.5f, 0}, {1, 1, 1});  // standing on the roof, its pivot inside itself
    SceneObject& part = Box("PropPart", {0, 10.2f, 0}, {0.5f, 0.2f, 0.5f}, &prop);
    // No frame runs in this test, so the placements are handed to the physics world by hand before
    // the first ray.
    physics.SyncTransforms();

    // From just above its base the ray first meets the prop's own part, then the building.
    const Vector3 base{0, 10.0f, 0};
    // Naming the prop rules out its children as well, so PropPart is passed over and the building
    // is returned.
    EXPECT_EQ(GenericFunctionsScript::GetParentBelow(base, &prop), &building.transform());
    // With nothing excluded the part counts, while the prop, whose box encloses the starting
    // point, is not returned.
    EXPECT_EQ(GenericFunctionsScript::GetParentBelow({0, 10.3f, 0}), &part.transform());
    EXPECT_EQ(GenericFunctionsScript::GetParentBelow({50, 10, 0}), nullptr);
    EXPECT_EQ(GenericFunctionsScript::GetParentBelow({0, 200, 0}), nullptr);  // beyond 100 units
}

TEST_F(ParentBelow, CopiesOfBodiesKeepTheirShapesAndSettings) {
    platform::RegisterPhysicsKinds();
    SceneObject& crate = Box("Crate", {0, 1, 0}, {2, 1, 3});
    crate.GetComponent<platform::BoxCollider>()->SetTrigger(true);
    auto& body = crate.AddComponent<platform::Rigidbody>();
    body.SetMass(40.0f);
    body.SetKinematic(true);
    SceneObject& copy = platform::Clone(crate);
    const auto* box = copy.GetComponent<platform::BoxCollider>();
    ASSERT_TRUE(box);
    // Three different edge lengths, so a copy that mixed up the axes would fail here.
    EXPECT_EQ(box->size(), Vector3(2, 1, 3));
    EXPECT_TRUE(box->isTrigger());
    const auto* copiedBody = copy.GetComponent<platform::Rigidbody>();
    ASSERT_TRUE(copiedBody);
    EXPECT_FLOAT_EQ(copiedBody->mass(), 40.0f);
    EXPECT_TRUE(copiedBody->isKinematic());
}

}  // namespace
