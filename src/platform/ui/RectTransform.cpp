/*
 * Works out an element's size and local position from its parent's rectangle, and reconciles them
 * with a Transform that other code may have moved. On an attached element a setter first takes in
 * such a move, then stores its value, then writes the Transform again, for the whole subtree where
 * the rectangle itself may change. The last local position and the anchor reference behind it are
 * kept, so that a move from outside can be told from the element's own write. Sizes are not
 * cached: each query climbs the parents until a root canvas or the top gives a fixed size.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

// Reading can change the stored offset, hence the const_cast: a Transform moved since the last
// Apply is taken in here, so the caller need not wait for the next layout.
Vector2 RectTransform::anchoredPosition() const {
    if (isAttached()) const_cast<RectTransform*>(this)->TakeInTransform();
    return pAnchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 aAnchor) { SetAnchors(aAnchor, pAnchorMax); }
void RectTransform::SetAnchorMax(Vector2 aAnchor) { SetAnchors(pAnchorMin, aAnchor); }

// Before the component is added (documents, clones) the setters only store.
void RectTransform::SetAnchors(Vector2 aMin, Vector2 aMax) {
    // This must come before the anchors change: the first take-in derives the offset from
    // AnchorReference, which would otherwise already use the new anchors.
    if (isAttached()) TakeInTransform();
    pAnchorMin = aMin;
    pAnchorMax = aMax;
    if (isAttached()) ApplySubtree();
}

void RectTransform::SetPivot(Vector2 aPivot) {
    if (isAttached()) TakeInTransform();
    pPivot = aPivot;
    if (isAttached()) ApplySubtree();
}

void RectTransform::SetAnchoredPosition(Vector2 aPosition) {
    if (!isAttached()) {
        pAnchoredPosition = aPosition;
        return;
    }
    // A pending move is absorbed first; otherwise Apply would find it and overwrite the position
    // just set.
    TakeInTransform();
    pAnchoredPosition = aPosition;
    // Only this element is written: its rectangle in its own space stays the same, so the
    // children's local positions still hold.
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 aSize) {
    if (isAttached()) TakeInTransform();
    pSizeDelta = aSize;
    if (isAttached()) ApplySubtree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis aAxis, float aSize) {
    const RectTransform* parent = isAttached() ? parentRect() : nullptr;
    const Vector2 parentSize = parent ? parent->size() : Vector2{};
    Vector2 delta = pSizeDelta;
    // Subtracts what the anchors stretch. With anchors 0 and 1 in a parent 200 wide, a wanted
    // width of 150 stores -50, and size() gives 200 - 50 = 150. Without a parent rectangle the
    // delta is the size itself.
    if (aAxis == Axis::Horizontal) delta.x = aSize - (pAnchorMax.x - pAnchorMin.x) * parentSize.x;
    else delta.y = aSize - (pAnchorMax.y - pAnchorMin.y) * parentSize.y;
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vector2 aSize) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, aSize.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, aSize.y);
}

Vector2 RectTransform::size() const {
    if (!isAttached()) return pSizeDelta;
    if (const Canvas* canvas = DrivingCanvas()) return canvas->size();
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2{};
    return pSizeDelta + Scale2(pAnchorMax - pAnchorMin, parentSize);
}

Rect RectTransform::rect() const {
    const Vector2 extent = size();
    return {-pPivot.x * extent.x, -pPivot.y * extent.y, extent.x, extent.y};
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = sceneObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas: a later find replaces it, so the highest one
    // wins. A parent without a RectTransform ends the walk.
    for (const RectTransform* element = this; element; element = element->parentRect())
        if (Canvas* canvas = element->pCanvas.Get()) found = canvas;
    return found;
}

const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* canvas = pCanvas.Get();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect parentRect = parent->rect();
    // With both anchors at 1 in a parent 200 wide with pivot 0.5, the point is -100 + 1 * 200 =
    // 100 in the parent's space. Stretched anchors 0 and 1 with an own pivot of 0.5 give 0, the
    // middle.
    const Vector2 anchor = Lerp2(pAnchorMin, pAnchorMax, pPivot);
    return parentRect.min() + Scale2(anchor, parentRect.size());
}

void RectTransform::TakeInTransform() {
    const Vector3 local = transform().localPosition();
    const Vector2 local2{local.x, local.y};
    if (!pPlaced) {
        pPlaced = true;
        // A Transform placed away from the parent's origin (a copy, an object placed before it
        // became an element) gives the anchored position; otherwise the anchored position stands.
        if (!(local2 == Vector2{})) pAnchoredPosition = local2 - AnchorReference();
    } else if (!(local2 == pWrittenLocal)) {
        // Someone moved the Transform since the last layout: the move is the new offset.
        pAnchoredPosition = local2 - pWrittenReference;
    } else {
        return;
    }
    pWrittenLocal = local2;
    // Keeps written local = reference + offset true even before Apply has run, so a second call
    // without a new move returns early.
    pWrittenReference = local2 - pAnchoredPosition;
}

void RectTransform::Apply() {
    if (DrivingCanvas()) return;
    TakeInTransform();
    const Vector2 reference = AnchorReference();
    const Vector2 local = reference + pAnchoredPosition;
    // The layout owns x and y only; a depth set by other code is kept.
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({local.x, local.y, z});
    pWrittenLocal = local;
    pWrittenReference = reference;
}

void RectTransform::ApplySubtree() {
    // Descendants are placed again because their anchor references and stretched sizes depend on
    // this rectangle.
    for (SceneObject* object : sceneObject().Subtree())
        if (RectTransform* element = object->GetComponent<RectTransform>()) element->Apply();
}

void RectTransform::GetWorldCorners(Vector3 (&aCorners)[4]) const {
    const Rect local = rect();
    const Transform& placement = transform();
    aCorners[0] = placement.TransformPoint({local.x, local.y, 0});
    aCorners[1] = placement.TransformPoint({local.x, local.yMax(), 0});
    aCorners[2] = placement.TransformPoint({local.xMax(), local.yMax(), 0});
    aCorners[3] = placement.TransformPoint({local.xMax(), local.y, 0});
}

Rect RectTransform::screenRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Vector2 RectTransform::ScreenToLocal(Vector2 aPoint) const {
    // The point takes the element's own depth, so that it falls in the element's plane as long as
    // that is not tilted out of the screen.
    const Vector3 local = transform().InverseTransformPoint({aPoint.x, aPoint.y, transform().position().z});
    return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 aPoint) const {
    const Rect local = rect();
    const Vector2 point = ScreenToLocal(aPoint);
    // A Transform that cannot be inverted, such as one scaled to zero, may give infinities or NaN;
    // that counts as a miss.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    // A little tolerance for the round trip through the matrices.
    const float slack = 1e-3f;
    return point.x >= local.x - slack && point.x <= local.xMax() + slack && point.y >= local.y - slack &&
           point.y <= local.yMax() + slack;
}

}  // namespace platform
