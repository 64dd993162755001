/*
 * Keeps a list of the enabled canvases and lays out the tree below each root one. Enabling and
 * disabling maintain the list; RootCanvases filters and sorts it, and ForceUpdateCanvases updates
 * each result. An update first places the canvas object from the screen size and scale factor,
 * then walks down its objects. Canvases below another take their scale from the root.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

std::vector<Ref<Canvas>> gCanvases;  // enabled canvases on active objects

// Sizes settle from the top down: an object's own rectangle is applied before its children are
// arranged inside it, and the children are finished before LayoutAfterChildren runs. The
// controllers are gathered once, so all three passes use the same list.
void LayoutObject(SceneObject& aObject) {
    if (!aObject.activeInHierarchy()) return;
    std::vector<LayoutController*> controllers;
    for (Component* component : aObject.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* controller = dynamic_cast<LayoutController*>(component)) controllers.push_back(controller);
    }
    for (LayoutController* controller : controllers) controller->LayoutOwnSize();
    if (RectTransform* element = aObject.GetComponent<RectTransform>()) element->Apply();
    for (LayoutController* controller : controllers) controller->LayoutChildren();
    for (int i = 0; i < aObject.childCount(); ++i) LayoutObject(*aObject.GetChild(i));
    for (LayoutController* controller : controllers) controller->LayoutAfterChildren();
}

}  // namespace

Vector2 Canvas::screenSize() {
    // At least one pixel each way, so the scale factor stays above zero, its logarithm is finite
    // and size() can divide by it.
    return {static_cast<float>(std::max(Screen::width(), 1)),
            static_cast<float>(std::max(Screen::height(), 1))};
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const Canvas* root = const_cast<Canvas*>(this)->rectTransform().rootCanvas();
        return root ? root->scaleFactor() : 1.0f;
    }
    const Vector2 screen = screenSize();
    const float widthRatio = screen.x / std::max(referenceResolution.x, 1.0f);
    const float heightRatio = screen.y / std::max(referenceResolution.y, 1.0f);
    switch (screenMatchMode) {
        // A 1920x1200 screen against 1280x720 has ratios 1.5 and 1.667: Expand takes 1.5 (a
        // 1280x800 canvas), Shrink 1.667 (1152x720).
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blended as logarithms so that opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
    // plain average gives 1.25.
    return std::exp2(std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match);
}

Vector2 Canvas::size() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rectTransform().size();
    return screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    const SceneObject* parent = sceneObject().parent();
    const RectTransform* above = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return !above || !above->rootCanvas();
}

RectTransform& Canvas::rectTransform() {
    RectTransform* element = GetComponent<RectTransform>();
    if (!element) element = &sceneObject().AddComponent<RectTransform>();
    element->pCanvas = Ref<Canvas>(this);
    return *element;
}

void Canvas::OnCreate() { rectTransform(); }

void Canvas::OnEnable() {
    std::erase_if(gCanvases, [](const Ref<Canvas>& aCanvas) { return !aCanvas; });
    gCanvases.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(gCanvases,
                  [this](const Ref<Canvas>& aCanvas) { return !aCanvas || aCanvas.Get() == this; });
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : gCanvases)
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas.Get());
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        // The list is in order of enabling, so equal sort orders need this to keep their place
        // when a canvas is switched off and on.
        return a->sceneObject().creationOrder() < b->sceneObject().creationOrder();
    });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : RootCanvases()) canvas->UpdateLayout();
}

void Canvas::PlaceOnScreen() {
    const float scale = scaleFactor();
    Transform& placement = transform();
    Vector3 parentScale = Vector3::One();
    if (const SceneObject* parent = sceneObject().parent()) parentScale = parent->transform().lossyScale();
    auto divide = [](float aValue, float aBy) { return std::abs(aBy) > 1e-12f ? aValue / aBy : aValue; };
    const Vector2 screen = screenSize();
    placement.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    placement.SetRotation(Quaternion::Identity());
    // The parent's scale is divided out to leave the canvas at the wanted world scale: 1.5 below a
    // parent of scale 2 becomes 0.75. A parent scale of nearly zero is ignored.
    placement.SetLocalScale(
        {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)});
    RectTransform& element = rectTransform();
    // The position set above is the middle of the screen, so the pivot has to be the centre of the
    // rectangle.
    if (!(element.pivot() == Vector2{0.5f, 0.5f})) element.SetPivot({0.5f, 0.5f});
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    PlaceOnScreen();
    LayoutObject(sceneObject());
}

}  // namespace platform
