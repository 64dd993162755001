/*
 * Update turns the frame's touches into control state, which Axis, ButtonFor and WasDoubleTapped
 * read until the next Update. A touch that begins is claimed by at most one control, whose finger
 * field keeps the touch's id; later events of that touch are matched by the id, and -1 marks a
 * control nobody holds. Presses, releases, look motion and double taps are wiped at the start of
 * each Update, while held buttons and knob offsets persist until the control is let go.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool Inside(Vector2 aPoint, Vector2 aCenter, float aRadius) {
    return (aPoint - aCenter).SqrMagnitude() <= aRadius * aRadius;
}

bool Inside(Vector2 aPoint, const TouchControls::LookArea& aArea) {
    return aPoint.x >= aArea.min.x && aPoint.x <= aArea.max.x && aPoint.y >= aArea.min.y &&
           aPoint.y <= aArea.max.y;
}

// Beyond the rim the knob keeps its direction but is cut to length 1. With centre (100, 100) and
// radius 80, a finger at (220, 260) gives (1.5, 2), length 2.5, and so (0.6, 0.8). A radius of 0
// or less gives a centred knob instead of a division by zero.
Vector2 Knob(const TouchControls::Joystick& aStick, Vector2 aPoint) {
    if (aStick.radius <= 0.0f) return {};
    Vector2 knob = (aPoint - aStick.center) / aStick.radius;
    const float length = knob.Magnitude();
    if (length > 1.0f) knob = knob / length;
    return knob;
}

}  // namespace

// The reference points into a vector, so it holds only until the next AddJoystick; look the stick
// up by name later. AddButton follows the same rule.
TouchControls::Joystick& TouchControls::AddJoystick(std::string aName, Vector2 aCenter, float aRadius) {
    Joystick stick;
    stick.name = std::move(aName);
    stick.center = aCenter;
    stick.radius = aRadius;
    pJoysticks.push_back(std::move(stick));
    return pJoysticks.back();
}

TouchControls::Button& TouchControls::AddButton(std::string aName, std::string aInput, Vector2 aCenter,
                                                float aRadius) {
    Button button;
    button.name = std::move(aName);
    button.input = std::move(aInput);
    button.center = aCenter;
    button.radius = aRadius;
    pButtons.push_back(std::move(button));
    return pButtons.back();
}

TouchControls::LookArea& TouchControls::SetLookArea(Vector2 aMin, Vector2 aMax, float aScale) {
    // A second call replaces the rectangle and scale but keeps the name, the axes and a finger
    // already dragging.
    pLook.min = aMin;
    pLook.max = aMax;
    pLook.scale = aScale;
    pHasLookArea = true;
    return pLook;
}

TouchControls::Joystick* TouchControls::FindJoystick(std::string_view aName) {
    for (Joystick& stick : pJoysticks)
        if (stick.name == aName) return &stick;
    return nullptr;
}

TouchControls::Button* TouchControls::FindButton(std::string_view aName) {
    for (Button& button : pButtons)
        if (button.name == aName) return &button;
    return nullptr;
}

// Safe to repeat: without a finger nothing changes, so one hold yields one release. The released
// flag stays up until the next Update clears it.
void TouchControls::Let(Button& aButton) {
    if (aButton.finger < 0) return;
    aButton.finger = -1;
    if (aButton.state.held) {
        aButton.state.held = false;
        aButton.state.released = true;
    }
}

bool TouchControls::SetShown(std::string_view aName, bool aShown) {
    // Joysticks are tried first, then buttons, then the look area, and the first match ends the
    // search. Controls sharing a name are therefore not switched together.
    if (Joystick* stick = FindJoystick(aName)) {
        stick->shown = aShown;
        if (!aShown) {
            stick->finger = -1;
            stick->knob = {};
        }
        return true;
    }
    if (Button* button = FindButton(aName)) {
        button->shown = aShown;
        if (!aShown) Let(*button);
        return true;
    }
    if (pHasLookArea && pLook.name == aName) {
        pLook.shown = aShown;
        if (!aShown) pLook.finger = -1;
        return true;
    }
    return false;
}

bool TouchControls::MoveJoystick(std::string_view aName, Vector2 aCenter) {
    Joystick* stick = FindJoystick(aName);
    if (!stick) return false;
    stick->center = aCenter;
    stick->knob = {};
    // Dropping the finger ends a drag in progress; a new touch has to land on the stick at its new
    // place.
    stick->finger = -1;
    return true;
}

// Called when a touch lands, not when it lifts. One record per control name is kept, and a tap too
// late or too far away replaces it, becoming the first of a possible new pair.
void TouchControls::Tapped(const std::string& aName, Vector2 aPosition, double aTime) {
    auto last = std::find_if(pLastTaps.begin(), pLastTaps.end(),
                             [&](const TapRecord& aTap) { return aTap.name == aName; });
    // The small margin covers rounding: taps at 1.0 and 1.3 differ by slightly more than 0.3 in
    // doubles and must still count.
    if (last != pLastTaps.end() && aTime - last->time <= kDoubleTapSeconds + 1e-9 &&
        Inside(aPosition, last->position, kDoubleTapDistance)) {
        pDoubleTapped.push_back(aName);
        pLastTaps.erase(last);  // a third tap starts a new pair
        return;
    }
    if (last != pLastTaps.end()) *last = TapRecord{aName, aTime, aPosition};
    else pLastTaps.push_back(TapRecord{aName, aTime, aPosition});
}

void TouchControls::Begin(const Touch& aTouch, double aTime) {
    // Buttons come before joysticks and these before the look area, so a button lying on the look
    // area gets the touch. A control already holding a finger is skipped, and the touch may go to
    // one beneath it.
    for (Button& button : pButtons) {
        if (!button.shown || button.finger >= 0 || !Inside(aTouch.position, button.center, button.radius))
            continue;
        button.finger = aTouch.id;
        if (!button.state.held) {
            button.state.held = true;
            button.state.pressed = true;
        }
        Tapped(button.name, aTouch.position, aTime);
        return;
    }
    for (Joystick& stick : pJoysticks) {
        if (!stick.shown || stick.finger >= 0 || !Inside(aTouch.position, stick.center, stick.radius))
            continue;
        stick.finger = aTouch.id;
        stick.knob = Knob(stick, aTouch.position);
        Tapped(stick.name, aTouch.position, aTime);
        return;
    }
    if (pHasLookArea && pLook.shown && pLook.finger < 0 && Inside(aTouch.position, pLook)) {
        pLook.finger = aTouch.id;
        Tapped(pLook.name, aTouch.position, aTime);
    }
}

void TouchControls::Update(const InputState& aState, double aTime) {
    for (Button& button : pButtons) button.state.pressed = button.state.released = false;
    pLook.motion = {};
    pDoubleTapped.clear();
    if (!aState.touches().empty()) pTouchSeen = true;

    for (const Touch& touch : aState.touches()) {
        // Begin runs before the matching below, so a touch that begins and ends within one frame
        // sets both pressed and released, and a quick tap is not lost.
        if (touch.began) Begin(touch, aTime);
        for (Button& button : pButtons) {
            if (button.finger != touch.id) continue;
            // Leaving the button lets go of it, as lifting the finger does.
            if (touch.ended || !Inside(touch.position, button.center, button.radius)) Let(button);
        }
        for (Joystick& stick : pJoysticks) {
            if (stick.finger != touch.id) continue;
            stick.knob = touch.ended ? Vector2{} : Knob(stick, touch.position);
            if (touch.ended) stick.finger = -1;
        }
        if (pLook.finger == touch.id) {
            // The landing frame adds no motion, so putting a finger down does not turn the view;
            // the lifting frame's motion still counts.
            if (!touch.began) pLook.motion = pLook.motion + touch.delta;
            if (touch.ended) pLook.finger = -1;
        }
    }
}

float TouchControls::Axis(std::string_view aName) const {
    float value = 0.0f;
    const auto consider = [&](float aValue) {
        // The sign survives the comparison: 0.5 from a stick and -0.8 from the look area give
        // -0.8. On a tie the first one considered stays.
        if (std::fabs(aValue) > std::fabs(value)) value = aValue;
    };
    for (const Joystick& stick : pJoysticks) {
        if (stick.horizontalAxis == aName) consider(stick.knob.x);
        if (stick.verticalAxis == aName) consider(stick.knob.y);
    }
    if (pHasLookArea) {
        if (pLook.horizontalAxis == aName) consider(pLook.motion.x * pLook.scale);
        if (pLook.verticalAxis == aName) consider(pLook.motion.y * pLook.scale);
    }
    return value;
}

// Several buttons may press one input. Their flags are joined, so letting go of one while another
// is down reports held and released together.
ButtonState TouchControls::ButtonFor(std::string_view aInput) const {
    ButtonState state;
    for (const Button& button : pButtons) {
        if (button.input != aInput) continue;
        state.held = state.held || button.state.held;
        state.pressed = state.pressed || button.state.pressed;
        state.released = state.released || button.state.released;
    }
    return state;
}

bool TouchControls::WasDoubleTapped(std::string_view aName) const {
    return std::find(pDoubleTapped.begin(), pDoubleTapped.end(), aName) != pDoubleTapped.end();
}

}  // namespace platform
