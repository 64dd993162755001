/*
 * Checks how key, pointer, gamepad and touch events become named buttons and axes. A test queues
 * events, runs a frame and reads the result through the static Input calls; a queued event shows
 * up only once Frame has run. All tests share one document, and the expected values follow from
 * its sensitivity, gravity, dead zone and scale together with the frame length, which is 0.1 s
 * unless a test passes another.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "platform/core/Log.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/TouchControls.h"

using namespace platform;

namespace {

// Horizontal is listed twice on purpose: its key binding and its stick binding feed one axis.
// Vertical gives no sensitivity and so does not ramp. Changing a number here changes the expected
// values in the tests below.
constexpr const char* kDocument = R"({
  "buttons": [
    { "name": "Jump", "sources": ["Space", "Gamepad A"] },
    { "name": "Fire1", "sources": ["Mouse0"] },
    { "name": "Use", "sources": ["E"] }
  ],
  "axes": [
    { "name": "Horizontal", "negative": ["A"], "positive": ["D"], "sensitivity": 3, "gravity": 4, "snap": true },
    { "name": "Horizontal", "gamepadAxis": "LeftX", "deadZone": 0.2 },
    { "name": "Vertical", "negative": ["S"], "positive": ["W"] },
    { "name": "Mouse X", "mouse": "X", "scale": 0.1 },
    { "name": "Mouse ScrollWheel", "mouse": "ScrollWheel", "scale": 0.1 },
    { "name": "D-Pad Horizontal", "negative": ["Gamepad DPadLeft"], "positive": ["Gamepad DPadRight"] },
    { "name": "Fire1 Joystick Trigger", "gamepadAxis": "TriggerRight", "deadZone": 0.1 },
    { "name": "Inverted", "gamepadAxis": "RightY", "invert": true }
  ]
})";

// The queue takes gamepad buttons and axes as plain integers, so these two convert the enums.
constexpr int kPad(GamepadButton aButton) { return static_cast<int>(aButton); }
constexpr int kAxis(GamepadAxis aAxis) { return static_cast<int>(aAxis); }

// The three readings of a button, compared as one value. Pressed and released can both be true
// while held is false, when a press and its release fall into the same frame.
struct Edges {
    bool held, pressed, released;
    bool operator==(const Edges&) const = default;
};
Edges Of(std::string_view aName) {
    return {Input::GetButton(aName), Input::GetButtonDown(aName), Input::GetButtonUp(aName)};
}
// Lets a failed comparison print the three flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& aOut, const Edges& aEdges) {
    return aOut << "{held " << aEdges.held << ", pressed " << aEdges.pressed << ", released "
                << aEdges.released << "}";
}

class InputMapperTest : public test::InputFixture {
protected:
    // gtest builds a new fixture for each test, so the world, mapper and loop start afresh and no
    // held key or half-finished ramp carries over.
    void SetUp() override { Use(kDocument); }
};

// Held lasts from the press up to the frame of the release, while pressed and released are each
// true for a single frame.
TEST_F(InputMapperTest, AKeyPressesAndReleasesItsButtonInOneFrameEach) {
    queue().PressKey(Key::Space);
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{true, true, false}));
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{true, false, false}));
    queue().ReleaseKey(Key::Space);
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, true}));
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, false}));
}

TEST_F(InputMapperTest, TheFrameInputStateCarriesTheNamedResultsForEveryReader) {
    // The interface's navigation reads the input state itself: it sees the document's names.
    queue().PressKey(Key::Letter('s'));
    queue().PressGamepadButton(kPad(GamepadButton::A));
    Frame();
    // A reference to the world's own state, so the checks after the next Frame see the new results
    // without fetching it again.
    const InputState& state = world.input();
    EXPECT_TRUE(state.IsPublished("Vertical"));
    EXPECT_EQ(state.GetAxis("Vertical"), -1.0f);
    EXPECT_TRUE(state.GetButtonDown("Jump"));
    EXPECT_FALSE(state.GetVirtualButton("Jump").held) << "the virtual input is kept apart";

    // Without a mapper the state answers from the virtual input alone.
    loop = std::make_unique<FrameLoop>(world, FrameSystems{});
    // The loop was given a raw pointer to the mapper, so the loop is replaced before the mapper is
    // destroyed.
    mapper.reset();
    Frame();
    EXPECT_FALSE(state.IsPublished("Vertical"));
    EXPECT_EQ(state.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
}

// Both events are queued before the frame runs. The press must still be reported although nothing
// is held by the end of it.
TEST_F(InputMapperTest, ATapWithinOneFrameIsPressedAndReleasedInThatFrame) {
    queue().PressPointer(MouseButton::Left);
    queue().ReleasePointer(MouseButton::Left);
    Frame();
    EXPECT_EQ(Of("Fire1"), (Edges{false, true, true}));
    Frame();
    EXPECT_EQ(Of("Fire1"), (Edges{false, false, false}));
}

// The edges come from the combined state of all sources of a name: pressed when the first goes
// down, released when the last comes up.
TEST_F(InputMapperTest, TwoSourcesOfOneNameMakeOnePressAndOneRelease) {
    queue().PressKey(Key::Space);
    Frame();
    queue().PressGamepadButton(kPad(GamepadButton::A));
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{true, false, false})) << "a second source is no new press";
    queue().ReleaseKey(Key::Space);
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{true, false, false})) << "still held by the pad";
    queue().ReleaseGamepadButton(kPad(GamepadButton::A));
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, true}));
}

TEST_F(InputMapperTest, VirtualButtonsPressedDuringAFrameAreSeenOnceInTheNext) {
    // An interface button presses "Use" during a frame and lets go in the late step of the same
    // frame: the game sees one press and one release, in the next frame.
    Frame();
    Input::PressVirtualButton("Use");
    Input::ReleaseVirtualButton("Use");
    // Virtual calls made after a frame do not change what that frame reads; they count from the
    // next Frame on.
    EXPECT_EQ(Of("Use"), (Edges{false, false, false}));
    Frame();
    EXPECT_EQ(Of("Use"), (Edges{false, true, true}));
    Frame();
    EXPECT_EQ(Of("Use"), (Edges{false, false, false}));

    // Pressing an already held virtual button again is no second press.
    Input::PressVirtualButton("Jump");
    Frame();
    EXPECT_TRUE(Input::IsVirtualButtonHeld("Jump"));
    // The button is still held, so this repeated press must not give a second pressed edge.
    Input::PressVirtualButton("Jump");
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{true, false, false}));
    Input::ReleaseVirtualButton("Jump");
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, true}));
}

TEST_F(InputMapperTest, KeyAxesRampAtTheirSensitivityAndFallBackToExactlyZero) {
    queue().PressKey(Key::Letter('d'));
    const float rising[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float expected : rising) {
        Frame(0.1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    }
    EXPECT_TRUE(Input::GetButton("Horizontal")) << "an axis key holds the axis as a button";
    queue().ReleaseKey(Key::Letter('d'));
    // Gravity 4 takes off 0.4 per frame: from 1.0 to 0.6 here, then to 0.2.
    Frame(0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_TRUE(Input::GetButtonUp("Horizontal"));
    Frame(0.1);
    // From 0.2 a full step would overshoot to -0.2, so the fall has to stop at zero.
    Frame(0.1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "exactly 0 at rest";
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

// The first frame ramps to 3 * 0.2 = 0.6. With snap the turn to the other side starts from 0 and
// gives -0.3 after 0.1 s; without it the axis would still be at 0.6 - 0.3 = 0.3.
TEST_F(InputMapperTest, SnapJumpsToZeroWhenTheOppositeKeyIsPressed) {
    queue().PressKey(Key::Letter('d'));
    Frame(0.2);
    queue().ReleaseKey(Key::Letter('d'));
    queue().PressKey(Key::Letter('a'));
    Frame(0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    // Both keys held cancel out.
    queue().PressKey(Key::Letter('d'));
    Frame(0.1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

// The frame is kept short, so that a ramp could not reach the full value within it.
TEST_F(InputMapperTest, AnAxisWithoutSensitivityFollowsItsKeysAtOnce) {
    queue().PressKey(Key::Letter('s'));
    Frame(0.016);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    queue().ReleaseKey(Key::Letter('s'));
    Frame(0.016);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

// With a dead zone of 0.2 the rest of the range is stretched to start at 0: a stick at 0.6 gives
// (0.6 - 0.2) / (1 - 0.2) = 0.5, and full tilt still gives 1. A stick exactly on the edge, at
// -0.2, reads 0.
TEST_F(InputMapperTest, GamepadAxesHaveADeadZoneAndAreRescaledBeyondIt) {
    struct Case {
        float stick, expected;
    };
    for (const Case& testCase : {Case{0.0f, 0.0f}, Case{0.15f, 0.0f}, Case{-0.2f, 0.0f}, Case{0.6f, 0.5f},
                                 Case{-1.0f, -1.0f}, Case{1.0f, 1.0f}}) {
        queue().SetGamepadAxis(kAxis(GamepadAxis::LeftX), testCase.stick);
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), testCase.expected, 1e-5f) << "stick at " << testCase.stick;
        // The check above would let a tiny remainder pass; inside the dead zone the value must be
        // exactly 0.
        if (testCase.expected == 0.0f) {
            EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        }
    }
    // Below this trigger's own dead zone of 0.1.
    queue().SetGamepadAxis(kAxis(GamepadAxis::TriggerRight), 0.05f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Fire1 Joystick Trigger"), 0.0f) << "a resting trigger reads exactly 0";
    queue().SetGamepadAxis(kAxis(GamepadAxis::TriggerRight), 0.8f);
    Frame();
    EXPECT_GT(Input::GetAxis("Fire1 Joystick Trigger"), 0.0f);
    // This binding sets no dead zone, so 0.5 is not rescaled and only its sign changes.
    queue().SetGamepadAxis(kAxis(GamepadAxis::RightY), 0.5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Inverted"), -0.5f);
}

TEST_F(InputMapperTest, TheAxisFurthestFromZeroWinsAmongItsBindings) {
    // Beyond the dead zone of 0.2 this stick position gives -0.5.
    queue().SetGamepadAxis(kAxis(GamepadAxis::LeftX), -0.6f);
    queue().PressKey(Key::Letter('d'));
    Frame(0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f) << "the stick (-0.5) beats the key ramp (0.3)";
    // The key ramp kept rising while the stick outweighed it. It is now at 0.6, further from zero
    // than the stick's -0.5, so it takes over.
    Frame(0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
}

// The D-pad buttons act as the keys of an axis without sensitivity, so the value changes at once
// and the comparisons can be exact.
TEST_F(InputMapperTest, TheDPadReadsExactlyZeroAtRestSoALatchCanReArm) {
    queue().PressGamepadButton(kPad(GamepadButton::DPadRight));
    Frame();
    EXPECT_EQ(Input::GetAxis("D-Pad Horizontal"), 1.0f);
    queue().ReleaseGamepadButton(kPad(GamepadButton::DPadRight));
    Frame();
    EXPECT_EQ(Input::GetAxis("D-Pad Horizontal"), 0.0f);
    queue().PressGamepadButton(kPad(GamepadButton::DPadLeft));
    Frame();
    EXPECT_EQ(Input::GetAxis("D-Pad Horizontal"), -1.0f);
}

// Motion within a frame is added up before it is scaled: (12 + 8) * 0.1 = 2.0. The next frame
// brings no motion and must read 0, so nothing is carried over.
TEST_F(InputMapperTest, MouseAxesAreTheFrameMotionTimesTheirScale) {
    queue().MoveMouse({12, -3});
    queue().MoveMouse({8, 0});
    queue().Scroll(-1.0f);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.1f, 1e-6f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputMapperTest, KeysPointerTextAndControllersAreReadAsTheyCame) {
    queue().PressKey(Key::Keypad(7));
    queue().MovePointer({100, 50});
    queue().PressPointer(MouseButton::Right);
    queue().Type("ab");
    // Text queued in several pieces is joined in the order it came and, as the second frame shows,
    // lasts for one frame.
    queue().Type("\n");
    // The number identifies the controller; DisconnectController below uses the same one to remove
    // its name.
    queue().ConnectController(4, "Test Pad");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Keypad(7)));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_EQ(Input::inputString(), "ab\n");
    EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{"Test Pad"});
    queue().ReleaseKey(Key::Keypad(7));
    queue().DisconnectController(4);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Keypad(7)));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_TRUE(Input::GetJoystickNames().empty());
}

TEST_F(InputMapperTest, AnUndefinedNameReadsItsVirtualInputAndWarnsOnce) {
    // The capture has to exist before the first read of an undefined name, since that read gives
    // the warning.
    LogCapture log;
    Input::SetVirtualAxis("Throttle", 0.25f);
    Input::PressVirtualButton("Horn");
    Frame();
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.25f);
    EXPECT_TRUE(Input::GetButtonDown("Horn"));
    EXPECT_TRUE(Input::GetButton("Horn"));
    // Horn is read twice but warned about once; the other warning is for Throttle.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Input] The input document defines no input named \"Horn\"."));
}

TEST_F(InputMapperTest, TouchControlsPressTheSameNames) {
    TouchControls& touch = *Input::touchControls();
    touch.AddJoystick("LeftJoystick", {100, 100}, 50);
    touch.AddButton("JumpButton", "Jump", {1000, 100}, 40);
    touch.SetLookArea({640, 200}, {1280, 720}, 0.1f);
    // Adding controls does not count as touching the screen; the first finger does.
    EXPECT_FALSE(touch.isTouchScreenInUse());

    queue().TouchDown(0, {125, 100});  // half-way right
    queue().TouchDown(1, {1000, 110});
    Frame();
    EXPECT_TRUE(touch.isTouchScreenInUse());
    // The finger is 25 to the right of the centre with a radius of 50, which gives 0.5. The
    // stick's dead zone of 0.2 does not apply here, as it would lower the value to 0.375.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Of("Jump"), (Edges{true, true, false}));

    // The finger is 200 above the centre, four times the radius, and the axis still stops at 1.
    queue().TouchMove(0, {100, 300});  // far up: the knob stops at the rim
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5f);
    EXPECT_EQ(Of("Jump"), (Edges{true, false, false}));

    // The finger ends up about 200 from the centre of a button with a radius of 40.
    queue().TouchMove(1, {1200, 110});  // sliding off the button lets go of it
    queue().TouchUp(0, {100, 300});
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, true}));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // The button was already let go when the finger slid off, so lifting the finger must not give
    // a second release.
    queue().TouchUp(1, {1200, 110});
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, false}));
}

TEST_F(InputMapperTest, AHiddenTouchControlLetsGoAndIgnoresFingers) {
    TouchControls& touch = *Input::touchControls();
    touch.AddButton("JumpButton", "Jump", {1000, 100}, 40);
    touch.AddJoystick("RightJoystick", {1100, 300}, 60);
    queue().TouchDown(0, {1000, 100});
    // 60 to the right of the centre is exactly the radius, hence the full 1.0.
    queue().TouchDown(1, {1160, 300});
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // SetShown returns whether a control of that name exists, as the unknown name below shows.
    EXPECT_TRUE(touch.SetShown("JumpButton", false));
    EXPECT_TRUE(touch.SetShown("RightJoystick", false));
    EXPECT_FALSE(touch.SetShown("NoSuchControl", false));
    // Finger 0 is still down, yet the hidden button gives an ordinary release and the joystick
    // goes back to 0.
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, true}));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    queue().TouchUp(0, {1000, 100});
    // A new finger on the spot of the hidden button must not press it.
    queue().TouchDown(2, {1000, 100});
    Frame();
    EXPECT_EQ(Of("Jump"), (Edges{false, false, false}));
}

// The look axis is the finger's movement since the last frame times the area's factor: 30 * 0.1 =
// 3.0. A double tap is reported when the second finger lands, not when it lifts.
TEST_F(InputMapperTest, TheLookAreaDragsTheLookAxesAndKnowsADoubleTap) {
    TouchControls& touch = *Input::touchControls();
    touch.SetLookArea({640, 0}, {1280, 720}, 0.1f);
    queue().TouchDown(0, {700, 300});
    Frame(0.05);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "landing is no drag";
    queue().TouchMove(0, {730, 300});
    Frame(0.05);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    queue().TouchUp(0, {730, 300});
    Frame(0.05);
    EXPECT_FALSE(touch.WasDoubleTapped("LookArea"));
    // Another finger, 5 to the side and 5 up, still counts as the second tap, so neither the
    // finger nor the exact spot has to match.
    queue().TouchDown(1, {735, 305});
    Frame(0.05);
    EXPECT_TRUE(touch.WasDoubleTapped("LookArea"));
    Frame(0.05);
    EXPECT_FALSE(touch.WasDoubleTapped("LookArea")) << "one frame only";
    queue().TouchUp(1, {735, 305});
    // This long frame puts half a second between the last tap and the next one.
    Frame(0.5);
    queue().TouchDown(2, {735, 305});
    Frame(0.05);
    EXPECT_FALSE(touch.WasDoubleTapped("LookArea")) << "too slow after the last tap";
}

}  // namespace
