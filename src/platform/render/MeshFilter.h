#pragma once
// Holds the mesh an object draws (with a MeshRenderer) and the mesh's own-space bounds.
//
// Documents name the mesh either by resource path ("mesh": "Meshes/City/Kiosk", loaded through the
// mesh loader the resource layer installs) or as a primitive with a size ("primitive": "Box",
// "size": [4, 3, 6]). Primitives of one kind and size share one mesh.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> aMesh) : pMesh(std::move(aMesh)) {}

    const std::shared_ptr<Mesh>& mesh() const { return pMesh; }
    void SetMesh(std::shared_ptr<Mesh> aMesh) { pMesh = std::move(aMesh); }
    // The mesh's bounds in its own space; an empty box at the origin without a mesh.
    Bounds localBounds() const { return pMesh ? pMesh->bounds() : Bounds(); }

    // The mesh by resource path: the loader's mesh, or none (logged) when the loader has none or
    // no loader is installed. An empty path changes nothing.
    const std::string& meshPath() const { return pMeshPath; }
    void SetMeshPath(std::string aPath);
    // A primitive by name ("Box", "Sphere", "Capsule", "Cylinder", "Cone", "Wedge", "Plane",
    // "Quad") scaled to `size` (the primitive's own size by default). An unknown name is logged and
    // changes nothing; an empty one changes nothing.
    const std::string& primitive() const { return pPrimitive; }
    void SetPrimitive(std::string aName);
    Vector3 size() const { return pSize; }
    void SetSize(Vector3 aSize);

    using MeshLoader = std::function<std::shared_ptr<Mesh>(std::string_view aPath)>;
    static void SetMeshLoader(MeshLoader aLoader);

private:
    void BuildPrimitive();

    std::shared_ptr<Mesh> pMesh;
    std::string pMeshPath;
    std::string pPrimitive;
    Vector3 pSize;
    bool pSizeSet = false;
};

}  // namespace platform
