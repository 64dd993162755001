#pragma once
// Where colliders find the mesh of their object: by default the mesh of its MeshFilter (the one
// it draws); tests and tools may install another lookup. A box collider added to an object with a
// mesh fits the mesh's local bounds, and a mesh collider with no mesh of its own takes the
// object's mesh. For an object without a mesh a box collider is a unit box.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Bounds.h"  // the platform's one box type (header only)

namespace platform {

class SceneObject;

// Triangles in the local space of their object: three indices per triangle.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
    // A mesh is usable when it has at least one triangle and every index names a vertex.
    bool IsValid() const;
    // Volume enclosed by a closed mesh (0 for an open or flat one).
    float Volume() const;
};

class MeshSource {
public:
    using Lookup = std::function<std::shared_ptr<const TriangleMesh>(const SceneObject&)>;
    // Installs a lookup (an empty function goes back to the MeshFilter's mesh).
    static void Set(Lookup aLookup);
    // The object's own mesh, or nullptr.
    static std::shared_ptr<const TriangleMesh> MeshOf(const SceneObject& aObject);
    // The local bounds of the object's own mesh, when it has one.
    static std::optional<Bounds> BoundsOf(const SceneObject& aObject);
};

}  // namespace platform
