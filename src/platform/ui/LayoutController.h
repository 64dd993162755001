#pragma once
// Components that size or place rectangles during the canvas layout. For each active object, top
// down: the size controllers of the object (content fitters), then its own placement, then the
// child controllers (layout groups), then the children; after the children, the finishing step
// (scroll views clamp their content once its size is known).
namespace platform {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void LayoutOwnSize() {}
    virtual void LayoutChildren() {}
    virtual void LayoutAfterChildren() {}
};

// Something with a size of its own: a text's lines, a grid's cells.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

}  // namespace platform
