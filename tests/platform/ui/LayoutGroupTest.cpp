/*
 * Checks where a grid layout puts its cells and how a scroll view moves a strip of tiles inside a
 * masked viewport. Each test builds its elements in a fresh UiWorld, sets the layout's fields and
 * then runs a frame, after which it reads the resulting screen rectangles. The scroll test is one
 * long sequence: position, clamping, drag, inertia, tap and wheel act on the same content, so each
 * step starts from where the step before left it. Screen rectangles have y pointing up, while the
 * grid expectations are written from the top down.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;
using test::Placement;
using test::UiWorld;

namespace {

// Screen rectangle of a child relative to the top-left corner of its parent (y down).
Rect FromTopLeft(const SceneObject& aParent, const SceneObject& aChild) {
    const Rect parent = aParent.GetComponent<RectTransform>()->screenRect();
    // Both rectangles are in screen pixels, so the result equals canvas units only while the
    // canvas scale is 1, as it is at the fixture's default 1280x720.
    const Rect child = aChild.GetComponent<RectTransform>()->screenRect();
    // The vertical offset is the distance between the two top edges, which turns y up into y down:
    // a child whose top is 30 below its parent's top gives y = 30.
    return {child.x - parent.x, parent.yMax() - child.yMax(), child.width, child.height};
}

}  // namespace

TEST(GridLayout, PlacesActiveChildrenInCells) {
    UiWorld ui;
    SceneObject& grid = ui.Element("Days", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 400}});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 5};
    layout.padding = {20, 0, 30, 0};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    std::vector<SceneObject*> cells;
    // The empty placement leaves the default 100x100 size in the middle of the parent; the grid
    // replaces both position and size.
    for (int i = 0; i < 6; ++i) cells.push_back(&ui.Element("Day" + std::to_string(i + 1), {}, &grid));
    cells[2]->SetActive(false);  // hidden children take no cell
    ui.Frame();
    EXPECT_EQ(layout.columns(), 2);
    // Five shown children in two columns need three rows, the last one half full.
    EXPECT_EQ(layout.rows(), 3);
    test::ExpectRect(FromTopLeft(grid, *cells[0]), {20, 30, 100, 50}, "first");
    // The left padding, one cell and one gap give x = 20 + 100 + 10 = 130. Going down, a row adds
    // 50 + 5, so the second row starts at 30 + 55 = 85 and the third at 140.
    test::ExpectRect(FromTopLeft(grid, *cells[1]), {130, 30, 100, 50}, "second");
    test::ExpectRect(FromTopLeft(grid, *cells[3]), {20, 85, 100, 50}, "third shown");
    test::ExpectRect(FromTopLeft(grid, *cells[5]), {20, 140, 100, 50}, "fifth shown");

    // Columns first, from the lower right.
    layout.startAxis = GridLayoutGroup::Axis::Vertical;
    layout.startCorner = GridLayoutGroup::Corner::LowerRight;
    layout.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    layout.constraintCount = 2;
    layout.padding = {};
    ui.Frame();
    // Five children in two rows make three columns, a block of 3 * 100 + 2 * 10 = 320 by 2 * 50 +
    // 5 = 105. The start corner is a corner of that block, which itself stays at the top left of
    // the 400x400 grid, so the first cell is at 320 - 100 = 220 and 105 - 50 = 55.
    test::ExpectRect(FromTopLeft(grid, *cells[0]), {220, 55, 100, 50}, "lower right");
    test::ExpectRect(FromTopLeft(grid, *cells[1]), {220, 0, 100, 50}, "above it");
    test::ExpectRect(FromTopLeft(grid, *cells[3]), {110, 55, 100, 50}, "next column");

    // A flexible grid fits as many columns as the width holds.
    layout.startAxis = GridLayoutGroup::Axis::Horizontal;
    layout.startCorner = GridLayoutGroup::Corner::UpperLeft;
    layout.constraint = GridLayoutGroup::Constraint::Flexible;
    grid.GetComponent<RectTransform>()->SetSizeDelta({335, 400});
    ui.Frame();
    // Three columns take 320 of the 335 units and a fourth would need 430. The padding was cleared
    // above, so the whole width counts.
    EXPECT_EQ(layout.columns(), 3);
    EXPECT_EQ(layout.rows(), 2);
}

TEST(ScrollView, NormalisedPositionClampingAndDrag) {
    UiWorld ui;
    // A horizontal strip of eight 150-wide day tiles in a 400-wide viewport.
    SceneObject& view = ui.Element("DailyRewards", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 120}});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    SceneObject& content = ui.Element("Content", {{0, 0}, {0, 1}, {0, 1}, {0, 0}, {0, 0}}, &view);
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {150, 120};
    grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    std::vector<Button*> tiles;
    for (int i = 0; i < 8; ++i) tiles.push_back(&ui.ButtonAt("Day" + std::to_string(i + 1), {}, &content));
    scroll.content = Ref<RectTransform>(content.GetComponent<RectTransform>());
    scroll.vertical = false;
    ui.Frame();
    // The fitter takes its width from the grid: eight tiles of 150 without spacing make 1200,
    // which leaves 1200 - 400 = 800 units to scroll.
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->width(), 1200.0f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.0f, 1e-4f);

    scroll.SetHorizontalNormalizedPosition(1.0f);
    ui.Frame();
    const Rect contentRect = content.GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(contentRect.xMax(), 500.0f, 1e-3f) << "the right end meets the viewport's right edge";
    scroll.SetHorizontalNormalizedPosition(0.5f);
    // Half of the 800 hidden units lies to the left of the viewport, whose own left edge is at
    // 100. The setter moves the content at once, so no frame is needed before reading it.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->screenRect().x, 100.0f - 400.0f, 1e-3f);

    // Pushed past its end, the content comes back inside.
    content.GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
    ui.Frame();
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.0f, 1e-4f);

    // Dragging over a tile scrolls and cancels the tile's click; the tile hidden by the mask
    // takes no hits.
    int clicks = 0;
    for (Button* tile : tiles) tile->onClick.AddListener([&] { ++clicks; });
    // The strip now runs from x = 100 to 1300, so this point lies over it but beyond the
    // viewport's right edge at 500.
    EXPECT_TRUE(EventSystem::RaycastAll({700, 150}).empty());
    ui.Press({400, 150});
    ui.MoveTo({350, 150});
    ui.MoveTo({250, 150});
    // The pointer went from 400 to 250, so the content moves by the full 150. No drag threshold is
    // taken off the distance.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->screenRect().x, 100.0f - 150.0f, 1e-3f)
        << "the content follows the pointer from where it went down";
    ui.Release({250, 150});
    EXPECT_EQ(clicks, 0);
    // Taken right after the release, so that the movement in the next five frames can come from
    // inertia alone.
    const float released = content.GetComponent<RectTransform>()->screenRect().x;
    ui.Frames(5);
    EXPECT_LT(content.GetComponent<RectTransform>()->screenRect().x, released - 1.0f) << "inertia";
    // Without this the content could still be gliding, and the exact 20 unit wheel step checked
    // below would not hold.
    scroll.StopMovement();
    ui.Click({300, 150});
    EXPECT_EQ(clicks, 1) << "a tap still clicks";

    // The wheel scrolls a horizontal view sideways.
    const float before = content.GetComponent<RectTransform>()->screenRect().x;
    ui.queue().MovePointer({300, 150});
    ui.queue().Scroll(-1.0f);
    ui.Frame();
    // One notch of the wheel downwards moves the content 20 units to the left, towards its end.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->screenRect().x, before - 20.0f, 1e-3f);
}
