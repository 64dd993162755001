/*
 * Builds the primitive meshes and hands out shared, stretched copies of them. Each shape function
 * fills a Builder, directly or through the ring, strip and cap helpers, and the Builder settles
 * the winding of each triangle from its normals before Build moves the arrays into a Mesh. Create
 * calls the shape functions with fixed dimensions, which have to agree with NaturalSize, because
 * Shared divides the wanted size by the natural one to get its scale. Shared also keeps the only
 * lasting state, a cache of weak pointers that does not keep a mesh alive by itself.
 */
#include "platform/render/MeshPrimitives.h"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace platform::MeshPrimitives {
namespace {

// Collects vertices and triangles; triangles are wound clockwise seen from the side their normals
// point to, whatever order the caller gives.
class Builder {
public:
    // Returns the index that Triangle expects. The normal is normalised here, so callers may pass
    // one of any length, as Cone does. Equal positions are not merged: a corner with several
    // normals needs one vertex for each.
    std::uint32_t Vertex(Vector3 aPosition, Vector3 aNormal, Vector2 aUv) {
        pPositions.push_back(aPosition);
        pNormals.push_back(aNormal.Normalized());
        pUv.push_back(aUv);
        return static_cast<std::uint32_t>(pPositions.size() - 1);
    }
    // Swaps two corners when the face's cross product points against the summed normals. For
    // Quad(1) the corners (-0.5, -0.5, 0), (0.5, -0.5, 0), (0.5, 0.5, 0) give the cross product
    // (0, 0, 1); the normals sum to (0, 0, -3), the dot product is -3, and the triangle is stored
    // as a, c, b. The vertices must already be added, and their normals must point outward, or the
    // face ends up turned inward.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 face = Vector3::Cross(pPositions[b] - pPositions[a], pPositions[c] - pPositions[a]);
        const Vector3 outward = pNormals[a] + pNormals[b] + pNormals[c];
        if (Vector3::Dot(face, outward) < 0.0f) std::swap(b, c);
        pTriangles.insert(pTriangles.end(), {a, b, c});
    }
    // A flat four-corner face (corners in order around it).
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 aNormal) {
        // Four new vertices with one normal keep the edges to neighbouring faces sharp. The face
        // is split along the diagonal from a to c.
        const std::uint32_t i0 = Vertex(a, aNormal, {0, 0});
        const std::uint32_t i1 = Vertex(b, aNormal, {1, 0});
        const std::uint32_t i2 = Vertex(c, aNormal, {1, 1});
        const std::uint32_t i3 = Vertex(d, aNormal, {0, 1});
        Triangle(i0, i1, i2);
        Triangle(i0, i2, i3);
    }
    void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 aNormal) {
        // The three Vertex calls may run in any order, so the numbering can differ between
        // compilers; each index still arrives in its own place.
        Triangle(Vertex(a, aNormal, {0, 0}), Vertex(b, aNormal, {1, 0}), Vertex(c, aNormal, {0.5f, 1}));
    }
    // Moves the collected arrays out, so a builder serves for one mesh. The positions go first
    // because the triangle indices are checked against them.
    std::shared_ptr<Mesh> Build(const char* aName, Color aColor) {
        auto mesh = std::make_shared<Mesh>(aName);
        // Taken before the move, after which pPositions can no longer tell the count.
        const std::size_t count = pPositions.size();
        mesh->SetVertices(std::move(pPositions));
        mesh->SetNormals(std::move(pNormals));
        mesh->SetUv(std::move(pUv));
        mesh->SetColors(std::vector<Color>(count, aColor));
        mesh->SetTriangles(std::move(pTriangles));
        return mesh;
    }

private:
    std::vector<Vector3> pPositions;
    std::vector<Vector3> pNormals;
    std::vector<Vector2> pUv;
    std::vector<std::uint32_t> pTriangles;
};

// A ring of aSegments + 1 vertices (the seam doubled for the texture) at height aY.
void Ring(Builder& aBuilder, std::vector<std::uint32_t>& aOut, float aRadius, float aY, int aSegments,
          float aNormalY, float aV) {
    aOut.clear();
    for (int i = 0; i <= aSegments; ++i) {
        // Runs from +z towards +x: with 4 segments the vertices lie at +z, +x, -z, -x and +z
        // again, with u at 0, 0.25, 0.5, 0.75 and 1.
        const float angle = 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(aSegments);
        const Vector3 side(std::sin(angle), 0.0f, std::cos(angle));
        const Vector3 normal = Vector3(side.x, aNormalY, side.z);
        aOut.push_back(aBuilder.Vertex(side * aRadius + Vector3(0, aY, 0), normal,
                                       {static_cast<float>(i) / static_cast<float>(aSegments), aV}));
    }
}

// Joins two rings with two triangles per segment. Both rings must have the same number of vertices
// and start at the same angle, since entries are paired by index. The winding is left to Triangle.
void Strip(Builder& aBuilder, const std::vector<std::uint32_t>& aLow,
           const std::vector<std::uint32_t>& aHigh) {
    for (std::size_t i = 0; i + 1 < aLow.size(); ++i) {
        aBuilder.Triangle(aLow[i], aHigh[i], aHigh[i + 1]);
        aBuilder.Triangle(aLow[i], aHigh[i + 1], aLow[i + 1]);
    }
}

// Closes an end with a fan round a centre vertex. The rim repeats the positions of the side's ring
// with a normal straight up or down (aFacing 1 or -1), so the edge is shaded sharp instead of
// rounded over.
void Cap(Builder& aBuilder, float aRadius, float aY, int aSegments, float aFacing) {
    const Vector3 normal(0, aFacing, 0);
    const std::uint32_t centre = aBuilder.Vertex({0, aY, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int i = 0; i <= aSegments; ++i) {
        const float angle = 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(aSegments);
        rim.push_back(aBuilder.Vertex({std::sin(angle) * aRadius, aY, std::cos(angle) * aRadius}, normal,
                                      {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)}));
    }
    for (int i = 0; i < aSegments; ++i)
        aBuilder.Triangle(centre, rim[static_cast<std::size_t>(i)], rim[static_cast<std::size_t>(i) + 1]);
}

// Rings of a sphere of radius aRadius from the south pole to the north pole, the lower half
// lowered by aHalfHeight and the upper half raised by it (a capsule; 0 gives a sphere). A capsule
// has its equator twice, joined by the straight side.
void RoundBody(Builder& aBuilder, float aRadius, float aHalfHeight, int aSegments, int aRings) {
    // Ring 0 is the south pole and ring aRings the north pole. There the radius shrinks to about
    // 0, so a pole is a full ring of vertices in nearly one place, each with its own u.
    const auto makeRing = [&](int aRing, float aLift) {
        const float polar = Math::Pi * static_cast<float>(aRing) / static_cast<float>(aRings);
        const float y = -std::cos(polar);
        const float radius = std::sin(polar);
        std::vector<std::uint32_t> ring;
        for (int i = 0; i <= aSegments; ++i) {
            const float angle = 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(aSegments);
            const Vector3 normal(std::sin(angle) * radius, y, std::cos(angle) * radius);
            ring.push_back(aBuilder.Vertex(normal * aRadius + Vector3(0, aLift, 0), normal,
                                           {static_cast<float>(i) / static_cast<float>(aSegments),
                                            static_cast<float>(aRing) / static_cast<float>(aRings)}));
        }
        return ring;
    };
    std::vector<std::uint32_t> previous;
    for (int r = 0; r <= aRings; ++r) {
        // Rings up to and including the equator belong to the lower half; those above it are
        // raised.
        std::vector<std::uint32_t> ring = makeRing(r, r * 2 <= aRings ? -aHalfHeight : aHalfHeight);
        if (r > 0) Strip(aBuilder, previous, ring);
        previous = std::move(ring);
        // Adds the second equator, and the strip between the two is the straight side. This needs
        // an even aRings, as otherwise no ring falls on the equator. With radius 0.5, half height
        // 0.5 and 24 rings, ring 12 is made at y = -0.5 and again at y = 0.5, and the poles lie at
        // -1 and 1.
        if (aHalfHeight > 0.0f && r * 2 == aRings) {
            std::vector<std::uint32_t> upper = makeRing(r, aHalfHeight);
            Strip(aBuilder, previous, upper);
            previous = std::move(upper);
        }
    }
}

}  // namespace

// Each face brings its own four corners, 24 vertices in all, so every face keeps a flat normal and
// the full texture square.
std::shared_ptr<Mesh> Box(Vector3 aSize, Color aColor) {
    Builder builder;
    const Vector3 h = aSize * 0.5f;
    builder.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 0, -1});
    builder.Quad({h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {0, 0, 1});
    builder.Quad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {-1, 0, 0});
    builder.Quad({h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {1, 0, 0});
    builder.Quad({-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 1, 0});
    builder.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {0, -1, 0});
    return builder.Build("Box", aColor);
}

std::shared_ptr<Mesh> Sphere(float aRadius, int aSegments, int aRings, Color aColor) {
    Builder builder;
    // Fewer than 3 segments enclose no volume, and 2 rings are the least that put an equator
    // between the poles.
    RoundBody(builder, aRadius, 0.0f, std::max(aSegments, 3), std::max(aRings, 2));
    return builder.Build("Sphere", aColor);
}

std::shared_ptr<Mesh> Capsule(float aRadius, float aHeight, int aSegments, Color aColor) {
    Builder builder;
    const int segments = std::max(aSegments, 3);
    // aHeight counts the round ends: 2 with a radius of 0.5 leaves a half height of 0.5. A height
    // below twice the radius is clamped and gives a sphere. The ring count is rounded down to an
    // even number (25 becomes 24) because RoundBody needs a ring on the equator.
    RoundBody(builder, aRadius, std::max(aHeight * 0.5f - aRadius, 0.0f), segments, segments / 2 * 2);
    return builder.Build("Capsule", aColor);
}

std::shared_ptr<Mesh> Cylinder(float aRadius, float aHeight, int aSegments, Color aColor) {
    Builder builder;
    const int segments = std::max(aSegments, 3);
    std::vector<std::uint32_t> low;
    std::vector<std::uint32_t> high;
    Ring(builder, low, aRadius, -aHeight * 0.5f, segments, 0.0f, 0.0f);
    Ring(builder, high, aRadius, aHeight * 0.5f, segments, 0.0f, 1.0f);
    // The side has its own vertices, apart from those of the caps: 24 segments give 2 x 25 for the
    // side and 2 x 26 for the caps, 102 in all.
    Strip(builder, low, high);
    Cap(builder, aRadius, aHeight * 0.5f, segments, 1.0f);
    Cap(builder, aRadius, -aHeight * 0.5f, segments, -1.0f);
    return builder.Build("Cylinder", aColor);
}

std::shared_ptr<Mesh> Cone(float aRadius, float aHeight, int aSegments, Color aColor) {
    Builder builder;
    const int segments = std::max(aSegments, 3);
    // The side runs inward by the radius while it rises by the height, so a normal with y = radius
    // / height is at right angles to it: for 0.5 and 1, -0.5 + 1 x 0.5 = 0. A height of 0 skips
    // the division.
    const float slope = aHeight > 0.0f ? aRadius / aHeight : 0.0f;  // the side normal leans up by this
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * Math::Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const float am = (a0 + a1) * 0.5f;
        const Vector3 p0(std::sin(a0) * aRadius, -aHeight * 0.5f, std::cos(a0) * aRadius);
        const Vector3 p1(std::sin(a1) * aRadius, -aHeight * 0.5f, std::cos(a1) * aRadius);
        const std::uint32_t b0 = builder.Vertex(p0, {std::sin(a0), slope, std::cos(a0)}, {0, 0});
        const std::uint32_t b1 = builder.Vertex(p1, {std::sin(a1), slope, std::cos(a1)}, {1, 0});
        // Each segment gets its own tip vertex, with the normal of the segment's middle angle,
        // since one shared tip could hold only one direction.
        const std::uint32_t tip =
            builder.Vertex({0, aHeight * 0.5f, 0}, {std::sin(am), slope, std::cos(am)}, {0.5f, 1});
        builder.Triangle(b0, b1, tip);
    }
    Cap(builder, aRadius, -aHeight * 0.5f, segments, -1.0f);
    return builder.Build("Cone", aColor);
}

std::shared_ptr<Mesh> Wedge(Vector3 aSize, Color aColor) {
    Builder builder;
    const Vector3 h = aSize * 0.5f;
    // Bottom, back (full height), the two triangular sides and the slope.
    builder.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {0, -1, 0});
    builder.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 0, -1});
    builder.FlatTriangle({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    builder.FlatTriangle({h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, -h.z}, {1, 0, 0});
    // The ramp rises by aSize.y while z falls by aSize.z, so (0, z, y) is at right angles to it
    // and points up and forward. The unit wedge gives about (0, 0.707, 0.707).
    const Vector3 slope = Vector3(0, aSize.z, aSize.y).Normalized();
    builder.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, slope);
    return builder.Build("Wedge", aColor);
}

std::shared_ptr<Mesh> Plane(float aSize, int aCells, Color aColor) {
    Builder builder;
    // At least one cell, since u and v divide by this number.
    const int cells = std::max(aCells, 1);
    const float half = aSize * 0.5f;
    std::vector<std::uint32_t> grid;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float v = static_cast<float>(z) / static_cast<float>(cells);
            grid.push_back(builder.Vertex({-half + u * aSize, 0, -half + v * aSize}, {0, 1, 0}, {u, v}));
        }
    }
    // Vertices are stored row by row along x, with cells + 1 in a row: for 10 cells, (2, 1) is
    // entry 1 x 11 + 2 = 13. Neighbouring cells share them, so 10 cells need 121 vertices for 200
    // triangles.
    const auto at = [&](int x, int z) { return grid[static_cast<std::size_t>(z * (cells + 1) + x)]; };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            builder.Triangle(at(x, z), at(x, z + 1), at(x + 1, z + 1));
            builder.Triangle(at(x, z), at(x + 1, z + 1), at(x + 1, z));
        }
    }
    return builder.Build("Plane", aColor);
}

std::shared_ptr<Mesh> Quad(float aSize, Color aColor) {
    Builder builder;
    const float h = aSize * 0.5f;
    builder.Quad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
    return builder.Build("Quad", aColor);
}

// The extents built here must match NaturalSize for each type; if one changes alone, Shared
// stretches to the wrong size. The box after the switch covers a value outside the enum.
std::shared_ptr<Mesh> Create(PrimitiveType aType, Color aColor) {
    switch (aType) {
        case PrimitiveType::Box: return Box(Vector3::One(), aColor);
        case PrimitiveType::Sphere: return Sphere(0.5f, 24, 16, aColor);
        case PrimitiveType::Capsule: return Capsule(0.5f, 2.0f, 24, aColor);
        case PrimitiveType::Cylinder: return Cylinder(0.5f, 2.0f, 24, aColor);
        case PrimitiveType::Cone: return Cone(0.5f, 1.0f, 24, aColor);
        case PrimitiveType::Wedge: return Wedge(Vector3::One(), aColor);
        case PrimitiveType::Plane: return Plane(10.0f, 10, aColor);
        case PrimitiveType::Quad: return Quad(1.0f, aColor);
    }
    return Box(Vector3::One(), aColor);
}

Vector3 NaturalSize(PrimitiveType aType) {
    switch (aType) {
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: return {1, 2, 1};
        case PrimitiveType::Plane: return {10, 0, 10};
        case PrimitiveType::Quad: return {1, 1, 0};
        default: return {1, 1, 1};
    }
}

std::shared_ptr<Mesh> Shared(PrimitiveType aType, Vector3 aSize) {
    using Key = std::tuple<int, float, float, float>;
    // Weak pointers let a mesh go when its last user drops it. No lock guards the map, so calls
    // must not overlap between threads.
    static std::map<Key, std::weak_ptr<Mesh>> cache;
    const Key key{static_cast<int>(aType), aSize.x, aSize.y, aSize.z};
    // The sizes are compared exactly, so a slightly different size gets its own mesh. A new key
    // adds an empty entry here, which is filled below.
    if (std::shared_ptr<Mesh> cached = cache[key].lock()) return cached;
    std::shared_ptr<Mesh> mesh = Create(aType);
    const Vector3 natural = NaturalSize(aType);
    // A flat axis has natural size 0 and keeps scale 1, which avoids a division by zero: a plane
    // of (20, 0, 5) gets the scale (2, 1, 0.5).
    const Vector3 scale{natural.x > 0 ? aSize.x / natural.x : 1.0f,
                        natural.y > 0 ? aSize.y / natural.y : 1.0f,
                        natural.z > 0 ? aSize.z / natural.z : 1.0f};
    if (scale != Vector3::One()) {
        std::vector<Vector3> vertices = mesh->vertices();
        std::vector<Vector3> normals = mesh->normals();
        for (Vector3& vertex : vertices) vertex = Vector3::Scale(vertex, scale);
        // Normals take the inverse scale (a zero scale flattens: those normals keep their way).
        for (Vector3& normal : normals) {
            // Dividing keeps normals at right angles to a stretched surface. The unit wedge's ramp
            // normal (0, 0.707, 0.707) at scale (1, 1, 2) becomes (0, 0.707, 0.354), normalised
            // about (0, 0.894, 0.447), the same as Wedge computes for that size.
            const Vector3 turned{scale.x != 0 ? normal.x / scale.x : normal.x,
                                 scale.y != 0 ? normal.y / scale.y : normal.y,
                                 scale.z != 0 ? normal.z / scale.z : normal.z};
            normal = turned.Normalized();
        }
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
    }
    // The local pointer still holds the mesh, so the sweep below cannot drop the entry just
    // stored.
    cache[key] = mesh;
    // Forget entries whose meshes are gone, so the cache does not grow with every size ever used.
    std::erase_if(cache, [](const auto& aEntry) { return aEntry.second.expired(); });
    return mesh;
}

// The match is exact, including upper and lower case, and aType is left untouched when nothing
// matches. aName must not be null, since strcmp reads it. A new primitive needs an entry here as
// well as cases in Create and, unless its size is 1 on each axis, in NaturalSize.
bool ParsePrimitiveType(const char* aName, PrimitiveType& aType) {
    static const std::pair<const char*, PrimitiveType> kNames[] = {
        {"Box", PrimitiveType::Box},         {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cone", PrimitiveType::Cone},       {"Wedge", PrimitiveType::Wedge},
        {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
    for (const auto& [name, type] : kNames) {
        if (std::strcmp(name, aName) == 0) {
            aType = type;
            return true;
        }
    }
    return false;
}

}  // namespace platform::MeshPrimitives
