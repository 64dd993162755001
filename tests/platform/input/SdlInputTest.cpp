/*
 * Feeds hand-made SDL events to SdlInput::Translate and checks what an InputState shows after
 * taking the queued result as one frame. The path is the same throughout: an SDL event goes into
 * Translate, Translate fills the InputQueue, and BeginFrame consumes what Take returns. Tests
 * about a single frame use Apply, while those about holding and releasing keep one InputState
 * across several frames. The controller test instead attaches a virtual device and lets SDL
 * produce the events itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/InputState.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/SdlInput.h"

using namespace platform;

namespace {

// A real window of the window layer's dummy driver, so that positions can be flipped by its height.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. This has to come
        // before SDL_Init, which reads the variable.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 640, 360, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        windowId = SDL_GetWindowID(window);
    }
    // Runs even when an assertion in SetUp failed, so the window may still be null here.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // Starts from a blank state each time, so nothing held in an earlier call is remembered.
    // Everything queued so far falls into one frame, which is how a press and its release can both
    // show at once.
    InputState Apply() {
        InputState state;
        state.BeginFrame(queue.Take());
        return state;
    }

    SDL_Window* window = nullptr;
    std::uint32_t windowId = 0;
    SdlInput input;
    InputQueue queue;
};

TEST_F(SdlInputTest, KeysAndTypedTextIncludingTheLineEnd) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_KP_5;
    EXPECT_TRUE(input.Translate(event, queue));
    event.key.repeat = 1;  // a held key's repeats are no new presses
    input.Translate(event, queue);
    // SDL_Event is a union, so it is cleared between kinds; what was left of the key fields could
    // otherwise be read as part of the text event.
    event = {};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "ü");
    input.Translate(event, queue);
    event = {};
    // SDL sends no text event for Return, so the key press itself has to add the line end to the
    // typed text.
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_RETURN;
    input.Translate(event, queue);
    // Key down and key up share the same union member, so changing the type alone releases the
    // same key.
    event.type = SDL_KEYUP;
    input.Translate(event, queue);
    const InputState state = Apply();
    EXPECT_TRUE(state.GetKeyDown(Key::Keypad(5)));
    EXPECT_EQ(state.typedText(), "ü\n");
    EXPECT_TRUE(state.GetKeyUp(Key::Return));
}

TEST_F(SdlInputTest, TheMouseIsFlippedToTheBottomLeftAndItsMotionCounts) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The window id leads to the height needed for the flip. SDL counts y from the top, so 60 in a
    // window 360 high becomes 360 - 60 = 300, while x stays 10. Relative motion has no origin to
    // move and only changes sign, from 2 to -2.
    event.motion.windowID = windowId;
    event.motion.x = 10;
    event.motion.y = 60;
    event.motion.xrel = 4;
    event.motion.yrel = 2;
    input.Translate(event, queue);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 10;
    event.button.y = 60;
    input.Translate(event, queue);
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = 1.5f;
    // A flipped wheel reports the opposite direction, so 1.5 is negated to -1.5. The precise value
    // is used because the whole-number field would lose the half step.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.Translate(event, queue);
    const InputState state = Apply();
    EXPECT_EQ(state.pointerPosition(), Vector2(10, 300));
    EXPECT_EQ(state.mouseMotion(), Vector2(4, -2));
    EXPECT_TRUE(state.GetPointerButtonDown(MouseButton::Right));
    EXPECT_FLOAT_EQ(state.scrollDelta(), -1.5f);
}

TEST_F(SdlInputTest, SticksArePositiveUpAndTriggersNeverNegative) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The raw range is uneven, 32767 one way and -32768 the other, yet both ends must give exactly
    // 1 in size. LeftY also changes sign, since SDL counts down as positive.
    event.caxis.value = 32767;  // pushed down
    input.Translate(event, queue);
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = -32768;
    input.Translate(event, queue);
    event.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    event.caxis.value = 16384;
    input.Translate(event, queue);
    event = {};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    input.Translate(event, queue);
    const InputState state = Apply();
    EXPECT_FLOAT_EQ(state.GetGamepadAxis(static_cast<int>(GamepadAxis::LeftY)), -1.0f);
    EXPECT_FLOAT_EQ(state.GetGamepadAxis(static_cast<int>(GamepadAxis::LeftX)), -1.0f);
    // The tolerance covers the choice of divisor: 16384 / 32767 is about 0.500015 and 16384 /
    // 32768 is exactly 0.5.
    EXPECT_NEAR(state.GetGamepadAxis(static_cast<int>(GamepadAxis::TriggerLeft)), 0.5f, 1e-4f);
    EXPECT_TRUE(state.GetGamepadButtonDown(static_cast<int>(GamepadButton::Start)));
}

TEST_F(SdlInputTest, AFingerIsATouchAndNotAlsoAMouse) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    // SDL also makes mouse events out of touches and marks them with this id. Translate returns
    // true because it recognises them, but queues nothing; otherwise one finger would count as a
    // touch and a click.
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(input.Translate(event, queue));
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = SDL_TOUCH_MOUSEID;
    event.motion.xrel = 5;
    input.Translate(event, queue);
    EXPECT_TRUE(queue.Take().empty());
}

TEST_F(SdlInputTest, FingersBecomeTouchesInWindowPixels) {
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.windowID = windowId;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 991;
    // Finger positions are fractions of the window: 0.25 * 640 = 160 across, and 0.75 * 360 = 270
    // from the top, which is 90 from the bottom.
    event.tfinger.x = 0.25f;
    event.tfinger.y = 0.75f;
    input.Translate(event, queue);
    InputState state;
    state.BeginFrame(queue.Take());
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].position, Vector2(160, 90));
    // The ids stay in the event, so the lift belongs to the same touch. The touch is still listed
    // in the frame in which it ends, marked as ended, so that a reader can see it go.
    event.type = SDL_FINGERUP;
    input.Translate(event, queue);
    state.BeginFrame(queue.Take());
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_TRUE(state.touches()[0].ended);
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfHeldKeysAndButtons) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_w;
    input.Translate(event, queue);
    event.key.keysym.sym = SDLK_a;
    input.Translate(event, queue);
    event.type = SDL_KEYUP;
    input.Translate(event, queue);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    input.Translate(event, queue);
    // One state lives through both frames, because a release can only be seen against the press of
    // an earlier frame.
    InputState state;
    state.BeginFrame(queue.Take());
    ASSERT_TRUE(state.GetKey(Key::Letter('w')));
    ASSERT_TRUE(state.GetPointerButton(MouseButton::Left));

    // No key-up follows for keys let go while another window has the focus, so losing it has to
    // queue the releases itself. Without that, w would stay held.
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(input.Translate(event, queue));
    state.BeginFrame(queue.Take());
    EXPECT_TRUE(state.GetKeyUp(Key::Letter('w')));
    EXPECT_FALSE(state.GetKey(Key::Letter('w')));
    EXPECT_TRUE(state.GetPointerButtonUp(MouseButton::Left));
    EXPECT_FALSE(state.GetKeyUp(Key::Letter('a'))) << "released before";

    // Losing it again lets go of nothing more.
    input.Translate(event, queue);
    EXPECT_TRUE(queue.Take().empty());
}

TEST_F(SdlInputTest, AnAttachedControllerIsNamedAndItsButtonsAndSticksArrive) {
    // The test's window never has the focus, and controllers speak only to a focused program.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SetUp starts only the video part. SDL_Quit in TearDown ends this subsystem too.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Translate's result is ignored here, since SDL's queue may also hold events that are not
    // input.
    const auto pump = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.Translate(event, queue);
    };
    // This pump delivers the attach event, on which SdlInput opens the controller. It must come
    // before the button and stick are set, as SDL reports those only for an opened device.
    pump();
    InputState state;
    state.BeginFrame(queue.Take());
    ASSERT_EQ(state.controllerNames().size(), 1u);
    EXPECT_FALSE(state.controllerNames()[0].empty());

    // The controller SdlInput opened.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    // SDL finds a joystick by instance id only while it is open, so this also proves that
    // Translate opened it.
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    // Virtual values become events only when SDL updates its joysticks during polling; several
    // short rounds give them time to arrive.
    for (int poll = 0; poll < 3; ++poll) {
        SDL_Delay(10);
        pump();
    }
    state.BeginFrame(queue.Take());
    EXPECT_TRUE(state.GetGamepadButtonDown(static_cast<int>(GamepadButton::A)));
    EXPECT_FLOAT_EQ(state.GetGamepadAxis(static_cast<int>(GamepadAxis::LeftY)), 1.0f);

    // Button A is still down when the device goes, so the removal itself has to bring the release.
    SDL_JoystickDetachVirtual(device);
    for (int poll = 0; poll < 3; ++poll) {
        SDL_Delay(10);
        pump();
    }
    state.BeginFrame(queue.Take());
    EXPECT_TRUE(state.controllerNames().empty());
    EXPECT_TRUE(state.GetGamepadButtonUp(static_cast<int>(GamepadButton::A)))
        << "a controller that goes lets go";
}

// False tells the caller that the event is still its own to handle. A resize has the same SDL type
// as a focus loss, so Translate must look at the window event inside.
TEST_F(SdlInputTest, OtherEventsAreNotInput) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_RESIZED;
    EXPECT_FALSE(input.Translate(event, queue));
    event.type = SDL_QUIT;
    EXPECT_FALSE(input.Translate(event, queue));
    EXPECT_TRUE(queue.Take().empty());
}

}  // namespace
