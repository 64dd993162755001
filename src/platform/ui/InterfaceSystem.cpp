/*
 * Each frame step runs its optional wrapped system first, then does the canvas work.
 */
#include "platform/ui/InterfaceSystem.h"

#include "platform/ui/Canvas.h"

namespace platform {

void InterfaceInput::BeginFrame(InputState& aState) {
    if (pNamedInput) pNamedInput->BeginFrame(aState);
    // Layout comes first so that events meet this frame's rectangles.
    Canvas::ForceUpdateCanvases();
    if (EventSystem* events = EventSystem::current()) events->Process(aState);
}

void InterfaceRender::Render() {
    if (pScene) pScene->Render();
    if (!pCanvas) return;
    BuildCanvasDrawList(pList);
    pCanvas->Draw(pList);
}

}  // namespace platform
