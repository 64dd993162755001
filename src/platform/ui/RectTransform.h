#pragma once
// The rectangle of an interface element, placed in its parent's rectangle by anchors, a pivot, an
// offset and a size:
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//                         (equal anchors pin a point; different ones stretch with the parent)
//   pivot                 the point of the own rectangle that the offset places (0..1 each way)
//   anchoredPosition      offset of the pivot from the anchor point (the pivot-weighted point
//                         of the anchor box)
//   sizeDelta             the size beyond the anchor box (the whole size when the anchors meet)
// The object's Transform carries the result: the layout writes its local position (x, y), and
// position, rotation and scale of the Transform apply when the element is drawn or hit. Code that
// moves the Transform itself (copied tiles placed at local (x, y, 0), re-parenting that keeps the
// world position) is taken in: the next layout turns the move into the anchored position. A new
// element keeps its anchored position (zero, or what a document gave) while its Transform sits at
// the parent's origin; a Transform placed elsewhere (a copy, an object placed before it became an
// element) gives the anchored position instead. Documents give the anchored position.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return pAnchorMin; }
    Vector2 anchorMax() const { return pAnchorMax; }
    Vector2 pivot() const { return pPivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return pSizeDelta; }
    void SetAnchorMin(Vector2 aAnchor);
    void SetAnchorMax(Vector2 aAnchor);
    void SetAnchors(Vector2 aMin, Vector2 aMax);
    void SetPivot(Vector2 aPivot);
    void SetAnchoredPosition(Vector2 aPosition);
    void SetSizeDelta(Vector2 aSize);
    // Makes the rectangle aSize long along the axis, whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(Axis aAxis, float aSize);
    void SetSize(Vector2 aSize);

    // The rectangle in its own space: origin at the pivot, canvas units.
    Rect rect() const;
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    void SetWidth(float aWidth) { SetSizeWithCurrentAnchors(Axis::Horizontal, aWidth); }
    void SetHeight(float aHeight) { SetSizeWithCurrentAnchors(Axis::Vertical, aHeight); }

    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&aCorners)[4]) const;
    // The screen-aligned box around the corners.
    Rect screenRect() const;
    // Whether a screen point (pixels, from the bottom-left) lies on the rectangle, rotation and
    // scale included.
    bool ContainsScreenPoint(Vector2 aPoint) const;
    // A screen point in the own rectangle space.
    Vector2 ScreenToLocal(Vector2 aPoint) const;

    // The rectangle of the parent object; nullptr at the top or below a plain object.
    RectTransform* parentRect() const;
    // The top canvas above (or on) this object; nullptr when there is none.
    Canvas* rootCanvas() const;

    // Writes the placement into the Transform (the layout does it every frame; the setters do
    // it at once for this element and its descendants).
    void Apply();

private:
    friend class Canvas;

    void TakeInTransform();
    // The canvas on this object when it is a root canvas.
    const Canvas* DrivingCanvas() const;
    void ApplySubtree();
    Vector2 AnchorReference() const;

    Vector2 pAnchorMin{0.5f, 0.5f};
    Vector2 pAnchorMax{0.5f, 0.5f};
    Vector2 pPivot{0.5f, 0.5f};
    Vector2 pAnchoredPosition;
    Vector2 pSizeDelta{100.0f, 100.0f};
    bool pPlaced = false;   // the Transform has been taken in once
    Vector2 pWrittenLocal;  // local (x, y) written by the last Apply
    Vector2 pWrittenReference;
    Ref<Canvas> pCanvas;  // the canvas on this object, if any
};

}  // namespace platform
