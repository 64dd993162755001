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

RenderQueue RenderQueue::Build(const Camera& aCamera, float aDrawDistance) {
    RenderQueue queue;
    const Vector3 eye = aCamera.transform().position();
    const auto add = [&](DrawItem aItem, const Bounds& aBounds) {
        aItem.distance = Vector3::Distance(aBounds.center, eye);
        (aItem.material->isBlended() ? queue.blended : queue.opaque).push_back(aItem);
    };
    for (const Renderer* renderer : Renderer::All()) {
        if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer)) {
            if (meshRenderer->batch() || !meshRenderer->mesh()) continue;
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(renderer)) {
            if (particles->particleCount() == 0) continue;
        }
        const Bounds box = renderer->bounds();
        if (!aCamera.ShouldDraw(renderer->sceneObject().layer(), box, aDrawDistance)) continue;
        add(DrawItem{renderer, nullptr, &MaterialOf(*renderer), 0.0f}, box);
    }
    for (const auto& batch : StaticBatching::batches()) {
        if (!aCamera.ShouldDraw(batch->layer, batch->bounds(), aDrawDistance)) continue;
        static const Material kSurface("Default-Surface", MaterialKind::Lit);
        add(DrawItem{nullptr, batch.get(), batch->material ? batch->material.get() : &kSurface, 0.0f},
            batch->bounds());
    }
    // Near to far: hidden surfaces fail the depth test before they are shaded.
    std::stable_sort(queue.opaque.begin(), queue.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::stable_sort(queue.blended.begin(), queue.blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    return queue;
}

}  // namespace platform
