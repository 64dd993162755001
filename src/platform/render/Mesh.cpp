/*
 * Holds a mesh's vertex attributes and triangle indices and keeps its bounds in step with the
 * vertices. Every edit that takes effect ends in Changed(). Vertices go in before triangles,
 * because SetTriangles checks indices against the vertices present at that moment. Append joins
 * another mesh to this one and evens out the attribute lists on the way.
 */
#include "platform/render/Mesh.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {

// Members not listed here start at their defaults instead of being copied, so a new data member
// must be added by hand or copies will lose it.
Mesh::Mesh(const Mesh& aOther)
    : pName(aOther.pName),
      pVertices(aOther.pVertices),
      pNormals(aOther.pNormals),
      pColors(aOther.pColors),
      pUv(aOther.pUv),
      pTriangles(aOther.pTriangles),
      pBounds(aOther.pBounds),
      pDynamic(aOther.pDynamic) {}

void Mesh::SetVertices(std::vector<Vector3> aVertices) {
    pVertices = std::move(aVertices);
    if (pVertices.empty()) {
        pBounds = Bounds();
    } else {
        // Starts from the first vertex, as a box grown from the default one could take in space
        // the mesh does not reach.
        pBounds = Bounds(pVertices.front(), Vector3());
        for (const Vector3& vertex : pVertices) pBounds.Encapsulate(vertex);
    }
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> aNormals) {
    pNormals = std::move(aNormals);
    Changed();
}

void Mesh::SetColors(std::vector<Color> aColors) {
    pColors = std::move(aColors);
    Changed();
}

void Mesh::SetUv(std::vector<Vector2> aUv) {
    pUv = std::move(aUv);
    Changed();
}

// Both checks finish before anything is stored, so a refused list leaves the old triangles in
// place. An empty list is accepted.
bool Mesh::SetTriangles(std::vector<std::uint32_t> aTriangles) {
    if (aTriangles.size() % 3 != 0) {
        Log::Error("[Mesh] " + pName + ": " + std::to_string(aTriangles.size()) +
                   " indices are not a whole number of triangles.");
        return false;
    }
    for (std::uint32_t index : aTriangles) {
        if (index >= pVertices.size()) {
            Log::Error("[Mesh] " + pName + ": index " + std::to_string(index) + " is past the " +
                       std::to_string(pVertices.size()) + " vertices.");
            return false;
        }
    }
    pTriangles = std::move(aTriangles);
    Changed();
    return true;
}

void Mesh::Clear() {
    pVertices.clear();
    pNormals.clear();
    pColors.clear();
    pUv.clear();
    pTriangles.clear();
    pBounds = Bounds();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(pVertices.size());
    for (std::size_t i = 0; i + 2 < pTriangles.size(); i += 3) {
        const Vector3 a = pVertices[pTriangles[i]];
        const Vector3 b = pVertices[pTriangles[i + 1]];
        const Vector3 c = pVertices[pTriangles[i + 2]];
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so a
        // face with legs 2 and 3 weighs six times as much as one with legs 1 and 1. Vertices
        // shared by faces come out smooth.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[pTriangles[i + k]] += face;
    }
    for (Vector3& normal : normals) normal = normal.Normalized();
    pNormals = std::move(normals);
    Changed();
}

void Mesh::SetColor(Color aColor) {
    pColors.assign(pVertices.size(), aColor);
    Changed();
}

// Each list of aOther must be empty or hold one entry a vertex. Its indices are shifted by base:
// with 4 vertices already here, its index 2 becomes 6.
void Mesh::Append(const Mesh& aOther, const Matrix4x4& aMatrix, Color aTint) {
    const auto base = static_cast<std::uint32_t>(pVertices.size());
    const bool hadVertices = !pVertices.empty();
    // Missing attributes of either side are filled so that all four lists keep one entry a vertex.
    const auto fill = [&](auto& aList, auto aDefault) { aList.resize(base, aDefault); };
    fill(pNormals, Vector3());
    fill(pColors, Color::White());
    fill(pUv, Vector2());
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly.
    // Doubling x turns the direction (1, 1, 0) into (0.5, 1, 0) before normalising.
    const Matrix4x4 normalMatrix = aMatrix.Inverse().Transposed();
    for (int i = 0; i < aOther.vertexCount(); ++i) {
        pVertices.push_back(aMatrix.MultiplyPoint(aOther.pVertices[static_cast<std::size_t>(i)]));
        const Vector3 normal =
            aOther.pNormals.empty() ? Vector3() : aOther.pNormals[static_cast<std::size_t>(i)];
        pNormals.push_back(normalMatrix.MultiplyVector(normal).Normalized());
        Color color = aOther.pColors.empty() ? Color::White() : aOther.pColors[static_cast<std::size_t>(i)];
        pColors.push_back({color.r * aTint.r, color.g * aTint.g, color.b * aTint.b, color.a * aTint.a});
        pUv.push_back(aOther.pUv.empty() ? Vector2() : aOther.pUv[static_cast<std::size_t>(i)]);
    }
    // A mirroring placement would turn the faces inside out: their corners are listed the other way.
    const float determinant =
        aMatrix.At(0, 0) * (aMatrix.At(1, 1) * aMatrix.At(2, 2) - aMatrix.At(1, 2) * aMatrix.At(2, 1)) -
        aMatrix.At(0, 1) * (aMatrix.At(1, 0) * aMatrix.At(2, 2) - aMatrix.At(1, 2) * aMatrix.At(2, 0)) +
        aMatrix.At(0, 2) * (aMatrix.At(1, 0) * aMatrix.At(2, 1) - aMatrix.At(1, 1) * aMatrix.At(2, 0));
    const std::vector<std::uint32_t>& triangles = aOther.pTriangles;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        pTriangles.push_back(base + triangles[t]);
        // A scale of -1 on x gives a determinant of -1, and corners 0, 1, 2 are then stored as 0,
        // 2, 1.
        pTriangles.push_back(base + triangles[determinant < 0.0f ? t + 2 : t + 1]);
        pTriangles.push_back(base + triangles[determinant < 0.0f ? t + 1 : t + 2]);
    }
    for (std::size_t i = base; i < pVertices.size(); ++i) {
        // Only the new vertices are visited, as the box already holds the old ones. If there were
        // none, it starts at the first new vertex.
        if (!hadVertices && i == base) {
            pBounds = Bounds(pVertices[i], Vector3());
        } else {
            pBounds.Encapsulate(pVertices[i]);
        }
    }
    Changed();
}

}  // namespace platform
