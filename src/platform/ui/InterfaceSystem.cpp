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
    if (!pCanvas) {
        if (pScene) pScene->Render();
        return;
    }
    // The canvases first: an opaque panel over the whole screen spares drawing every camera.
    // A dim of the whole screen is laid over the scene by its renderer where it can.
    BuildCanvasDrawList(pList, pScene && pScene->TakesScreenTint());
    if (pScene) {
        pScene->SetScreenCovered(pList.coversScreen);
        pScene->SetScreenTint(pList.sceneTint, pList.sceneRect, pList.sceneRectTint);
        pScene->Render();
    }
    pCanvas->Draw(pList);
}

}  // namespace platform
