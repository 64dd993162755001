/*
 * Walks each root canvas depth first and lists its enabled graphics with the clip, opacity and hit
 * setting gathered on the way down. An object's graphics come before those of its children, which
 * gives the order that drawing follows.
 */
#include "platform/ui/CanvasGraphics.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

struct Inherited {
    bool clipped = false;
    Rect clip;
    float alpha = 1.0f;
    bool hittable = true;
};

// `aAbove` is a copy, so what an object's mask or group changes reaches its own graphics and its
// subtree but not its siblings. Nested groups of alpha 0.5 and 0.5 give 0.25, and once a group
// lets pointers through, no group below can turn hits on again.
void Collect(SceneObject& aObject, Inherited aAbove, std::vector<CanvasGraphic>& aOut) {
    if (!aObject.activeInHierarchy()) return;
    if (const Canvas* canvas = aObject.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
    if (const RectMask* mask = aObject.GetComponent<RectMask>(); mask && mask->enabled()) {
        if (const RectTransform* rect = aObject.GetComponent<RectTransform>()) {
            // A nested mask can only narrow the clip.
            aAbove.clip = aAbove.clipped ? Rect::Intersection(aAbove.clip, rect->screenRect()) : rect->screenRect();
            aAbove.clipped = true;
        }
    }
    if (const CanvasGroup* group = aObject.GetComponent<CanvasGroup>(); group && group->enabled()) {
        aAbove.alpha *= group->alpha;
        aAbove.hittable = aAbove.hittable && group->blocksRaycasts;
    }
    for (Graphic* graphic : aObject.GetComponents<Graphic>())
        if (graphic->isActiveAndEnabled())
            aOut.push_back({graphic, aAbove.clipped, aAbove.clip, aAbove.alpha, aAbove.hittable});
    for (int i = 0; i < aObject.childCount(); ++i) Collect(*aObject.GetChild(i), aAbove, aOut);
}

}  // namespace

std::vector<CanvasGraphic> CollectCanvasGraphics() {
    std::vector<CanvasGraphic> graphics;
    for (Canvas* canvas : Canvas::RootCanvases()) Collect(canvas->sceneObject(), {}, graphics);
    return graphics;
}

}  // namespace platform
