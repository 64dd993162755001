/*
 * Checks ray, sphere-cast and overlap queries by building a small scene and asking what a query
 * meets. The scenes lie along an axis or in separate columns, so that the expected object and
 * distance follow from simple arithmetic. Some tests query a collider straight after it was
 * created, turned or switched off, with no simulation step between, so queries must see such
 * changes at once. The last test replaces hand-picked cases with a seeded table of rays and
 * compares each answer with an independent calculation over the same shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"

using namespace platform;
using test::PhysicsScene;

namespace {

// A flat square around the local origin, with sides of 2 * aHalf: Quad(50) covers -50 to 50 in x
// and z. The index order decides the facing. For the first triangle (v1 - v0) x (v2 - v0) is (0,
// 0, 2h) x (2h, 0, 2h) = (0, 4h², 0), which points up. Reversing it would turn around every
// one-sided hit expected below.
std::shared_ptr<TriangleMesh> Quad(float aHalf) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-aHalf, 0, -aHalf}, {-aHalf, 0, aHalf}, {aHalf, 0, aHalf}, {aHalf, 0, -aHalf}};
    mesh->indices = {0, 1, 2, 0, 2, 3};  // facing up
    return mesh;
}

}  // namespace

// The three objects share one column: the volume fills y 3 to 5, the enemy 0 to 2, and the
// ground's top is at 0. A downward ray meets the volume first, so if it were ever reported the
// height would come out as 5.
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
    // The last case names the volume's layer in its mask and still expects the ground: asking for
    // that layer does not bring it back. For the enemy the hit lies at y = 2, so the distance from
    // y = 10 is 8.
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
    // The enemy's top is 8 m below the start, beyond the 5 m allowed.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5.0f)) << "the maximum distance ends the ray";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, 100.0f)) << "a ray with no direction hits nothing";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << Layer::Vehicles));
}

// The box reaches z = 1, the ball spans z 4 to 6 and the pill stands at z = 10, so a ray along z
// at height 1 passes through them in that order. A start inside one of them must skip that
// collider but still report the next. The fifth case starts outside and shows that the box itself
// can be hit.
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
    // Two hits, not three: the box around the start is left out, and the ground runs parallel to
    // the ray 1 m below. The order is checked too, nearest first.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].sceneObject->name(), "Ball");
    EXPECT_EQ(hits[1].sceneObject->name(), "Pill");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

// Street and roof are merged into one batch, yet a hit has to name the piece it fell on. The
// pieces lie apart (the roof covers x from 90 to 110, the street ends at 50), so each ray can only
// concern one of them.
TEST(Query, RaysReportTriggersAndStaticGeometryNamesItsPiece) {
    PhysicsScene scene;
    SceneObject& street = SceneObject::Create("Street");
    street.AddComponent<MeshCollider>().SetMesh(Quad(50));
    SceneObject& roof = SceneObject::Create("Roof", {100, 10, 0});
    roof.AddComponent<MeshCollider>().SetMesh(Quad(10));
    SceneObject& zone = scene.StaticBox("Zone", {0, 5, 0}, {4, 4, 4});
    // The trigger fills y 3 to 7 above the street's centre, so the ray at the origin meets it
    // first. The later street rays go down at (20, 20) to pass beside it.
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
    // Both halves matter: the roof must be gone from the merged geometry, and the street in the
    // same batch must still be found under its own name.
    EXPECT_FALSE(Physics::Raycast({100, 20, 0}, {0, -1, 0}, 100.0f));
    ASSERT_TRUE(Physics::Raycast({20, 20, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &street);
}

TEST(Query, SphereCastsSweepAndOverlapsTestRealShapes) {
    PhysicsScene scene;
    // The post spans x 0.5 to 0.7 and z 9.9 to 10.1. The plain ray at x = 0 passes 0.5 m beside
    // it, while a sphere of radius 0.6 touches its near edge once the centre is at z = 9.9 -
    // sqrt(0.36 - 0.25), about 9.57. That is why the distance is expected between 9 and 10.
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
    // The rotation is written after the collider exists and no step runs before the queries, so
    // they have to pick up the new placement themselves.
    turned.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    SceneObject& ball = SceneObject::Create("Ball", {30, 0, 0});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    ball.SetLayer(Layer::Enemies);
    // Relative to the box the centre is (1.2, 1.2), within the bounding box. The turned outline is
    // |x| + |z| = 1.41, so the gap is (2.4 - 1.41) / 1.41, about 0.7 m and more than the radius of
    // 0.3. A test of bounds alone would wrongly report a touch.
    EXPECT_TRUE(Physics::OverlapSphere({21.2f, 0, 1.2f}, 0.3f).empty());
    // On the axis the corner reaches 1.41, so a centre at 1.2 lies inside the shape.
    const auto touching = Physics::OverlapSphere({21.2f, 0, 0}, 0.3f);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(&touching[0]->sceneObject(), &turned);
    // The sphere covers x 19.5 to 30.5: the turned box's corner at 21.41 and the ball's near side
    // at 29 are both within it. The mask then leaves only the ball.
    EXPECT_EQ(Physics::OverlapSphere({25, 0, 0}, 5.5f).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({25, 0, 0}, 5.5f, 1u << Layer::Enemies).size(), 1u);
}

TEST(Query, ACastersOwnTreeCanBeLeftOut) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& shooter = SceneObject::Create("Shooter", {0, 1, 0});
    shooter.AddComponent<CapsuleCollider>();
    SceneObject& arm = scene.StaticBox("Arm", {0, 1.5f, 0.6f}, {0.2f, 0.2f, 0.6f});
    // Called with the parent alone, SetParent keeps the arm where it stands in the world. The rays
    // at height 1.5 rely on that; taken as a local offset the arm would sit at 2.5.
    arm.SetParent(&shooter);
    scene.StaticBox("Target", {0, 1.5f, 10}, {1, 1, 1});
    RaycastHit hit;
    // Aiming from the shooter's shoulder: its arm is in the way unless its own tree is left out.
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 0.1f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.sceneObject, &arm);
    // Passing the root is enough to leave out the arm, which is a child with a collider of its
    // own.
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 0.1f}, {0, 0, 1}, hit, 100.0f, Physics::kAllLayers, &shooter));
    EXPECT_EQ(hit.sceneObject->name(), "Target");
    // A prop looking for what is below it, from just above its own pivot.
    const auto below =
        Physics::RaycastAll({0, 1.2f, 0.6f}, {0, -1, 0}, 100.0f, Physics::kAllLayers, &shooter);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].sceneObject->name(), "Ground");
    // The sweep starts 3 m behind the shooter and passes through both its capsule and its arm, so
    // it reaches the target only if the whole tree is skipped.
    EXPECT_TRUE(
        Physics::SphereCast({0, 1.5f, -3}, 0.1f, {0, 0, 1}, hit, 100.0f, Physics::kAllLayers, &shooter));
    EXPECT_EQ(hit.sceneObject->name(), "Target");
}

TEST(Query, ATwoSidedMeshIsHitFromBehindMergedOrAlone) {
    // The same expectations run over separate colliders and over merged ones, since merging must
    // not change which sides can be hit.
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
        // Although the quad is wound to face up, a ray from below gets a normal pointing down,
        // against the ray.
        EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f) << "the face met faces the ray";
        ASSERT_TRUE(Physics::Raycast({100, 5, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        // The ray goes through the quad's centre, which lies on the diagonal shared by its two
        // triangles. Meeting both must still give a single hit.
        EXPECT_EQ(Physics::RaycastAll({100, -5, 0}, {0, 1, 0}, 100.0f).size(), 1u) << "one hit per collider";
    }
}

// The nearest hit of a ray, for a table of rays through boxes and balls on several layers, a
// merged street mesh and a rig the rays may leave out, against a plain recomputation of the same
// geometry (slabs, spheres, the street's plane).
TEST(Query, NearestHitsMatchAPlainRecomputation) {
    PhysicsScene scene;
    // A fixed seed makes each run use the same table. All values come from this one stream, so
    // adding, removing or reordering a draw changes everything after it, including the hit and
    // miss counts checked at the end.
    RandomStream random(11);
    struct Solid {
        const SceneObject* object;
        Vector3 center;
        Vector3 half;  // a box's half size, or
        // Also tells the two kinds apart: the recomputation treats any radius above 0 as a ball.
        float radius;  // a ball's radius (0 for a box)
        bool inRig;
    };
    std::vector<Solid> solids;
    SceneObject::Create("Street").AddComponent<MeshCollider>().SetMesh(Quad(40.0f));
    SceneObject& rig = SceneObject::Create("Rig", {0, 0, 0});
    const int layers[] = {Layer::Default, Layer::Enemies, Layer::Buildings, Layer::Vehicles};
    // 49 cells. Neighbouring centres are at least 10 - 2 - 2 = 6 m apart along the grid and no
    // solid reaches further than 2.5 m from its centre along an axis, which leaves 1 m between
    // them.
    for (int x = -3; x <= 3; ++x) {
        for (int z = -3; z <= 3; ++z) {
            // One solid in each 10 m cell, never touching the next.
            const Vector3 center{x * 10.0f + random.Range(-2.0f, 2.0f), random.Range(0.5f, 6.0f),
                                 z * 10.0f + random.Range(-2.0f, 2.0f)};
            const bool ball = random.Value() < 0.4f;
            const bool inRig = random.Value() < 0.2f;
            SceneObject& object = SceneObject::Create(ball ? "Ball" : "Box", center);
            // The rig stands unrotated at the origin, so the object's world position stays equal
            // to `center`, which the recomputation uses.
            if (inRig) object.transform().SetParent(&rig.transform());
            object.SetLayer(layers[random.Range(0, 3)]);
            Solid solid{&object, center, {}, 0.0f, inRig};
            if (ball) {
                solid.radius = random.Range(0.3f, 2.5f);
                object.AddComponent<SphereCollider>().SetRadius(solid.radius);
            } else {
                // The collider takes full sizes while the slab test wants half sizes, hence the
                // doubling on the next line.
                solid.half = {random.Range(0.2f, 2.5f), random.Range(0.2f, 2.5f), random.Range(0.2f, 2.5f)};
                object.AddComponent<BoxCollider>().SetSize(solid.half * 2.0f);
            }
            solids.push_back(solid);
        }
    }
    scene.physics.BuildStaticGeometry();

    // The plain recomputation: the nearest entry into a solid the ray starts outside of.
    const auto enter = [](const Solid& aSolid, Vector3 aFrom, Vector3 aDirection, float& aDistance) {
        const Vector3 p = aFrom - aSolid.center;
        if (aSolid.radius > 0.0f) {
            // Solves |p + t * d|² = r² for a direction of length one: t² + 2bt + c = 0, whose
            // nearer root is -b - sqrt(b² - c). With p = (0, 0, -5), d = (0, 0, 1) and r = 1, b =
            // -5 and c = 24, so the distance is 5 - 1 = 4. c <= 0 means the start is inside or on
            // the ball, b >= 0 that the ray does not approach it, and a negative root term that it
            // passes by.
            const float b = Vector3::Dot(p, aDirection);
            const float c = Vector3::Dot(p, p) - aSolid.radius * aSolid.radius;
            if (c <= 0.0f || b >= 0.0f || b * b - c < 0.0f) return false;
            aDistance = -b - std::sqrt(b * b - c);
            return true;
        }
        // The ray is inside the box where its stretches within the three slabs overlap, so the
        // latest entry and the earliest exit are kept. Starting `nearest` at 0 makes a start
        // inside the box, or a box behind the ray, end with 0 and be turned down below.
        float nearest = 0.0f, farthest = 1e9f;
        for (int axis = 0; axis < 3; ++axis) {
            const float o = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
            const float d = axis == 0 ? aDirection.x : axis == 1 ? aDirection.y : aDirection.z;
            const float h = axis == 0 ? aSolid.half.x : axis == 1 ? aSolid.half.y : aSolid.half.z;
            // Parallel to this pair of faces: the ray is either outside them for good or not
            // limited by them. Handling it here also avoids dividing by almost zero.
            if (std::fabs(d) < 1e-9f) {
                if (std::fabs(o) > h) return false;
                continue;
            }
            // With h = 1, o = 5 and d = -1 the two values are 6 and 4: a ray going down the axis
            // meets the far face's formula first, so they are swapped to keep entry before exit.
            float t0 = (-h - o) / d, t1 = (h - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            nearest = std::max(nearest, t0);
            farthest = std::min(farthest, t1);
        }
        if (nearest <= 0.0f || nearest > farthest) return false;  // inside, or past it
        aDistance = nearest;
        return true;
    };
    int hits = 0, missed = 0;
    for (int i = 0; i < 400; ++i) {
        // Starts are always above the street's plane, which lets the street check below look at
        // downward rays only.
        const Vector3 from{random.Range(-35.0f, 35.0f), random.Range(0.2f, 12.0f),
                           random.Range(-35.0f, 35.0f)};
        const Vector3 direction = random.OnUnitSphere();
        const float reach = random.Range(5.0f, 60.0f);
        // The added bit keeps layer 0 in the narrow masks, so the street can still be hit by those
        // rays.
        const std::uint32_t mask =
            random.Value() < 0.5f ? PhysicsWorld::kAllLayers : (1u << layers[random.Range(0, 3)]) | 1u;
        const SceneObject* ignore = random.Value() < 0.3f ? &rig : nullptr;
        const SceneObject* expected = nullptr;
        // Starting from the reach means that anything at or beyond it never becomes the expected
        // hit.
        float expectedDistance = reach;
        for (const Solid& solid : solids) {
            float distance = 0.0f;
            if (!(mask & (1u << solid.object->layer())) || (ignore && solid.inRig)) continue;
            if (enter(solid, from, direction, distance) && distance < expectedDistance) {
                expectedDistance = distance;
                expected = solid.object;
            }
        }
        // The street faces up and stands for layer 0 within 40 m of the centre.
        if (direction.y < 0.0f && (mask & 1u)) {
            // Solves from.y + t * direction.y = 0: from a height of 6 with direction.y = -0.5 the
            // plane is met after 12 m. The point must then lie within the quad's edges.
            const float distance = -from.y / direction.y;
            const Vector3 at = from + direction * distance;
            if (distance < expectedDistance && std::fabs(at.x) < 40.0f && std::fabs(at.z) < 40.0f) {
                expectedDistance = distance;
                expected = SceneObject::Find("Street");
            }
        }
        SCOPED_TRACE("ray " + std::to_string(i));
        RaycastHit hit;
        const bool found = Physics::Raycast(from, direction, hit, reach, mask, ignore);
        // Stops at the first disagreement, because the checks below read a hit that has to exist
        // and an expected object that must not be null.
        ASSERT_EQ(found, expected != nullptr) << (expected ? expected->name() : "nothing");
        if (!found) {
            ++missed;
            continue;
        }
        ++hits;
        EXPECT_EQ(hit.sceneObject, expected);
        EXPECT_NEAR(hit.distance, expectedDistance, 2e-3f);
        EXPECT_LT(Vector3::Distance(hit.point, from + direction * expectedDistance), 3e-3f);
        EXPECT_NEAR(hit.normal.Magnitude(), 1.0f, 1e-4f);
        EXPECT_LT(Vector3::Dot(hit.normal, direction), 0.0f);
    }
    // The table has both kinds of rays in numbers.
    EXPECT_GT(hits, 100);
    EXPECT_GT(missed, 40);
}
