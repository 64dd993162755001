/*
 * Builds and counts each camera's queue without drawing, after one refresh of the static batches
 * per frame.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/StaticBatching.h"

namespace platform {

void NullRenderer::Render() {
    // Starts from zero each frame; triangles and shadowCasters stay 0 here.
    pStats = RenderStats();
    StaticBatching::Refresh();
    for (const Camera* camera : Camera::allCameras()) {
        const RenderQueue queue = RenderQueue::Build(*camera, QualitySettings::current().drawDistance);
        ++pStats.cameras;
        pStats.drawCalls += static_cast<int>(queue.opaque.size() + queue.blended.size());
    }
}

}  // namespace platform
