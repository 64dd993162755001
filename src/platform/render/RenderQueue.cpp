#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/StaticBatching.h"

namespace platform {

const Material& RenderQueue::MaterialOf(const Renderer& aRenderer) {
    static const Material kSurface("Default-Surface", MaterialKind::Lit);
    static const Material kEffect("Default-Effect", MaterialKind::VertexAlpha);
    if (const Material* own = aRenderer.material().get()) return *own;
    return dynamic_cast<const MeshRenderer*>(&aRenderer) ? kSurface : kEffect;
}

void FrameDrawList::Collect() {
    candidates.clear();
    Renderer::Live().ForEach([this](const Renderer& aRenderer) {
        if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&aRenderer)) {
            if (meshRenderer->batch() || !meshRenderer->mesh()) return;
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&aRenderer)) {
            if (particles->particleCount() == 0) return;
        }
        candidates.push_back({DrawItem{&aRenderer, nullptr, &RenderQueue::MaterialOf(aRenderer), 0.0f},
                              aRenderer.bounds(), aRenderer.sceneObject().layer()});
    });
    static const Material kSurface("Default-Surface", MaterialKind::Lit);
    for (const auto& batch : StaticBatching::batches()) {
        candidates.push_back(
            {DrawItem{nullptr, batch.get(), batch->material ? batch->material.get() : &kSurface, 0.0f},
             batch->bounds(), batch->layer});
    }
}

RenderQueue RenderQueue::Build(const Camera& aCamera, float aDrawDistance) {
    FrameDrawList list;
    list.Collect();
    RenderQueue queue;
    Build(aCamera, aDrawDistance, list, queue);
    return queue;
}

void RenderQueue::Build(const Camera& aCamera, float aDrawDistance, const FrameDrawList& aList,
                        RenderQueue& aQueue) {
    RenderQueue& queue = aQueue;
    queue.opaque.clear();
    queue.blended.clear();
    const CameraCulling culling = aCamera.Culling(aDrawDistance);
    for (const FrameDrawList::Candidate& candidate : aList.candidates) {
        if (!culling.ShouldDraw(candidate.layer, candidate.bounds)) continue;
        DrawItem item = candidate.item;
        item.distance = Vector3::Distance(candidate.bounds.center, culling.eye);
        (item.material->isBlended() ? queue.blended : queue.opaque).push_back(item);
    }
    // Near to far: hidden surfaces fail the depth test before they are shaded.
    std::stable_sort(queue.opaque.begin(), queue.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::stable_sort(queue.blended.begin(), queue.blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

}  // namespace platform

namespace platform {

bool DrawsBehind(const Camera& aBack, const Camera& aFront) {
    if (&aBack == &aFront || aFront.clearFlags != CameraClearFlags::Depth) return false;
    if (aBack.clearFlags != CameraClearFlags::Skybox && aBack.clearFlags != CameraClearFlags::Depth)
        return false;
    const ViewRect back = aBack.pixelRect();
    return back.width >= 1.0f && back.height >= 1.0f && back == aFront.pixelRect();
}

}  // namespace platform
