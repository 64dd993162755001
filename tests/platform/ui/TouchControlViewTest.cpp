#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapper.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/TouchControlView.h"

using namespace platform;
using test::Placement;
using test::UiWorld;

TEST(TouchControlView, ControlsSitWhereTheirElementsAreAndShowOnceTouched) {
    const char* assets = std::getenv("TOLVEK_ASSETS");
    InputMapper mapper(InputMap::LoadFile(std::string(assets ? assets : "assets") + "/Input/InputMap.json"));
    UiWorld ui(1920, 1080, &mapper);
    // The left stick in the bottom-left corner, 200 units wide (300 pixels at this size).
    SceneObject& stick = ui.Element("JoystickLeft", {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {200, 200}});
    stick.AddComponent<Image>();
    SceneObject& knob = ui.Element("Knob", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}}, &stick);
    knob.AddComponent<Image>();
    auto& view = stick.AddComponent<TouchControlView>();
    view.knob = Ref<RectTransform>(knob.GetComponent<RectTransform>());
    SceneObject& jump = ui.Element("JumpButton", {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {120, 120}});
    jump.AddComponent<Image>();
    auto& jumpView = jump.AddComponent<TouchControlView>();
    jumpView.kind = TouchControlView::Kind::Button;
    jumpView.input = "Jump";
    ui.Frame();

    TouchControls& controls = mapper.touchControls();
    const TouchControls::Joystick* left = controls.FindJoystick("JoystickLeft");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->center, (Vector2{(40 + 100) * 1.5f, (40 + 100) * 1.5f}));
    EXPECT_FLOAT_EQ(left->radius, 150.0f);
    ASSERT_NE(controls.FindButton("JumpButton"), nullptr);
    EXPECT_EQ(controls.FindButton("JumpButton")->center, (Vector2{1920 - 100 * 1.5f, 100 * 1.5f}));

    // No touch screen in use yet: nothing drawn, nothing hit.
    CanvasDrawList list;
    BuildCanvasDrawList(list);
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_TRUE(EventSystem::RaycastAll(left->center).empty());

    // A finger pushes the stick to the right: the named axis moves, the knob follows, the
    // controls show.
    ui.queue().TouchDown(0, left->center);
    ui.Frame();
    ui.queue().TouchMove(0, left->center + Vector2{75, 0});
    ui.Frame();
    EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.4f);
    EXPECT_NEAR(knob.GetComponent<RectTransform>()->anchoredPosition().x, 50.0f, 1e-3f) << "half the radius, in canvas units";
    BuildCanvasDrawList(list);
    EXPECT_EQ(list.vertices.size(), 12u);

    ui.queue().TouchDown(1, {1920 - 150, 150});
    ui.Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));

    // Hiding the element hides the control and lets go of it.
    stick.SetActive(false);
    ui.Frame();
    EXPECT_FALSE(controls.FindJoystick("JoystickLeft")->shown);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    // A layout that moves the stick (the flipped layout) moves the control.
    stick.SetActive(true);
    RectTransform& stickRect = *stick.GetComponent<RectTransform>();
    stickRect.SetAnchors({1, 0}, {1, 0});
    stickRect.SetPivot({1, 0});
    stickRect.SetAnchoredPosition({-40, 40});
    ui.Frame();
    EXPECT_EQ(controls.FindJoystick("JoystickLeft")->center, (Vector2{1920 - 140 * 1.5f, 140 * 1.5f}));
}
