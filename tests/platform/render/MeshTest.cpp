/*
 * Tests meshes from generated shapes to drawable objects: sizes and winding of the primitives,
 * bounds that follow the vertices, renderer bounds that follow the transforms, and the text
 * format. Checks on geometry go through ExpectNear with a tolerance, while the file round trip
 * compares exactly. InwardFaces serves the closed primitives, and flat ones get a direct check of
 * their normal. The renderer tests run no frames, so the values they read must be right as soon as
 * a setter returns.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshBounds.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 aActual, Vector3 aExpected, float aTolerance = 1e-4f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

// Every triangle must be clockwise seen from outside: its face normal points away from the centre.
int InwardFaces(const Mesh& aMesh) {
    // The test compares each face normal with the direction from the centre of the bounds to the
    // face. That works for bodies that bulge outwards around their centre; a hollow shape could
    // have correct faces that count as inward.
    int inward = 0;
    const auto& v = aMesh.vertices();
    const auto& t = aMesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // A triangle with two corners at the same place has a cross product near zero, so its
        // direction means nothing.
        if (face.SqrMagnitude() < 1e-12f) continue;  // the poles of round bodies
        const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        if (Vector3::Dot(face, centre - aMesh.bounds().center) < 0.0f) ++inward;
    }
    return inward;
}

TEST(MeshPrimitives, SizesFacesAndAttributes) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {{PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                          {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
                          {PrimitiveType::Cone, {1, 1, 1}},    {PrimitiveType::Wedge, {1, 1, 1}},
                          {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
    for (const Case& c : cases) {
        const auto mesh = MeshPrimitives::Create(c.type, Color(1, 0, 0));
        // Adds the mesh name to any failure below, since all the shapes share the same checks.
        SCOPED_TRACE(mesh->name());
        ExpectNear(mesh->bounds().center, Vector3(), 1e-3f);
        ExpectNear(mesh->bounds().size(), c.size, 1e-3f);
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
        EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
        // This one asserts because front() on an empty colour list would be undefined.
        ASSERT_EQ(mesh->colors().size(), mesh->vertices().size());
        EXPECT_EQ(mesh->colors().front(), Color(1, 0, 0));
        EXPECT_GT(mesh->triangleCount(), 0);
        // In a flat mesh, the line from the centre to a face lies in the plane, so the dot product
        // is 0 and InwardFaces would pass with either winding.
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
            EXPECT_EQ(InwardFaces(*mesh), 0);
        }
    }
    // The plane faces up and the quad faces -z: clockwise seen from there.
    for (const auto& [mesh, normal] : {std::pair{MeshPrimitives::Plane(), Vector3(0, 1, 0)},
                                       std::pair{MeshPrimitives::Quad(), Vector3(0, 0, -1)}}) {
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        EXPECT_GT(Vector3::Dot(Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]), normal), 0.0f)
            << mesh->name();
    }
}

TEST(Mesh, BoundsFollowTheVerticesAndBadTrianglesAreRefused) {
    Mesh mesh("Skid");
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 4}});
    ExpectNear(mesh.bounds().min(), {0, 0, 0});
    ExpectNear(mesh.bounds().max(), {2, 0, 4});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    const auto version = mesh.version();
    // Only the vertices are replaced. The bounds must follow without another call: x runs from -1
    // to 1 and y from 0 to 3, giving 2 by 3 by 0.
    mesh.SetVertices({{-1, 0, 0}, {1, 0, 0}, {0, 3, 0}});
    EXPECT_GT(mesh.version(), version);
    ExpectNear(mesh.bounds().size(), {2, 3, 0});

    LogCapture log;
    // Two indices do not make a whole triangle.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    // With three vertices the valid indices are 0 to 2.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Mesh] Skid: index 3 is past the 3 vertices."));
    // A refused list leaves the earlier one in place.
    EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(MeshRenderer, WorldBoundsAreCurrentRightAfterCreationAndMoves) {
    World world;
    SceneObject& parent = SceneObject::Create("Block", {10, 0, 0});
    SceneObject& house = SceneObject::Create("House");
    // With false the house keeps its local position of zero, so it lands on the parent at x = 10
    // instead of staying at the world origin.
    house.SetParent(&parent, false);
    house.transform().SetLocalScale({2, 4, 2});
    house.AddComponent<MeshFilter>(MeshPrimitives::Box());
    auto& renderer = house.AddComponent<MeshRenderer>();
    ExpectNear(renderer.bounds().center, {10, 0, 0});
    ExpectNear(renderer.bounds().size(), {2, 4, 2});

    parent.transform().SetPosition({0, 5, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    // The quarter turn about y swaps the x and z extents: a local 1 by 4 by 6 becomes 6 by 4 by 1
    // in the world.
    house.transform().SetLocalScale({1, 4, 6});
    ExpectNear(renderer.bounds().center, {0, 5, 0});
    ExpectNear(renderer.bounds().size(), {6, 4, 1});
    // A 45-degree turn widens the axis-aligned box.
    parent.transform().SetEulerAngles({0, 45, 0});
    house.transform().SetLocalScale({2, 2, 2});
    // A square of side 2 turned by 45 degrees spans 2 * cos 45 + 2 * sin 45, about 2.83.
    EXPECT_NEAR(renderer.bounds().size().x, 2.0f * std::sqrt(2.0f), 1e-4f);

    ASSERT_TRUE(LocalMeshBounds(house).has_value());
    // The local bounds are those of the mesh itself, so the scale of 2 does not show.
    ExpectNear(LocalMeshBounds(house)->size(), {1, 1, 1});
    // The parent has no mesh of its own, and that of its child does not count.
    EXPECT_FALSE(LocalMeshBounds(parent).has_value());
    ASSERT_TRUE(WorldRendererBounds(house).has_value());
    EXPECT_FALSE(WorldRendererBounds(parent).has_value());
}

TEST(MeshRenderer, OnlyLiveRenderersAreListedForDrawing) {
    World world;
    SceneObject& object = SceneObject::Create("Prop");
    object.AddComponent<MeshFilter>(MeshPrimitives::Box());
    auto& renderer = object.AddComponent<MeshRenderer>();
    // The size check also catches a renderer listed twice or one left over from elsewhere.
    const auto listed = [&] { return Renderer::Live().Contains(renderer) && Renderer::Live().size() == 1; };
    EXPECT_TRUE(listed());
    renderer.SetEnabled(false);
    EXPECT_FALSE(listed());
    renderer.SetEnabled(true);
    // The renderer is enabled again first, so only the inactive object can keep it off the list.
    object.SetActive(false);
    EXPECT_FALSE(listed());
    object.SetActive(true);
    EXPECT_TRUE(listed());
    DestroyImmediate(object);
    // The renderer reference is dangling by now, so only the list is examined.
    EXPECT_TRUE(Renderer::Live().empty());
}

TEST(MeshFile, ReadsWhatItWritesAndNamesTheLineOfAFault) {
    // Half sizes of 0.5, 1 and 1.5 and these colours are exact in binary, which suits the exact
    // comparisons below.
    const auto box = MeshPrimitives::Box({1, 2, 3}, Color(0.5f, 0.25f, 1.0f));
    const MeshFileResult again = MeshFile::Parse(MeshFile::Write(*box), "box.mesh");
    ASSERT_TRUE(again.mesh) << again.error;
    EXPECT_EQ(again.mesh->vertices(), box->vertices());
    EXPECT_EQ(again.mesh->triangles(), box->triangles());
    EXPECT_EQ(again.mesh->colors(), box->colors());
    EXPECT_EQ(again.mesh->bounds(), box->bounds());

    // Positions only: normals are computed (this triangle faces -z).
    const MeshFileResult plain =
        MeshFile::Parse("mesh 1\n# a triangle\nv 0 0 0\nv 0 1 0\nv 1 0 0\nf 0 1 2\n", "t.mesh");
    ASSERT_TRUE(plain.mesh) << plain.error;
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1).
    ExpectNear(plain.mesh->normals()[0], {0, 0, -1});
    EXPECT_EQ(plain.mesh->colors()[0], Color::White());

    const std::pair<const char*, const char*> faults[] = {
        {"", "t.mesh:1: empty mesh file"},
        {"v 0 0 0\n", "t.mesh:1: expected \"mesh 1\" as the first record"},
        {"mesh 2\n", "t.mesh:1: unknown mesh format version 2"},
        {"mesh 1\nv 0 0\n", "t.mesh:2: a vertex has 3, 6, 8, 11 or 12 numbers, not 2"},
        {"mesh 1\nv 0 x 0\n", "t.mesh:2: not a number: x"},
        {"mesh 1\nv 0 0 nan\n", "t.mesh:2: not a number: nan"},
        {"mesh 1\nv 0 0 0\nv 1 0 0\nv 0 1 0\n\nf 0 1 3\n",
         "t.mesh:6: vertex 3 is not defined above (3 vertices)"},
        {"mesh 1\nv 0 0 0\nf 0 -1 0\n", "t.mesh:3: not a vertex number: -1"},
        {"mesh 1\nvt 0 0\n", "t.mesh:2: unknown record \"vt\""},
    };
    for (const auto& [text, error] : faults) {
        const MeshFileResult result = MeshFile::Parse(text, "t.mesh");
        EXPECT_FALSE(result.mesh) << text;
        EXPECT_EQ(result.error, error);
    }
}

}  // namespace
