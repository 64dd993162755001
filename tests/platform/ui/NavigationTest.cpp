/*
 * Drives the selection through menus with axes, buttons, keys and a gamepad, and checks which
 * element ends up selected or clicked. Input is queued on the UiWorld and takes effect when a
 * frame runs, where the event system turns it into moves and submits. A direction that stays
 * pushed repeats after a delay, so tests that want single moves let the axis return to zero for a
 * frame between pushes. Most expectations compare the name of the selected object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "UiFixture.h"
#include "platform/input/InputMapper.h"
#include "platform/input/KeyCodes.h"

using namespace platform;
using test::Placement;
using test::UiWorld;

namespace {

// Three buttons in a row and one below the middle one:   [A] [B] [C]
//                                                              [D]
struct Menu {
    // D is 20 units right of B's centre, so B is clearly the closest of the upper three when
    // moving up from D. The members are references to components in the world, so a Menu must not
    // be used after its UiWorld is gone.
    explicit Menu(UiWorld& aUi)
        : a(aUi.ButtonAt("A", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 100}, {150, 60}})),
          b(aUi.ButtonAt("B", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {150, 60}})),
          c(aUi.ButtonAt("C", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {150, 60}})),
          d(aUi.ButtonAt("D", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -150}, {150, 60}})) {}
    Button& a;
    Button& b;
    Button& c;
    Button& d;
};

std::string Selected(const UiWorld& aUi) {
    // The event system has no selection until something is selected, so null gets a name of its
    // own that no button here uses.
    const SceneObject* selected = aUi.events->currentSelectedSceneObject();
    return selected ? selected->name() : "none";
}

// The axis keeps its value after the frames have run, so a caller has to set it back to 0 to let
// go. The default step of 0.1 s is longer than a normal frame.
void Hold(UiWorld& aUi, const char* aAxis, float aValue, int aFrames, double aSeconds = 0.1) {
    aUi.queue().SetAxis(aAxis, aValue);
    aUi.Frames(aFrames, aSeconds);
}

}  // namespace

TEST(Navigation, AutomaticMovesToTheNearestElementInThatDirection) {
    UiWorld ui;
    Menu menu(ui);
    ui.Frame();
    Hold(ui, "Horizontal", 1.0f, 1);
    EXPECT_EQ(Selected(ui), "none") << "nothing selected, nothing to move";

    // The axis is let go before A is selected, so that the first step below counts as a new push.
    Hold(ui, "Horizontal", 0.0f, 1);
    menu.a.Select();
    struct Step {
        const char* axis;
        float value;
        const char* expected;
    };
    const Step steps[] = {
        {"Horizontal", 1, "B"},  {"Horizontal", 1, "C"}, {"Horizontal", 1, "C"},  // nothing further right
        {"Vertical", -1, "D"},   {"Vertical", 1, "B"},   {"Horizontal", -1, "A"},
        {"Vertical", 0.3f, "A"},  // inside the dead zone
    };
    // The steps form a path, each starting from the selection the one before left. From C, down
    // reaches D, the only element below, and up from D reaches B, not C where the path came from.
    for (const Step& step : steps) {
        Hold(ui, step.axis, step.value, 1);
        // Letting go for a frame makes the next step a fresh push, even when it has the same
        // direction, as the first three have.
        Hold(ui, step.axis, 0.0f, 1);
        EXPECT_EQ(Selected(ui), step.expected) << step.axis << " " << step.value;
    }

    // Elements that cannot be used are passed over.
    menu.b.SetInteractable(false);
    Hold(ui, "Horizontal", 1, 1);
    Hold(ui, "Horizontal", 0, 1);
    // The selection was on A, so the move to the right goes past B to C.
    EXPECT_EQ(Selected(ui), "C");
}

TEST(Navigation, HeldDirectionRepeatsAfterADelay) {
    UiWorld ui;
    SceneObject* previous = nullptr;
    for (int i = 0; i < 12; ++i) {
        Button& button = ui.ButtonAt("Item" + std::to_string(i),
                                     {{0, 1}, {0, 1}, {0, 1}, {10, -10 - 55.0f * i}, {200, 50}});
        if (i == 0) button.Select();
        previous = &button.sceneObject();
    }
    (void)previous;
    ui.events->repeatDelay = 0.5f;
    ui.events->inputActionsPerSecond = 10.0f;
    // Frames of 0.05 s: a move at once, the next after 0.5 s, then one every 0.1 s.
    Hold(ui, "Vertical", -1.0f, 1, 0.05);
    EXPECT_EQ(Selected(ui), "Item1");
    // Nine more frames bring the time since the first move to 0.45 s; the tenth, below, completes
    // the 0.5 s delay.
    Hold(ui, "Vertical", -1.0f, 9, 0.05);
    EXPECT_EQ(Selected(ui), "Item1") << "still inside the repeat delay";
    Hold(ui, "Vertical", -1.0f, 1, 0.05);
    EXPECT_EQ(Selected(ui), "Item2");
    Hold(ui, "Vertical", -1.0f, 4, 0.05);
    // Four frames are 0.2 s, which at ten actions per second gives two moves.
    EXPECT_EQ(Selected(ui), "Item4");
    // One frame at zero ends the repeat, so the next push does not wait for the delay or the
    // repeat interval.
    Hold(ui, "Vertical", 0.0f, 1, 0.05);
    Hold(ui, "Vertical", -1.0f, 1, 0.05);
    EXPECT_EQ(Selected(ui), "Item5") << "a fresh press moves at once";
}

TEST(Navigation, ExplicitTargetsAndModes) {
    UiWorld ui;
    Menu menu(ui);
    // The achievements button goes up to play and right to quit, nowhere else.
    menu.d.navigation = Selectable::NavigationMode::Explicit;
    menu.d.selectOnUp = Ref<Selectable>(&menu.a);
    menu.d.selectOnRight = Ref<Selectable>(&menu.c);
    menu.d.Select();
    ui.Frame();
    // Down and left have no explicit target, so the selection stays on D instead of falling back
    // to the nearest element.
    for (auto [axis, value] : {std::pair{"Vertical", -1.0f}, std::pair{"Horizontal", -1.0f}}) {
        Hold(ui, axis, value, 1);
        Hold(ui, axis, 0, 1);
        EXPECT_EQ(Selected(ui), "D");
    }
    Hold(ui, "Horizontal", 1, 1);
    Hold(ui, "Horizontal", 0, 1);
    EXPECT_EQ(Selected(ui), "C");
    // The move to the right left D, so D is selected again before trying up.
    menu.d.Select();
    Hold(ui, "Vertical", 1, 1);
    Hold(ui, "Vertical", 0, 1);
    // Automatic navigation would go up from D to B, as the first test shows; the explicit target
    // overrides that.
    EXPECT_EQ(Selected(ui), "A");

    // Horizontal-only elements ignore up and down; None is never a target.
    menu.a.navigation = Selectable::NavigationMode::Horizontal;
    menu.b.navigation = Selectable::NavigationMode::None;
    Hold(ui, "Vertical", -1, 1);
    Hold(ui, "Vertical", 0, 1);
    EXPECT_EQ(Selected(ui), "A");
    Hold(ui, "Horizontal", 1, 1);
    Hold(ui, "Horizontal", 0, 1);
    EXPECT_EQ(Selected(ui), "C") << "B does not take part in navigation";
}

TEST(Navigation, SubmitClicksTheSelection) {
    UiWorld ui;
    Menu menu(ui);
    int clicks = 0;
    menu.b.onClick.AddListener([&] { ++clicks; });
    ui.queue().PressButton("Submit");
    ui.Frame();
    EXPECT_EQ(clicks, 0) << "nothing selected";
    // The button is let go before B is selected, so the click below comes from a new press.
    ui.queue().ReleaseButton("Submit");
    menu.b.Select();
    ui.Frame();
    ui.queue().PressButton("Submit");
    ui.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu.b.currentState(), Selectable::State::Pressed) << "a submitted button shows its press";
    // Ten frames are about a sixth of a second. By then the button has gone back from its pressed
    // look to the selected one, although Submit is still held.
    ui.Frames(10);
    EXPECT_EQ(clicks, 1) << "held submit clicks once";
    EXPECT_EQ(menu.b.currentState(), Selectable::State::Selected);

    // A selected object that is hidden takes no submit.
    ui.queue().ReleaseButton("Submit");
    ui.Frame();
    menu.b.sceneObject().SetActive(false);
    ui.queue().PressButton("Submit");
    ui.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST(Navigation, KeysAndGamepadThroughTheInputDocument) {
    // The input document is read from disk. Without the environment variable the path is relative
    // to the directory the tests run in.
    const char* assets = std::getenv("TOLVEK_ASSETS");
    // The mapper is declared before the world, which receives a pointer to it, so it is destroyed
    // after the world.
    InputMapper mapper(InputMap::LoadFile(std::string(assets ? assets : "assets") + "/Input/InputMap.json"));
    UiWorld ui(1280, 720, &mapper);
    Menu menu(ui);
    int clicks = 0;
    menu.c.onClick.AddListener([&] { ++clicks; });
    menu.a.Select();
    ui.Frame();

    // Press and release each get their own frame, so the direction is seen held for one frame and
    // is back at rest before the next input.
    ui.queue().PressKey(Key::Right);
    ui.Frame();
    ui.queue().ReleaseKey(Key::Right);
    ui.Frame();
    EXPECT_EQ(Selected(ui), "B");
    ui.queue().PressGamepadButton(static_cast<int>(GamepadButton::DPadRight));
    ui.Frame();
    ui.queue().ReleaseGamepadButton(static_cast<int>(GamepadButton::DPadRight));
    ui.Frame();
    EXPECT_EQ(Selected(ui), "C");
    ui.queue().SetGamepadAxis(static_cast<int>(GamepadAxis::LeftY), -1.0f);
    ui.Frame();
    ui.queue().SetGamepadAxis(static_cast<int>(GamepadAxis::LeftY), 0.0f);
    ui.Frame();
    EXPECT_EQ(Selected(ui), "D") << "the left stick pushed down";
    // Up from D goes to B and right from there to C, the button that counts the clicks.
    ui.queue().PressKey(Key::Up);
    ui.Frame();
    ui.queue().ReleaseKey(Key::Up);
    ui.Frame();
    ui.queue().PressKey(Key::Right);
    ui.Frame();
    ui.queue().ReleaseKey(Key::Right);
    ui.Frame();
    EXPECT_EQ(Selected(ui), "C");

    ui.queue().PressKey(Key::Return);
    ui.Frame();
    ui.queue().ReleaseKey(Key::Return);
    ui.Frame();
    ui.queue().PressGamepadButton(static_cast<int>(GamepadButton::A));
    ui.Frame();
    EXPECT_EQ(clicks, 2) << "Return and the gamepad's A submit";
}
