/*
 * Arranges child rectangles in a grid of equal cells and sizes a rectangle to what its content
 * prefers. The grid's shape is worked out anew from the active children on each call, and the
 * counts, the preferred size and the placement share that one calculation. The fitter asks another
 * component on its object for the preferred size and applies it to its own rectangle. A flexible
 * grid's shape depends on its current size, so the order of sizing and laying out matters.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Inactive children and those without a RectTransform take no cell, so the ones after them move
// up.
std::vector<RectTransform*> GridLayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const SceneObject& object = sceneObject();
    for (int i = 0; i < object.childCount(); ++i) {
        SceneObject* child = object.GetChild(i);
        if (!child->activeSelf()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

// Gives 0 x 0 for no children, otherwise at least 1 x 1. The second count is rounded up: 7
// children in 3 fixed columns need (7 + 2) / 3 = 3 rows. The fixed count is capped by the
// children, so 2 children with 5 fixed columns give 2 columns.
void GridLayoutGroup::Grid(int aCount, int& aColumns, int& aRows) const {
    aColumns = aRows = 0;
    if (aCount <= 0) return;
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        aColumns = std::min(fixed, aCount);
        aRows = (aCount + aColumns - 1) / aColumns;
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        aRows = std::min(fixed, aCount);
        aColumns = (aCount + aRows - 1) / aRows;
        return;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    const Vector2 size = own ? own->size() : Vector2{};
    if (startAxis == Axis::Horizontal) {
        // n cells have n - 1 gaps, so one extra gap is added to the room and each cell is counted
        // with its gap. Width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3.
        // The small addend keeps a rounding error from losing a column that just fits, and the
        // clamp leaves one column when even a single cell is too wide.
        const float room = size.x - padding.left - padding.right + spacing.x;
        aColumns = std::clamp(
            static_cast<int>(std::floor(room / std::max(cellSize.x + spacing.x, 1e-3f) + 1e-3f)), 1, aCount);
        aRows = (aCount + aColumns - 1) / aColumns;
    } else {
        const float room = size.y - padding.top - padding.bottom + spacing.y;
        aRows = std::clamp(
            static_cast<int>(std::floor(room / std::max(cellSize.y + spacing.y, 1e-3f) + 1e-3f)), 1, aCount);
        aColumns = (aCount + aRows - 1) / aRows;
    }
}

int GridLayoutGroup::columns() const {
    int c = 0, r = 0;
    Grid(static_cast<int>(Children().size()), c, r);
    return c;
}

int GridLayoutGroup::rows() const {
    int c = 0, r = 0;
    Grid(static_cast<int>(Children().size()), c, r);
    return r;
}

float GridLayoutGroup::preferredWidth() const {
    const int count = static_cast<int>(Children().size());
    int c = 0, r = 0;
    Grid(count, c, r);
    // A flexible grid filling rows would take every child in one row if it could.
    if (constraint == Constraint::Flexible && startAxis == Axis::Horizontal) c = count;
    // Three columns of 100 with spacing 10 and no padding give 320; the max keeps an empty grid
    // from subtracting a gap.
    return padding.left + padding.right + static_cast<float>(c) * cellSize.x +
           static_cast<float>(std::max(c - 1, 0)) * spacing.x;
}

float GridLayoutGroup::preferredHeight() const {
    const int count = static_cast<int>(Children().size());
    int c = 0, r = 0;
    Grid(count, c, r);
    // When rows are filled first, r instead comes from Grid and so from the present width, which
    // should be set before this is asked.
    if (constraint == Constraint::Flexible && startAxis == Axis::Vertical) r = count;
    return padding.top + padding.bottom + static_cast<float>(r) * cellSize.y +
           static_cast<float>(std::max(r - 1, 0)) * spacing.y;
}

void GridLayoutGroup::LayoutChildren() {
    const std::vector<RectTransform*> children = Children();
    const int count = static_cast<int>(children.size());
    int c = 0, r = 0;
    Grid(count, c, r);
    if (count == 0) return;
    const RectTransform* own = GetComponent<RectTransform>();
    const Vector2 size = own ? own->size() : Vector2{};

    const Vector2 block{static_cast<float>(c) * cellSize.x + static_cast<float>(c - 1) * spacing.x,
                        static_cast<float>(r) * cellSize.y + static_cast<float>(r - 1) * spacing.y};
    // The value is read as row * 3 + column, and each part becomes a share of the free space: 4
    // gives 0.5 and 0.5, which centres the block. A block larger than the inner area makes that
    // space negative, so it sticks out by the same shares.
    const int alignment = static_cast<int>(childAlignment);
    const float alignX = static_cast<float>(alignment % 3) * 0.5f;
    const float alignY = static_cast<float>(alignment / 3) * 0.5f;
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    // Top-left of the block, measured from the rectangle's top-left (y down).
    const float startX = padding.left + (innerWidth - block.x) * alignX;
    const float startY = padding.top + (innerHeight - block.y) * alignY;

    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Filling rows with c = 3 puts child 4 in column 1, row 1; filling columns divides by r
        // instead. The start corner then mirrors the result, so from the right column 0 becomes 2.
        int column = startAxis == Axis::Horizontal ? i % c : i / r;
        int row = startAxis == Axis::Horizontal ? i / c : i % r;
        if (fromRight) column = c - 1 - column;
        if (fromBottom) row = r - 1 - row;
        const float left = startX + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        // The setters run only on a difference, so laying out a settled grid again changes
        // nothing.
        if (!(child.anchorMin() == Vector2{0, 1}) || !(child.anchorMax() == Vector2{0, 1}))
            child.SetAnchors({0, 1}, {0, 1});
        if (!(child.sizeDelta() == cellSize)) child.SetSizeDelta(cellSize);
        const Vector2 pivot = child.pivot();
        // The position is that of the pivot, measured from the parent's top-left with y up. A cell
        // of 100 x 40 at left 110, top 0 with its pivot in the middle goes to (160, -20).
        const Vector2 position{left + pivot.x * cellSize.x, -(top + (1.0f - pivot.y) * cellSize.y)};
        if (!(child.anchoredPosition() == position)) child.SetAnchoredPosition(position);
    }
}

// Uses the first other enabled component that is a LayoutSource, in component order; without one,
// or without a RectTransform, the size is left alone.
void ContentSizeFitter::LayoutOwnSize() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const LayoutSource* source = nullptr;
    for (Component* component : sceneObject().components()) {
        if (component == this || !component->isActiveAndEnabled()) continue;
        if ((source = dynamic_cast<const LayoutSource*>(component))) break;
    }
    if (!source) return;
    // Width is settled before the height is asked, because a flexible grid filling rows counts
    // them from its width. Differences up to 1e-4 are ignored, so rounding does not cause a new
    // write at each layout.
    if (horizontalFit == Fit::PreferredSize) {
        const float width = source->preferredWidth();
        if (std::abs(own->width() - width) > 1e-4f) own->SetWidth(width);
    }
    if (verticalFit == Fit::PreferredSize) {
        const float height = source->preferredHeight();
        if (std::abs(own->height() - height) > 1e-4f) own->SetHeight(height);
    }
}

}  // namespace platform
