/*
 * Gives physics a triangle copy of an object's mesh, kept in a cache until the mesh's version
 * changes; objects without triangles give null.
 */
#include "platform/render/PhysicsMeshes.h"

#include <map>

#include "platform/core/SceneObject.h"
#include "platform/physics/MeshSource.h"
#include "platform/render/MeshFilter.h"

namespace platform {
namespace {

struct Entry {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    std::shared_ptr<const TriangleMesh> triangles;
};

std::shared_ptr<const TriangleMesh> TrianglesOf(const std::shared_ptr<Mesh>& aMesh) {
    static std::map<const Mesh*, Entry> cache;
    const Mesh& mesh = *aMesh;
    Entry& entry = cache[&mesh];
    // The map key is an address that a new mesh may reuse, so the weak pointer must still lead to
    // this very mesh; the version catches edits to it.
    if (entry.mesh.lock() == aMesh && entry.version == mesh.version() && entry.triangles) return entry.triangles;
    auto triangles = std::make_shared<TriangleMesh>();
    triangles->vertices = mesh.vertices();
    triangles->indices = mesh.triangles();
    // Stores the mesh weakly, so the cache does not keep it alive.
    entry = Entry{aMesh, mesh.version(), triangles};
    // A new entry is the moment to forget meshes that are gone.
    std::erase_if(cache, [](const auto& aItem) { return aItem.second.mesh.expired(); });
    return triangles;
}

}  // namespace

void InstallPhysicsMeshes() {
    MeshSource::Set([](const SceneObject& aObject) -> std::shared_ptr<const TriangleMesh> {
        const MeshFilter* filter = aObject.GetComponent<MeshFilter>();
        if (!filter) return nullptr;
        const std::shared_ptr<Mesh>& mesh = filter->mesh();
        if (!mesh || mesh->triangles().empty()) return nullptr;
        return TrianglesOf(mesh);
    });
}

}  // namespace platform
