#pragma once
// ScrollRect: a scroll view. Its `content` (a rectangle below `viewport`, usually its child) moves
// when dragged or scrolled, along the enabled axes, and keeps moving with inertia after a drag
// (unscaled time). With `Clamped` movement the content never leaves the viewport open: a content
// smaller than the viewport stays inside it. The normalised position is 0 at the left (bottom)
// end and 1 at the right (top) end; setting it scrolls there.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class RectTransform;

class ScrollRect final : public Component, public PointerHandler, public LayoutController {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    // The visible window; the own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Part of the speed kept after one second.
    float decelerationRate = 0.135f;
    // Canvas units per step of the scroll wheel.
    float scrollSensitivity = 20.0f;
    // The normalised position after each move.
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 aPosition);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float aValue);
    void SetVerticalNormalizedPosition(float aValue);
    Vector2 velocity() const { return pVelocity; }
    void StopMovement() { pVelocity = {}; }

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& aEvent) override;
    void OnDrag(const PointerEventData& aEvent) override;
    void OnEndDrag(const PointerEventData& aEvent) override;
    bool TakesScroll() const override { return true; }
    void OnScroll(const PointerEventData& aEvent) override;
    void LayoutAfterChildren() override;

private:
    void Update() override;
    RectTransform* View() const;
    // Content and view rectangles in the view's own space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Moves the content by aDelta in the view's space (only along enabled axes).
    void MoveContent(Vector2 aDelta);
    // The move that brings the content back inside; zero when it is inside.
    Vector2 ClampOffset() const;
    Vector2 PointerInView(Vector2 aScreenPoint) const;

    bool pDragging = false;
    Vector2 pVelocity;
    Vector2 pDragLast;
};

}  // namespace platform
