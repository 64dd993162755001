// The world's fingerprint: placements rounded to 1/10000, objects being destroyed and the tools'
// trees (tagged "Diagnostics") left out, q and -q the same rotation.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/core/WorldHash.h"

using platform::HashTransforms;
using platform::SceneObject;

TEST(WorldHash, SeesPlacementsToATenthOfAMillimetreAndNotTheToolsOrTheDying) {
    platform::World world;
    SceneObject& hero = SceneObject::Create("Hero");
    hero.transform().SetPosition({1.0f, 2.0f, 3.0f});
    const std::uint64_t start = HashTransforms(world);
    EXPECT_EQ(platform::HashText(start).size(), 16u);

    // In steps of 1/10000, 1.00001 is 10000.1 and rounds to 10000, the same as 1.0. The 1.001
    // below gives 10010 and so changes the hash.
    hero.transform().SetPosition({1.00001f, 2.0f, 3.0f});
    EXPECT_EQ(HashTransforms(world), start) << "below the rounding";
    hero.transform().SetPosition({1.001f, 2.0f, 3.0f});
    EXPECT_NE(HashTransforms(world), start);
    // Back to the first placement, so that the rotation is the only difference from start in the
    // next check.
    hero.transform().SetPosition({1.0f, 2.0f, 3.0f});

    hero.transform().SetRotation({0.0f, 0.6f, 0.0f, 0.8f});
    const std::uint64_t turned = HashTransforms(world);
    EXPECT_NE(turned, start);
    // Negating all four components of a quaternion gives the same rotation.
    hero.transform().SetRotation({0.0f, -0.6f, 0.0f, -0.8f});
    EXPECT_EQ(HashTransforms(world), turned) << "the same turn";

    SceneObject& overlay = SceneObject::Create("StatsOverlay");
    overlay.SetTag(platform::kDiagnosticsTag);
    // The tag is set on the parent alone; the untagged child has to be left out through it.
    SceneObject::Create("Figures").SetParent(&overlay);
    EXPECT_EQ(HashTransforms(world), turned) << "the tools' objects are not the run's";

    SceneObject::Create("Shot");
    const std::uint64_t withShot = HashTransforms(world);
    EXPECT_NE(withShot, turned);
    // No frame runs between this call and the next hash, so the object must drop out as soon as
    // Destroy is called.
    platform::Destroy(SceneObject::Find("Shot"));
    EXPECT_EQ(HashTransforms(world), turned) << "an object on its way out no longer counts";
}
