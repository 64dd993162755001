#include "platform/physics/MeshSource.h"

#include <cmath>

namespace platform {
namespace {

MeshSource::Lookup& TheLookup() {
    static MeshSource::Lookup lookup;
    return lookup;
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
        sum += static_cast<double>(Vector3::Dot(a, Vector3::Cross(b, c)));
    }
    return static_cast<float>(std::fabs(sum) / 6.0);
}

void MeshSource::Set(Lookup aLookup) { TheLookup() = std::move(aLookup); }

std::shared_ptr<const TriangleMesh> MeshSource::MeshOf(const SceneObject& aObject) {
    const Lookup& lookup = TheLookup();
    return lookup ? lookup(aObject) : nullptr;
}

std::optional<Bounds> MeshSource::BoundsOf(const SceneObject& aObject) {
    const std::shared_ptr<const TriangleMesh> mesh = MeshOf(aObject);
    if (!mesh || mesh->vertices.empty()) return std::nullopt;
    return mesh->bounds();
}

}  // namespace platform
