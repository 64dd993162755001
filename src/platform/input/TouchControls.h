#pragma once
// The on-screen touch controls as a model: joysticks, buttons and a look area, placed in screen
// pixels (origin bottom-left). They read the frame's touches and press and release the same named
// buttons and push the same named axes as keyboard, mouse and gamepad, so the game cannot tell them
// apart. A button goes down when a finger lands on it and up when the finger lifts or leaves it;
// each press and release is seen in exactly one frame. Hiding a control lets go of it. The model
// keeps no pixels: the interface canvas draws it where it says (shown while a touch screen is in
// use).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputState.h"

namespace platform {

class TouchControls {
public:
    struct Joystick {
        std::string name;
        Vector2 center;
        float radius = 80.0f;
        std::string horizontalAxis = "Horizontal";
        std::string verticalAxis = "Vertical";
        bool shown = true;
        // The knob's offset from the centre in radii (length at most 1); 0 when let go.
        Vector2 knob;
        int finger = -1;
    };
    struct Button {
        std::string name;   // the control's own name ("JumpButton")
        std::string input;  // the named button it presses ("Jump")
        Vector2 center;
        float radius = 50.0f;
        bool shown = true;
        int finger = -1;
        ButtonState state;
    };
    // A drag on the look area moves the look axes by its motion in pixels times `scale`.
    struct LookArea {
        std::string name = "LookArea";
        Vector2 min;
        Vector2 max;
        float scale = 0.1f;
        std::string horizontalAxis = "Mouse X";
        std::string verticalAxis = "Mouse Y";
        bool shown = true;
        int finger = -1;
        Vector2 motion;  // this frame's drag in pixels
    };

    // Two taps on one control within this time (unscaled seconds) and distance (pixels) are a
    // double tap.
    static constexpr double kDoubleTapSeconds = 0.3;
    static constexpr float kDoubleTapDistance = 40.0f;

    Joystick& AddJoystick(std::string aName, Vector2 aCenter, float aRadius);
    Button& AddButton(std::string aName, std::string aInput, Vector2 aCenter, float aRadius);
    LookArea& SetLookArea(Vector2 aMin, Vector2 aMax, float aScale);

    Joystick* FindJoystick(std::string_view aName);
    Button* FindButton(std::string_view aName);
    LookArea* lookArea() { return pHasLookArea ? &pLook : nullptr; }
    // Shows or hides the named control (joystick, button or the look area); false for an unknown
    // name. A hidden control lets go at once.
    bool SetShown(std::string_view aName, bool aShown);
    // Moves a joystick and lets its knob go back to the centre ("start position").
    bool MoveJoystick(std::string_view aName, Vector2 aCenter);

    // Reads the frame's touches. aTime is unscaled seconds (for double taps).
    void Update(const InputState& aState, double aTime);

    // This frame's value of a named axis from the controls (furthest from 0), 0 when none moves it.
    float Axis(std::string_view aName) const;
    // This frame's state of a named button from the controls (held by any of them).
    ButtonState ButtonFor(std::string_view aInput) const;
    // The named control (joystick, look area or button) was tapped twice in a row this frame.
    bool WasDoubleTapped(std::string_view aName) const;
    // A touch was seen: the controls should be shown.
    bool isTouchScreenInUse() const { return pTouchSeen; }
    void SetTouchScreenInUse(bool aInUse) { pTouchSeen = aInUse; }

private:
    struct TapRecord {
        std::string name;
        double time;
        Vector2 position;
    };

    void Begin(const Touch& aTouch, double aTime);
    void Tapped(const std::string& aName, Vector2 aPosition, double aTime);
    static void Let(Button& aButton);

    std::vector<Joystick> pJoysticks;
    std::vector<Button> pButtons;
    LookArea pLook;
    bool pHasLookArea = false;
    bool pTouchSeen = false;
    std::vector<TapRecord> pLastTaps;
    std::vector<std::string> pDoubleTapped;
};

}  // namespace platform
