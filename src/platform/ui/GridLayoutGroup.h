#pragma once
// GridLayoutGroup: places the active children of its object in cells of `cellSize`, `spacing`
// apart, inside the `padding`, starting at `startCorner` and filling rows first (`Horizontal`) or
// columns first. The number of columns (or rows) is fixed by `constraint`, or, when flexible, as
// many as fit the width (or height). Children get top-left anchors and the cell's size.
#include "platform/core/Component.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class GridLayoutGroup final : public Component, public LayoutController, public LayoutSource {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    // Where the block of cells sits when it is smaller than the rectangle.
    using Alignment = platform::Anchor;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Alignment childAlignment = Alignment::UpperLeft;

    // Columns and rows for the active children in the current rectangle.
    int columns() const;
    int rows() const;
    float preferredWidth() const override;
    float preferredHeight() const override;

    void LayoutChildren() override;

private:
    std::vector<RectTransform*> Children() const;
    void Grid(int aCount, int& aColumns, int& aRows) const;
};

// ContentSizeFitter: sizes its rectangle to what it holds (the layout group or text on the same
// object), along the axes set to `PreferredSize`. Anchors are not changed: a fitted axis should
// not stretch.
class ContentSizeFitter final : public Component, public LayoutController {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void LayoutOwnSize() override;
};

}  // namespace platform
