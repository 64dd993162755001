#pragma once
// Mesh bounds for other modules (a box collider fits itself to the mesh of its object).
#include <optional>

#include "platform/render/Bounds.h"

namespace platform {

class SceneObject;

// The own-space bounds of the mesh of the object's MeshFilter, or nothing when the object has no
// filter or its filter has no mesh.
std::optional<Bounds> LocalMeshBounds(const SceneObject& aObject);
// The world bounds of the object's renderer (any kind), or nothing when it has none.
std::optional<Bounds> WorldRendererBounds(const SceneObject& aObject);

}  // namespace platform
