#include "platform/ui/InterfaceSystem.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace platform {

void InterfaceInput::BeginFrame(InputState& aState) {
    if (pDevices) pDevices->BeginFrame(aState);
    std::vector<TouchPoint> touches;
    if (pTouches) touches = pTouches->Touches();
    Canvas::ForceUpdateCanvases();
    if (EventSystem* events = EventSystem::current()) events->Process(aState, touches);
}

void InterfaceRender::Render() {
    if (pScene) pScene->Render();
    if (!pCanvas) return;
    BuildCanvasDrawList(pList);
    pCanvas->Draw(pList);
}

void RegisterInterfaceKinds() {
    TypeRegistry::RegisterComponent<Canvas>("Canvas");
    TypeRegistry::RegisterComponent<RectTransform>("RectTransform");
    TypeRegistry::RegisterComponent<Image>("Image");
    TypeRegistry::RegisterComponent<RawImage>("RawImage");
    TypeRegistry::RegisterComponent<Text>("Text");
    TypeRegistry::RegisterComponent<Outline>("Outline");
    TypeRegistry::RegisterComponent<Shadow>("Shadow");
    TypeRegistry::RegisterComponent<Button>("Button");
    TypeRegistry::RegisterComponent<EventSystem>("EventSystem");
    TypeRegistry::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    TypeRegistry::RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    TypeRegistry::RegisterComponent<ScrollRect>("ScrollRect");
    TypeRegistry::RegisterComponent<RectMask>("RectMask");
}

}  // namespace platform
