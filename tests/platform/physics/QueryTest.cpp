#include <gtest/gtest.h>

#include <memory>

#include "PhysicsScene.h"
#include "platform/core/Layers.h"

using namespace platform;
using test::PhysicsScene;

namespace {

std::shared_ptr<TriangleMesh> Quad(float aHalf) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-aHalf, 0, -aHalf}, {-aHalf, 0, aHalf}, {aHalf, 0, aHalf}, {aHalf, 0, -aHalf}};
    mesh->indices = {0, 1, 2, 0, 2, 3};  // facing up
    return mesh;
}

}  // namespace

TEST(Query, LayerMasksFilterRaysAndLayerTwoIsAlwaysIgnored) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& enemy = scene.StaticBox("Enemy", {0, 1, 0}, {1, 2, 1});
    enemy.SetLayer(Layer::Enemies);
    SceneObject& volume = scene.StaticBox("Volume", {0, 4, 0}, {2, 2, 2});
    volume.SetLayer(Layer::IgnoreRaycast);

    struct Case {
        std::uint32_t mask;
        const char* expected;
        float height;
    };
    for (const Case& c :
         {Case{PhysicsWorld::kAllLayers, "Enemy", 2.0f}, Case{1u << Layer::Enemies, "Enemy", 2.0f},
          Case{1u << Layer::Default, "Ground", 0.0f},
          Case{1u << Layer::IgnoreRaycast | 1u << Layer::Default, "Ground", 0.0f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100.0f, c.mask)) << c.mask;
        EXPECT_EQ(hit.sceneObject->name(), c.expected) << c.mask;
        EXPECT_NEAR(hit.point.y, c.height, 1e-3f);
        EXPECT_NEAR(hit.distance, 10.0f - c.height, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5.0f)) << "the maximum distance ends the ray";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, 100.0f)) << "a ray with no direction hits nothing";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << Layer::Vehicles));
}

TEST(Query, ARayNeverReportsTheColliderItStartsIn) {
    PhysicsScene scene;
    scene.Ground();
    scene.StaticBox("Box", {0, 1, 0}, {2, 2, 2});
    SceneObject& ball = SceneObject::Create("Ball", {0, 1, 5});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    SceneObject& pill = SceneObject::Create("Pill", {0, 1, 10});
    pill.AddComponent<CapsuleCollider>();

    struct Case {
        Vector3 origin;
        Vector3 direction;
        const char* expected;
    };
    for (const Case& c : {Case{{0, 1, 0}, {0, -1, 0}, "Ground"},    // inside the box, downwards
                          Case{{0, 1, 0}, {0, 0, 1}, "Ball"},       // out of the box, on to the ball
                          Case{{0, 1, 5}, {0, 0, 1}, "Pill"},       // inside the ball
                          Case{{0, 1.5f, 10}, {0, 0, -1}, "Ball"},  // inside the capsule's cap region
                          Case{{0, 1, -5}, {0, 0, 1}, "Box"}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit)) << c.expected;
        EXPECT_EQ(hit.sceneObject->name(), c.expected);
    }
    // From inside, the box does not appear among all hits either.
    const auto hits = Physics::RaycastAll({0, 1, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].sceneObject->name(), "Ball");
    EXPECT_EQ(hits[1].sceneObject->name(), "Pill");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST(Query, RaysReportTriggersAndStaticGeometryNamesItsPiece) {
    PhysicsScene scene;
    SceneObject& street = SceneObject::Create("Street");
    street.AddComponent<MeshCollider>().SetMesh(Quad(50));
    SceneObject& roof = SceneObject::Create("Roof", {100, 10, 0});
    roof.AddComponent<MeshCollider>().SetMesh(Quad(10));
    SceneObject& zone = scene.StaticBox("Zone", {0, 5, 0}, {4, 4, 4});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    EXPECT_EQ(scene.physics.BuildStaticGeometry(), 1) << "both pieces share a layer and material";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &zone) << "queries report triggers";
    ASSERT_TRUE(Physics::Raycast({100, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &roof);
    EXPECT_NEAR(hit.point.y, 10.0f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast({20, 20, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &street);
    EXPECT_FALSE(Physics::Raycast({20, -5, 20}, {0, 1, 0}, 100.0f)) << "back faces are not hit";

    // A merged piece that is turned off leaves its batch.
    roof.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({100, 20, 0}, {0, -1, 0}, 100.0f));
    ASSERT_TRUE(Physics::Raycast({20, 20, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &street);
}

TEST(Query, SphereCastsSweepAndOverlapsTestRealShapes) {
    PhysicsScene scene;
    SceneObject& post = scene.StaticBox("Post", {0.6f, 0, 10}, {0.2f, 4, 0.2f});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f)) << "the thin post is beside the ray";
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.6f, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.sceneObject, &post);
    EXPECT_GT(hit.distance, 9.0f);
    EXPECT_LT(hit.distance, 10.0f);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.6f, {0, 0, 1}, hit, 100.0f, 1u << Layer::Enemies));
    // A sphere that starts overlapping the post does not report it.
    EXPECT_FALSE(Physics::SphereCast({0.3f, 0, 10}, 0.6f, {0, 0, 1}, hit, 100.0f));

    // A box turned 45 degrees: its bounding box reaches (1.41, 0, 1.41), its shape does not.
    SceneObject& turned = scene.StaticBox("Turned", {20, 0, 0}, {2, 2, 2});
    turned.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    SceneObject& ball = SceneObject::Create("Ball", {30, 0, 0});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    ball.SetLayer(Layer::Enemies);
    EXPECT_TRUE(Physics::OverlapSphere({21.2f, 0, 1.2f}, 0.3f).empty());
    const auto touching = Physics::OverlapSphere({21.2f, 0, 0}, 0.3f);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(&touching[0]->sceneObject(), &turned);
    EXPECT_EQ(Physics::OverlapSphere({25, 0, 0}, 5.5f).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({25, 0, 0}, 5.5f, 1u << Layer::Enemies).size(), 1u);
}

TEST(Query, ACastersOwnTreeCanBeLeftOut) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& shooter = SceneObject::Create("Shooter", {0, 1, 0});
    shooter.AddComponent<CapsuleCollider>();
    SceneObject& arm = scene.StaticBox("Arm", {0, 1.5f, 0.6f}, {0.2f, 0.2f, 0.6f});
    arm.SetParent(&shooter);
    scene.StaticBox("Target", {0, 1.5f, 10}, {1, 1, 1});
    RaycastHit hit;
    // Aiming from the shooter's shoulder: its arm is in the way unless its own tree is left out.
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 0.1f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.sceneObject, &arm);
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 0.1f}, {0, 0, 1}, hit, 100.0f, Physics::kAllLayers, &shooter));
    EXPECT_EQ(hit.sceneObject->name(), "Target");
    // A prop looking for what is below it, from just above its own pivot.
    const auto below =
        Physics::RaycastAll({0, 1.2f, 0.6f}, {0, -1, 0}, 100.0f, Physics::kAllLayers, &shooter);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].sceneObject->name(), "Ground");
    EXPECT_TRUE(
        Physics::SphereCast({0, 1.5f, -3}, 0.1f, {0, 0, 1}, hit, 100.0f, Physics::kAllLayers, &shooter));
    EXPECT_EQ(hit.sceneObject->name(), "Target");
}

TEST(Query, ATwoSidedMeshIsHitFromBehindMergedOrAlone) {
    for (const bool merged : {false, true}) {
        PhysicsScene scene;
        SceneObject& sign = SceneObject::Create("Sign");
        sign.AddComponent<MeshCollider>().SetMesh(Quad(10));
        SceneObject& fence = SceneObject::Create("Fence", {100, 0, 0});
        fence.AddComponent<MeshCollider>().SetMesh(Quad(10));
        fence.GetComponent<MeshCollider>()->SetTwoSided(true);
        if (merged) scene.physics.BuildStaticGeometry();
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, 100.0f)) << merged << ": one-sided";
        ASSERT_TRUE(Physics::Raycast({100, -5, 0}, {0, 1, 0}, hit)) << merged << ": two-sided";
        EXPECT_EQ(hit.sceneObject, &fence);
        EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f) << "the face met faces the ray";
        ASSERT_TRUE(Physics::Raycast({100, 5, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(Physics::RaycastAll({100, -5, 0}, {0, 1, 0}, 100.0f).size(), 1u) << "one hit per collider";
    }
}
