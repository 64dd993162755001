#pragma once
// Holds the mesh an object draws (with a MeshRenderer) and the mesh's own-space bounds.
#include <memory>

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

private:
    std::shared_ptr<Mesh> pMesh;
};

}  // namespace platform
