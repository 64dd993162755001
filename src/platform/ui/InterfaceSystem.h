#pragma once
// The interface in the frame loop. As the loop's input system it runs the input system it wraps
// (the input mapper), then lays out the canvases and lets the current event system turn the frame's
// pointer, touch and navigation input into interface events, before any gameplay step of the
// frame. As a render system it collects the canvases' draw list, runs the renderer it wraps (told
// whether an opaque panel covers the whole screen, so that it can leave the cameras out), then
// draws the canvases over the frame with a canvas renderer; without one (headless) nothing is
// drawn and the layout still holds.
#include <vector>

#include "platform/core/FrameSystems.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/EventSystem.h"

namespace platform {

// The frame loop's input system: the named input (the input mapper) first, then the interface.
class InterfaceInput final : public InputSystem {
public:
    explicit InterfaceInput(InputSystem* aNamedInput = nullptr) : pNamedInput(aNamedInput) {}
    void BeginFrame(InputState& aState) override;

private:
    InputSystem* pNamedInput;
};

class InterfaceRender final : public RenderSystem {
public:
    explicit InterfaceRender(RenderSystem* aScene = nullptr, CanvasRenderer* aCanvas = nullptr)
        : pScene(aScene), pCanvas(aCanvas) {}
    void Render() override;
    // The last frame's draw list (empty without a canvas renderer).
    const CanvasDrawList& drawList() const { return pList; }

private:
    RenderSystem* pScene;
    CanvasRenderer* pCanvas;
    CanvasDrawList pList;
};

}  // namespace platform
