/*
 * Both functions look a component up on the object and return its bounds by value; the optional
 * keeps "no such component or mesh" apart from a mesh whose bounds are merely empty.
 */
#include "platform/render/MeshBounds.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

std::optional<Bounds> LocalMeshBounds(const SceneObject& aObject) {
    const MeshFilter* filter = aObject.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh()) return std::nullopt;
    return filter->mesh()->bounds();
}

std::optional<Bounds> WorldRendererBounds(const SceneObject& aObject) {
    const Renderer* renderer = aObject.GetComponent<Renderer>();
    if (!renderer) return std::nullopt;
    return renderer->bounds();
}

}  // namespace platform
