#include "platform/ui/CanvasGraphics.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

void Collect(SceneObject& aObject, bool aClipped, Rect aClip, std::vector<CanvasGraphic>& aOut) {
    if (!aObject.activeInHierarchy()) return;
    if (const Canvas* canvas = aObject.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
    if (const RectMask* mask = aObject.GetComponent<RectMask>(); mask && mask->enabled()) {
        if (const RectTransform* rect = aObject.GetComponent<RectTransform>()) {
            aClip = aClipped ? Rect::Intersection(aClip, rect->screenRect()) : rect->screenRect();
            aClipped = true;
        }
    }
    for (Graphic* graphic : aObject.GetComponents<Graphic>())
        if (graphic->isActiveAndEnabled()) aOut.push_back({graphic, aClipped, aClip});
    for (int i = 0; i < aObject.childCount(); ++i) Collect(*aObject.GetChild(i), aClipped, aClip, aOut);
}

}  // namespace

std::vector<CanvasGraphic> CollectCanvasGraphics() {
    std::vector<CanvasGraphic> graphics;
    for (Canvas* canvas : Canvas::RootCanvases()) Collect(canvas->sceneObject(), false, {}, graphics);
    return graphics;
}

}  // namespace platform
