/*
 * Finds the mesh to draw through the object's MeshFilter on every call, with nothing cached, and
 * places its bounds with the object's current transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"

namespace platform {

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* drawn = mesh();
    if (!drawn) return Bounds(transform().position(), Vector3());
    return drawn->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace platform
