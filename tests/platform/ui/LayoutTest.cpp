/*
 * Checks how anchors, pivots, canvas scale and the plain transform together decide an element's
 * rectangle on the screen. The expected values are in pixels with y up, worked out in canvas units
 * and multiplied by the canvas scale. Tests change the resolution, a parent's size, the transform
 * or the parent itself and compare the rectangle afterwards. A resolution change is followed by a
 * frame before the result is read, while a RectTransform setter is expected to act without one.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace platform;
using test::Placement;
using test::UiWorld;

namespace {

// One placement on the canvas and the pixel rectangle it must have at three resolutions. The
// placement lists minimum anchor, maximum anchor, pivot, position and size in that order. Where
// the anchors are apart, the size is added to the span between them, so -20 on a 1280 wide canvas
// gives 1260.
struct LayoutCase {
    const char* name;
    Placement placement;
    Rect at1280x720;
    Rect at1920x1080;
    Rect at1024x768;  // canvas 1280x960 at scale 0.8
};

// For example, the top-right corner case at 1024x768 starts at 1280 - 10 - 100 = 1170 and 960 - 10
// - 50 = 900 in canvas units, and times 0.8 that is 936 and 720.
const LayoutCase kCases[] = {
    {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}},
     {20, 30, 100, 50}, {30, 45, 150, 75}, {16, 24, 80, 40}},
    {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     {1170, 660, 100, 50}, {1755, 990, 150, 75}, {936, 720, 80, 40}},
    {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {540, 310, 200, 100}, {810, 465, 300, 150}, {432, 344, 160, 80}},
    {"stretched with a 10 unit margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
     {10, 10, 1260, 700}, {15, 15, 1890, 1050}, {8, 8, 1008, 752}},
    {"bottom edge stretched, pivot on top", {{0, 0}, {1, 0}, {0.5f, 1}, {0, 80}, {0, 60}},
     {0, 20, 1280, 60}, {0, 30, 1920, 90}, {0, 16, 1024, 48}},
};

}  // namespace

TEST(CanvasLayout, AnchorsAndPivotsFollowTheScreenSize) {
    for (const LayoutCase& layout : kCases) {
        // A new world for each case puts the screen back to 1280x720, whatever size the case
        // before ended with.
        UiWorld ui;
        RectTransform& rect = ui.Element(layout.name, layout.placement).GetComponent<RectTransform>()[0];
        ui.Frame();
        test::ExpectRect(rect.screenRect(), layout.at1280x720, std::string(layout.name) + " at 1280x720");
        Screen::SetResolution(1920, 1080, false);
        ui.Frame();
        EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.5f);
        test::ExpectRect(rect.screenRect(), layout.at1920x1080, std::string(layout.name) + " at 1920x1080");
        Screen::SetResolution(1024, 768, false);
        ui.Frame();
        // The width decides the scale here: 1024 / 1280 = 0.8. The height in canvas units then
        // follows as 768 / 0.8 = 960, so the canvas becomes taller than at the wider resolutions.
        EXPECT_FLOAT_EQ(ui.canvas->size().x, 1280.0f);
        EXPECT_FLOAT_EQ(ui.canvas->size().y, 960.0f);
        test::ExpectRect(rect.screenRect(), layout.at1024x768, std::string(layout.name) + " at 1024x768");
    }
}

TEST(CanvasLayout, ChildrenPlaceInTheirParentsRectangle) {
    UiWorld ui(1920, 1080);
    SceneObject& panel = ui.Element("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}});
    SceneObject& child = ui.Element("Child", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}}, &panel);
    SceneObject& strip = ui.Element("Strip", {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 40}}, &panel);
    ui.Frame();
    // Panel: 100..500 x 100..400 in canvas units, times 1.5.
    test::ExpectRect(child.GetComponent<RectTransform>()->screenRect(), {(500 - 55) * 1.5f, (400 - 25) * 1.5f, 75, 30}, "child");
    // The strip spans the panel's bottom edge, so its width is the panel's 400 units plus a size
    // of 0, or 600 pixels.
    test::ExpectRect(strip.GetComponent<RectTransform>()->screenRect(), {150, 150, 600, 60}, "strip");

    // The panel keeps its lower left corner at 100, 100 because its pivot is there. Its upper
    // right corner comes to 300, 200, and the child pinned to that corner has to follow.
    panel.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    // Setters apply at once, to the subtree as well.
    test::ExpectRect(child.GetComponent<RectTransform>()->screenRect(), {(300 - 55) * 1.5f, (200 - 25) * 1.5f, 75, 30}, "child after resize");
}

TEST(CanvasLayout, ScaleAndRotationOfTheTransformApply) {
    UiWorld ui;
    SceneObject& tile = ui.Element("Tile", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    tile.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    ui.Frame();
    // The scale works around the pivot in the middle, so the tile shrinks evenly to 40 pixels on
    // each side of 640, 360.
    test::ExpectRect(tile.GetComponent<RectTransform>()->screenRect(), {600, 320, 80, 80}, "scaled tile");
    tile.transform().SetLocalEulerAngles({0, 0, 45});
    ui.Frame();
    const RectTransform& rect = *tile.GetComponent<RectTransform>();
    // The turned 80 pixel square reaches about 56.6 pixels straight up, so 55 is inside, though it
    // would be outside the unturned tile. In the diagonal direction the square ends at 40, and the
    // point 38, 38 is about 53.7 away.
    EXPECT_TRUE(rect.ContainsScreenPoint({640, 360 + 55}));   // along the diagonal, inside
    EXPECT_FALSE(rect.ContainsScreenPoint({640 + 38, 360 + 38}));  // a corner of the unrotated tile
}

TEST(CanvasLayout, CodeThatMovesTheTransformSetsTheAnchoredPosition) {
    UiWorld ui;
    SceneObject& list = ui.Element("MissionList", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 500}});
    SceneObject& tile = ui.Element("1", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 70}}, &list);
    // A copied tile is placed by its local position, as the mission list does.
    tile.transform().SetLocalPosition({-190, 150 - 83 * 2, 0});
    ui.Frame();
    RectTransform& rect = *tile.GetComponent<RectTransform>();
    // Anchors and pivots are all centred here, so the local position and the anchored position are
    // the same numbers: 150 - 166 = -16.
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{-190, -16}));

    // A joystick pinned to the bottom-left corner keeps its offset when the screen changes.
    SceneObject& stick = ui.Element("JoystickLeft", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    // The local position is measured from the canvas's centre pivot, while the anchor is at the
    // corner, 640 left of it and 360 below. Taking that difference away leaves the offset 40, 30.
    stick.transform().SetLocalPosition({-640 + 40, -360 + 30, 0});
    ui.Frame();
    EXPECT_EQ(stick.GetComponent<RectTransform>()->anchoredPosition(), (Vector2{40, 30}));
    Screen::SetResolution(1024, 768, false);
    ui.Frame();
    // The offset survives in canvas units, so at scale 0.8 it becomes 32, 24 and the 200 unit size
    // becomes 160.
    test::ExpectRect(stick.GetComponent<RectTransform>()->screenRect(), {32, 24, 160, 160}, "stick at 1024x768");

    // Re-parenting that keeps the world position keeps the element where it was on the screen.
    const Rect before = rect.screenRect();
    // The true argument keeps the world position. The anchored position may have to change for the
    // new parent, so the test compares the screen rectangle instead.
    tile.SetParent(ui.canvasObject, true);
    ui.Frame();
    test::ExpectRect(rect.screenRect(), before, "tile after re-parenting");
}
