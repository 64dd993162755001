/*
 * Scrolls by shifting the content's anchored position; no separate scroll offset is stored, so the
 * normalised position and the clamp are worked out from the current rectangles each time. Drags,
 * wheel steps and inertia become a delta in the view's space, go through MoveContent and are then
 * clamped by LayoutAfterChildren. The layout runs that same clamp, which also covers content that
 * changed its size. OnBeginDrag has to come before OnDrag, which otherwise ignores the event.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* ScrollRect::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = View();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = View();
    const RectTransform* moved = content.Get();
    if (!view || !moved) return {};
    Vector3 corners[4];
    // Going through world corners brings in any scale or rotation between content and view; the
    // result is the box around the corners in the view's space.
    moved->GetWorldCorners(corners);
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const Vector3& corner : corners) {
        const Vector3 local = view->transform().InverseTransformPoint(corner);
        left = std::min(left, local.x);
        right = std::max(right, local.x);
        bottom = std::min(bottom, local.y);
        top = std::max(top, local.y);
    }
    return {left, bottom, right - left, top - bottom};
}

Vector2 ScrollRect::normalizedPosition() const {
    const Rect box = ContentBounds();
    const Rect view = ViewBounds();
    auto along = [](float aViewMin, float aContentMin, float aContentSize, float aViewSize) {
        const float room = aContentSize - aViewSize;
        // Content that fits has no room to scroll and reports 0, which also avoids dividing by
        // zero. Otherwise, with a view from 0 to 100 and content 300 wide starting at -50, the
        // result is 50 / 200 = 0.25.
        if (room <= 1e-4f) return 0.0f;
        return (aViewMin - aContentMin) / room;
    };
    return {along(view.x, box.x, box.width, view.width), along(view.y, box.y, box.height, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 aPosition) {
    const Rect box = ContentBounds();
    const Rect view = ViewBounds();
    // The inverse of normalizedPosition: 0.25 with 200 of room puts the content's left edge at
    // -50. Values outside 0..1 are not limited here; with Clamped movement the next clamp pulls
    // the content back.
    const Vector2 wanted{view.x - aPosition.x * std::max(box.width - view.width, 0.0f),
                         view.y - aPosition.y * std::max(box.height - view.height, 0.0f)};
    MoveContent({wanted.x - box.x, wanted.y - box.y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float aValue) {
    SetNormalizedPosition({aValue, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float aValue) {
    SetNormalizedPosition({normalizedPosition().x, aValue});
}

void ScrollRect::MoveContent(Vector2 aDelta) {
    RectTransform* moved = content.Get();
    RectTransform* view = View();
    if (!moved || !view) return;
    if (!horizontal) aDelta.x = 0.0f;
    if (!vertical) aDelta.y = 0.0f;
    // Leaving here keeps listeners from being told about a move that a disabled axis has
    // cancelled.
    if (aDelta == Vector2{}) return;
    // From the view's space to the space the content's anchored position lives in.
    Vector3 step = view->transform().TransformVector({aDelta.x, aDelta.y, 0.0f});
    if (const SceneObject* parent = moved->sceneObject().parent())
        step = parent->transform().InverseTransformVector(step);
    moved->SetAnchoredPosition(moved->anchoredPosition() + Vector2{step.x, step.y});
    // Runs after the content has moved, so listeners get the new position. A clamp that follows
    // may move the content again and invoke them a second time.
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::ClampOffset() const {
    if (movementType != MovementType::Clamped) return {};
    const Rect box = ContentBounds();
    const Rect view = ViewBounds();
    auto along = [](float aViewMin, float aViewMax, float aMin, float aMax) {
        // Content at least as large as the view must cover it: in a view from 0 to 100, content
        // from 20 to 320 moves by -20, and content from -250 to 50 by +50. Smaller content must
        // stay inside: from 80 to 120 it moves by -20.
        if (aMax - aMin >= aViewMax - aViewMin) {
            if (aMin > aViewMin) return aViewMin - aMin;
            if (aMax < aViewMax) return aViewMax - aMax;
        } else {
            if (aMin < aViewMin) return aViewMin - aMin;
            if (aMax > aViewMax) return aViewMax - aMax;
        }
        return 0.0f;
    };
    return {along(view.x, view.xMax(), box.x, box.xMax()), along(view.y, view.yMax(), box.y, box.yMax())};
}

void ScrollRect::LayoutAfterChildren() {
    const Vector2 offset = ClampOffset();
    // The threshold keeps rounding errors from causing a move and an event on every layout. Below,
    // only the axis that reached its end loses its speed, so a diagonal glide goes on along the
    // other.
    if (std::abs(offset.x) > 1e-4f || std::abs(offset.y) > 1e-4f) {
        MoveContent(offset);
        if (std::abs(offset.x) > 1e-4f) pVelocity.x = 0.0f;
        if (std::abs(offset.y) > 1e-4f) pVelocity.y = 0.0f;
    }
}

Vector2 ScrollRect::PointerInView(Vector2 aScreenPoint) const {
    const RectTransform* view = View();
    return view ? view->ScreenToLocal(aScreenPoint) : aScreenPoint;
}

void ScrollRect::OnBeginDrag(const PointerEventData& aEvent) {
    // Set before the call to OnDrag below, which returns at once while this is false.
    pDragging = true;
    pVelocity = {};
    // The content follows the pointer from where it went down, so the drag threshold is not lost.
    pDragLast = PointerInView(aEvent.pressPosition);
    OnDrag(aEvent);
}

void ScrollRect::OnDrag(const PointerEventData& aEvent) {
    if (!pDragging) return;
    const Vector2 pointer = PointerInView(aEvent.position);
    const Vector2 delta = pointer - pDragLast;
    // Follows the pointer even when the clamp holds the content back, so reversing the drag at an
    // end moves the content at once.
    pDragLast = pointer;
    MoveContent(delta);
    LayoutAfterChildren();
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        const Vector2 speed = delta / dt;
        // Averaging with the previous speed evens out jumps between frames: 100 before and 300 in
        // this frame give 200. A frame without elapsed time leaves the speed as it was.
        pVelocity = pVelocity * 0.5f + speed * 0.5f;
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&) { pDragging = false; }

void ScrollRect::OnScroll(const PointerEventData& aEvent) {
    Vector2 delta;
    // With both axes enabled the wheel scrolls vertically only. A positive step lowers the content
    // and so shows more of its top: 1 step at sensitivity 20 moves it by -20.
    if (vertical) delta.y = -aEvent.scrollDelta * scrollSensitivity;
    else delta.x = aEvent.scrollDelta * scrollSensitivity;
    MoveContent(delta);
    LayoutAfterChildren();
}

void ScrollRect::Update() {
    if (pDragging || !inertia) return;
    const float dt = Time::unscaledDeltaTime();
    // Speeds below one unit per second are dropped, so the glide ends instead of creeping on. With
    // no time elapsed the speed is kept for a later frame.
    if (dt <= 0.0f || pVelocity.Magnitude() < 1.0f) {
        if (dt > 0.0f) pVelocity = {};
        return;
    }
    // The power makes the slowdown independent of the frame rate: two frames of 0.5 s multiply to
    // the same factor as one of 1 s.
    pVelocity = pVelocity * std::pow(decelerationRate, dt);
    MoveContent(pVelocity * dt);
    LayoutAfterChildren();
}

}  // namespace platform
