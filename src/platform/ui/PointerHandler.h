#pragma once
// What the event system tells interface components about pointers (the mouse is pointer -1,
// touches count from 0). A component that derives from PointerHandler receives the events of the
// rectangles it or its descendants show, as long as it is enabled on an active object; an event
// goes to the nearest such object above what was hit (a button's label passes its clicks to the
// button). Drags and scrolls go to the nearest component that takes them (a scroll view behind a
// list of buttons): a drag that starts there cancels the press of the button.
#include "platform/core/Vector.h"

namespace platform {

class SceneObject;

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;       // screen pixels from the bottom-left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the pointer went down
    float scrollDelta = 0.0f;
    SceneObject* hit = nullptr;      // topmost element under the pointer
    SceneObject* pressed = nullptr;  // receiver of the press, while the pointer is down
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up on the same receiver, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}

    virtual bool TakesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual bool TakesScroll() const { return false; }
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace platform
