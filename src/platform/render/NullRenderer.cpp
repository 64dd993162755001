/*
 * Runs the render step without a window: refreshes the static batches, collects the candidates
 * once, then builds and counts a queue for each camera.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/StaticBatching.h"

namespace platform {

void NullRenderer::Render() {
    pStats = RenderStats();
    StaticBatching::Refresh();
    if (pCovered) return;  // an opaque panel covers every camera
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) return;
    // Candidates don't depend on the camera, so one collection serves the whole loop.
    pList.Collect();
    for (const Camera* camera : cameras) {
        RenderQueue::Build(*camera, QualitySettings::current().drawDistance, pList, pQueue);
        ++pStats.cameras;
        pStats.drawCalls += static_cast<int>(pQueue.opaque.size() + pQueue.blended.size());
    }
}

}  // namespace platform
