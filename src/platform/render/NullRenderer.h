#pragma once
// The renderer of headless runs: it draws nothing, but builds every camera's queue as the GL back
// end would, so tests see what would be drawn (stats: one draw call per queued item). Bounds,
// particle counts and materials live in the components and are the same as with a window.
#include "platform/core/FrameSystems.h"
#include "platform/render/RenderQueue.h"

namespace platform {

class NullRenderer final : public RenderSystem {
public:
    void Render() override;
    void SetScreenCovered(bool aCovered) override { pCovered = aCovered; }
    const RenderStats& stats() const { return pStats; }

private:
    RenderStats pStats;
    bool pCovered = false;
    FrameDrawList pList;
    RenderQueue pQueue;
};

}  // namespace platform
