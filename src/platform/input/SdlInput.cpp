/*
 * Translate switches on one SDL event and queues its meaning on the given InputQueue, with small
 * helpers converting positions, mouse buttons and axis values first. Three things outlive an
 * event: the open controllers by instance id, the numbers given to fingers, and the keys and mouse
 * buttons now down. The held sets serve a lost focus, when Translate releases whatever is still in
 * them. Key, gamepad button and axis codes pass through unconverted, so the build compares a
 * sample of them with SDL's constants.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/InputState.h"
#include "platform/core/Log.h"
#include "platform/input/KeyCodes.h"

namespace platform {
namespace {

// Translate hands keysym.sym to the queue as it is, so a code in KeyCodes.h that differed from
// SDL's would match no key at run time. These checks turn such a drift into a build error.
static_assert(Key::Escape == SDLK_ESCAPE && Key::Return == SDLK_RETURN && Key::Space == SDLK_SPACE);
// F(10) is scancode 58 + 10 - 1 = 67 with the scancode flag set, so this tests the counting from
// F1 as well as the start.
static_assert(Key::Letter('m') == SDLK_m && Key::Digit(7) == SDLK_7 && Key::F(10) == SDLK_F10 &&
              Key::F(12) == SDLK_F12);
static_assert(Key::Keypad(0) == SDLK_KP_0 && Key::Keypad(9) == SDLK_KP_9 &&
              Key::KeypadPeriod == SDLK_KP_PERIOD);
static_assert(Key::KeypadEnter == SDLK_KP_ENTER && Key::KeypadPlus == SDLK_KP_PLUS &&
              Key::KeypadMinus == SDLK_KP_MINUS);
static_assert(Key::KeypadMultiply == SDLK_KP_MULTIPLY && Key::KeypadDivide == SDLK_KP_DIVIDE);
static_assert(Key::Left == SDLK_LEFT && Key::Up == SDLK_UP && Key::LeftShift == SDLK_LSHIFT &&
              Key::RightAlt == SDLK_RALT);
static_assert(Key::PageDown == SDLK_PAGEDOWN && Key::Delete == SDLK_DELETE &&
              Key::Backspace == SDLK_BACKSPACE);
static_assert(static_cast<int>(GamepadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// Gamepad codes are queued as raw SDL numbers too, which makes the enum's order matter: an entry
// inserted before LeftShoulder would shift it from 9 to 10 and stop the build.
static_assert(static_cast<int>(GamepadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(GamepadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// Height of the event's window in the units of mouse positions; 0 when it has none.
int WindowHeight(std::uint32_t aWindowId, int* aWidth = nullptr) {
    SDL_Window* window = SDL_GetWindowFromID(aWindowId);
    // When the id finds no window, the one under the mouse stands in. Without either, both sizes
    // stay 0.
    if (!window) window = SDL_GetMouseFocus();
    int width = 0;
    int height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    if (aWidth) *aWidth = width;
    return height;
}

// SDL counts y down from the top, the game up from the bottom: in a window 720 high, y 100 becomes
// 620. With no known height y passes unflipped rather than turning negative.
Vector2 Flipped(std::uint32_t aWindowId, float aX, float aY) {
    const int height = WindowHeight(aWindowId);
    return {aX, height > 0 ? static_cast<float>(height) - aY : aY};
}

// Returns -1 for a button without a MouseButton code, which Translate then drops.
int PointerButton(std::uint8_t aButton) {
    switch (aButton) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Back;
        case SDL_BUTTON_X2: return MouseButton::Forward;
        default: return -1;
    }
}

float AxisValue(std::uint8_t aAxis, std::int16_t aValue) {
    // The 16-bit range is lopsided: -32768 / 32767 is slightly below -1, and the clamp brings it
    // back to exactly -1. A LeftY of 32767, the stick fully down, leaves this function as -1.
    float value = std::clamp(static_cast<float>(aValue) / 32767.0f, -1.0f, 1.0f);
    // Sticks report down as positive; the game's sticks are positive up.
    if (aAxis == SDL_CONTROLLER_AXIS_LEFTY || aAxis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
    if (aAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || aAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        value = std::max(0.0f, value);
    return value;
}

}  // namespace

SdlInput::~SdlInput() {
    for (auto& [id, controller] : pControllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
}

// Gives a finger a number that stays the same from landing to lift, keyed by device and finger
// together. Numbers count up and are not reused: with fingers 0 and 1 down, lifting 0 and landing
// again gives 2. On release the number is read before the entry is erased, so the lift still
// carries it.
int SdlInput::Finger(std::int64_t aTouch, std::int64_t aFinger, bool aRelease) {
    const auto key = std::make_pair(aTouch, aFinger);
    auto found = pFingers.find(key);
    if (found == pFingers.end()) found = pFingers.emplace(key, pNextFinger++).first;
    const int finger = found->second;
    if (aRelease) pFingers.erase(found);
    return finger;
}

bool SdlInput::Translate(const SDL_Event& aEvent, InputQueue& aQueue) {
    switch (aEvent.type) {
        case SDL_KEYDOWN:
            // Auto-repeat counts as handled but queues nothing, so a key held down is one press.
            if (aEvent.key.repeat) return true;
            aQueue.PressKey(aEvent.key.keysym.sym);
            pHeldKeys.insert(aEvent.key.keysym.sym);
            // Typed text carries the line end and the erase of a text entry too.
            if (aEvent.key.keysym.sym == SDLK_RETURN || aEvent.key.keysym.sym == SDLK_KP_ENTER)
                aQueue.Type("\n");
            if (aEvent.key.keysym.sym == SDLK_BACKSPACE) aQueue.Type("\b");
            return true;
        case SDL_KEYUP:
            aQueue.ReleaseKey(aEvent.key.keysym.sym);
            pHeldKeys.erase(aEvent.key.keysym.sym);
            return true;
        case SDL_TEXTINPUT: aQueue.Type(aEvent.text.text); return true;
        case SDL_MOUSEMOTION:
            // A finger also arrives as a made-up mouse: it is read once, as a touch.
            if (aEvent.motion.which == SDL_TOUCH_MOUSEID) return true;
            aQueue.MovePointer(Flipped(aEvent.motion.windowID, static_cast<float>(aEvent.motion.x),
                                       static_cast<float>(aEvent.motion.y)));
            // Relative motion has no origin, so changing the sign of y is enough here and the
            // window height is not needed.
            aQueue.MoveMouse(
                {static_cast<float>(aEvent.motion.xrel), static_cast<float>(-aEvent.motion.yrel)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (aEvent.button.which == SDL_TOUCH_MOUSEID) return true;
            const int button = PointerButton(aEvent.button.button);
            if (button < 0) return true;
            // The position is queued before the button, so the press or release takes effect at
            // the place of the click.
            aQueue.MovePointer(Flipped(aEvent.button.windowID, static_cast<float>(aEvent.button.x),
                                       static_cast<float>(aEvent.button.y)));
            if (aEvent.type == SDL_MOUSEBUTTONDOWN) {
                aQueue.PressPointer(button);
                pHeldPointerButtons.insert(button);
            } else {
                aQueue.ReleasePointer(button);
                pHeldPointerButtons.erase(button);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (aEvent.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float steps = aEvent.wheel.preciseY;
            // A flipped wheel reports its steps with the opposite sign; undoing that keeps one
            // meaning for positive steps.
            if (aEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            aQueue.Scroll(steps);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(aEvent.cdevice.which);
            if (!controller) {
                Log::Warning(std::string("[SdlInput] A game controller could not be opened: ") +
                             SDL_GetError());
                return true;
            }
            // In an added event "which" is a device index, in a removed event an instance id. The
            // map is keyed by the instance id of the opened controller, so that the removal can
            // find it.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (pControllers.count(id)) {
                SDL_GameControllerClose(controller);  // opened twice: SDL counts references
                return true;
            }
            pControllers[id] = controller;
            const char* name = SDL_GameControllerName(controller);
            aQueue.ConnectController(id, name ? name : "Game controller");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto found = pControllers.find(aEvent.cdevice.which);
            // A controller that failed to open has no entry, so its removal queues no disconnect.
            if (found == pControllers.end()) return true;
            SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second));
            pControllers.erase(found);
            aQueue.DisconnectController(aEvent.cdevice.which);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: aQueue.PressGamepadButton(aEvent.cbutton.button); return true;
        case SDL_CONTROLLERBUTTONUP: aQueue.ReleaseGamepadButton(aEvent.cbutton.button); return true;
        case SDL_CONTROLLERAXISMOTION:
            aQueue.SetGamepadAxis(aEvent.caxis.axis, AxisValue(aEvent.caxis.axis, aEvent.caxis.value));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int width = 0;
            const int height = WindowHeight(aEvent.tfinger.windowID, &width);
            // SDL gives finger positions as fractions of the window from its top left: (0.25,
            // 0.25) in a window of 1280 by 720 becomes (320, 540).
            const Vector2 position{aEvent.tfinger.x * static_cast<float>(width),
                                   (1.0f - aEvent.tfinger.y) * static_cast<float>(height)};
            const int finger =
                Finger(aEvent.tfinger.touchId, aEvent.tfinger.fingerId, aEvent.type == SDL_FINGERUP);
            if (aEvent.type == SDL_FINGERDOWN) aQueue.TouchDown(finger, position);
            else if (aEvent.type == SDL_FINGERMOTION) aQueue.TouchMove(finger, position);
            else aQueue.TouchUp(finger, position);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Other window events return false, which tells the caller they were not input.
            // Gamepad buttons and touches are not let go here.
            if (aEvent.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            for (int key : pHeldKeys) aQueue.ReleaseKey(key);
            for (int button : pHeldPointerButtons) aQueue.ReleasePointer(button);
            pHeldKeys.clear();
            pHeldPointerButtons.clear();
            return true;
        default: return false;
    }
}

bool SdlInput::HasTouchScreen() { return SDL_GetNumTouchDevices() > 0; }

}  // namespace platform
