/*
 * Supplies the triangles or local box of an object's mesh, through an installed lookup or, with
 * none installed, from its MeshFilter. Drawn meshes are converted into one cache shared by all
 * calls, so objects drawing the same unchanged mesh receive the same triangles. Set affects later
 * calls only; meshes already handed out live on through their shared pointers.
 */
#include "platform/physics/MeshSource.h"

#include <cmath>
#include <map>

#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace platform {
namespace {

MeshSource::Lookup& TheLookup() {
    static MeshSource::Lookup lookup;
    return lookup;
}

// The triangles of a drawn mesh, converted once per mesh and change.
struct Converted {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    std::shared_ptr<const TriangleMesh> triangles;
};

std::shared_ptr<const TriangleMesh> FromMeshFilter(const SceneObject& aObject) {
    static std::map<const Mesh*, Converted> cache;
    const MeshFilter* filter = aObject.GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
    const Mesh* drawn = mesh.get();
    if (!drawn) return nullptr;
    Converted& entry = cache[drawn];
    // The key is a bare address, which a new mesh can reuse after the old one dies; comparing the
    // locked weak pointer catches that, and the version catches edits. A fresh entry has no
    // triangles and is converted here too.
    if (entry.mesh.lock() != mesh || entry.version != drawn->version() || !entry.triangles) {
        auto triangles = std::make_shared<TriangleMesh>();
        triangles->vertices = drawn->vertices();
        triangles->indices = drawn->triangles();
        entry = {mesh, drawn->version(), std::move(triangles)};
        // Dropping dead meshes here cannot remove entry, because the local mesh pointer keeps its
        // mesh alive, and erasing other map nodes leaves the reference valid.
        std::erase_if(cache, [](const auto& aEntry) { return aEntry.second.mesh.expired(); });
    }
    return entry.triangles;
}

}  // namespace

Bounds TriangleMesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds box(vertices.front(), Vector3::Zero());
    for (const Vector3& vertex : vertices) box.Encapsulate(vertex);
    return box;
}

bool TriangleMesh::IsValid() const {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    for (const std::uint32_t index : indices)
        if (index >= vertices.size()) return false;
    return true;
}

float TriangleMesh::Volume() const {
    if (!IsValid()) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = vertices[indices[i]];
        const Vector3 b = vertices[indices[i + 1]];
        const Vector3 c = vertices[indices[i + 2]];
        // Six times the signed volume of the tetrahedron from the origin to this triangle. Corners
        // (1,0,0), (0,1,0), (0,0,1) give 1, hence a volume of 1/6.
        sum += static_cast<double>(Vector3::Dot(a, Vector3::Cross(b, c)));
    }
    return static_cast<float>(std::fabs(sum) / 6.0);
}

void MeshSource::Set(Lookup aLookup) { TheLookup() = std::move(aLookup); }

std::shared_ptr<const TriangleMesh> MeshSource::MeshOf(const SceneObject& aObject) {
    const Lookup& lookup = TheLookup();
    return lookup ? lookup(aObject) : FromMeshFilter(aObject);
}

std::optional<Bounds> MeshSource::BoundsOf(const SceneObject& aObject) {
    // Without a lookup the drawn mesh's own box is enough, so no triangles are converted.
    if (!TheLookup()) {
        const MeshFilter* filter = aObject.GetComponent<MeshFilter>();
        const Mesh* drawn = filter ? filter->mesh().get() : nullptr;
        if (!drawn || drawn->vertices().empty()) return std::nullopt;
        return drawn->bounds();
    }
    const std::shared_ptr<const TriangleMesh> mesh = MeshOf(aObject);
    if (!mesh || mesh->vertices.empty()) return std::nullopt;
    return mesh->bounds();
}

}  // namespace platform
