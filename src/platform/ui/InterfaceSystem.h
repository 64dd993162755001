#pragma once
// The interface in the frame loop. As the loop's input system it runs the device input system it
// wraps (if any), then lays out the canvases and lets the current event system turn the frame's
// pointer, touch and navigation input into interface events, before any gameplay step of the
// frame. As a render system it runs the renderer it wraps, then draws the canvases over the frame
// with a canvas renderer; without one (headless) nothing is drawn and the layout still holds.
#include <vector>

#include "platform/core/FrameSystems.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/EventSystem.h"

namespace platform {

// Where touches come from (the touch layer of the input module); tests may fill one directly.
class TouchSource {
public:
    virtual ~TouchSource() = default;
    // The touches of this frame.
    virtual std::vector<TouchPoint> Touches() = 0;
};

class InterfaceInput final : public InputSystem {
public:
    explicit InterfaceInput(InputSystem* aDevices = nullptr, TouchSource* aTouches = nullptr)
        : pDevices(aDevices), pTouches(aTouches) {}
    void BeginFrame(InputState& aState) override;

private:
    InputSystem* pDevices;
    TouchSource* pTouches;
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

// Registers the interface's component kinds ("Canvas", "RectTransform", "Image", "RawImage",
// "Text", "Outline", "Shadow", "Button", "EventSystem", "GridLayoutGroup", "ContentSizeFitter",
// "ScrollRect", "RectMask") in the kind registry.
void RegisterInterfaceKinds();

}  // namespace platform
