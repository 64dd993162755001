#pragma once
// Triangles with per-vertex positions, normals, colours and texture coordinates. Meshes are shared
// between filters (std::shared_ptr); a mesh rebuilt by code (skid marks, trails) is changed in place
// and drawn with its new data in the next frame. The bounds follow every change of the positions.
//
// Faces are clockwise seen from their front (the frame is left-handed, see Quaternion.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Bounds.h"
#include "platform/render/GpuResource.h"

namespace platform {

class Mesh {
public:
    explicit Mesh(std::string aName = "Mesh") : pName(std::move(aName)) {}
    Mesh(const Mesh& aOther);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return pName; }
    void SetName(std::string aName) { pName = std::move(aName); }

    const std::vector<Vector3>& vertices() const { return pVertices; }
    const std::vector<Vector3>& normals() const { return pNormals; }
    const std::vector<Color>& colors() const { return pColors; }
    const std::vector<Vector2>& uv() const { return pUv; }
    const std::vector<std::uint32_t>& triangles() const { return pTriangles; }
    int vertexCount() const { return static_cast<int>(pVertices.size()); }
    int triangleCount() const { return static_cast<int>(pTriangles.size() / 3); }

    // Setting the positions recomputes the bounds. Normals, colours and coordinates either match
    // the vertex count or are empty (then: computed normals, white, zero coordinates).
    void SetVertices(std::vector<Vector3> aVertices);
    void SetNormals(std::vector<Vector3> aNormals);
    void SetColors(std::vector<Color> aColors);
    void SetUv(std::vector<Vector2> aUv);
    // Indices that are not a whole number of triangles or point past the vertices are refused
    // (logged, false) and the old triangles stay.
    bool SetTriangles(std::vector<std::uint32_t> aTriangles);
    void Clear();
    // Smooth normals from the triangles.
    void RecalculateNormals();
    // Every vertex takes this colour.
    void SetColor(Color aColor);

    const Bounds& bounds() const { return pBounds; }
    // Bumped by every change; the back end uploads again when it differs from what it has.
    std::uint64_t version() const { return pVersion; }
    // A hint for the back end: the mesh changes often.
    bool isDynamic() const { return pDynamic; }
    void MarkDynamic() { pDynamic = true; }

    // Appends another mesh placed by aMatrix (normals turned with it, the winding turned round when
    // it mirrors), its colours times aTint; used by static batching.
    void Append(const Mesh& aOther, const Matrix4x4& aMatrix, Color aTint = Color::White());

    GpuSlot& gpu() const { return pGpu; }

private:
    void Changed() { ++pVersion; }

    std::string pName;
    std::vector<Vector3> pVertices;
    std::vector<Vector3> pNormals;
    std::vector<Color> pColors;
    std::vector<Vector2> pUv;
    std::vector<std::uint32_t> pTriangles;
    Bounds pBounds;
    std::uint64_t pVersion = 1;
    bool pDynamic = false;
    mutable GpuSlot pGpu;
};

}  // namespace platform
