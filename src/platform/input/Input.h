#pragma once
// What gameplay reads of the player's input, for the current frame: named buttons and axes of the
// input document (keyboard, mouse, gamepads and the touch controls all feed the same names), keys,
// the mouse, typed characters and the connected game controllers. Virtual buttons and axes are
// pressed by name (interface buttons, scripted play); a press or release made during a frame is
// seen in the next frame, in exactly one frame each, so a press and a release in the same frame
// still make one tap. Screen positions are pixels from the bottom-left corner. Game thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/KeyCodes.h"

namespace platform {

class TouchControls;

class Input {
public:
    static bool GetButton(std::string_view aName);
    static bool GetButtonDown(std::string_view aName);
    static bool GetButtonUp(std::string_view aName);
    // Smoothed as the input document says; exactly 0 at rest.
    static float GetAxis(std::string_view aName);
    static float GetAxisRaw(std::string_view aName);

    static bool GetKey(int aCode);
    static bool GetKeyDown(int aCode);
    static bool GetKeyUp(int aCode);
    // Some key is held (or went down this frame).
    static bool anyKey();
    // Characters typed this frame, in order; Return gives "\n", Backspace "\b".
    static const std::string& inputString();

    static Vector2 mousePosition();
    static bool GetMouseButton(int aButton);
    static bool GetMouseButtonDown(int aButton);
    static bool GetMouseButtonUp(int aButton);
    static float mouseScrollDelta();

    // Names of the connected game controllers; empty when none is connected.
    static std::vector<std::string> GetJoystickNames();

    static void PressVirtualButton(std::string aName);
    static void ReleaseVirtualButton(std::string aName);
    // The virtual button is held (pressed and not yet released by name).
    static bool IsVirtualButtonHeld(std::string_view aName);
    static void SetVirtualAxis(std::string aName, float aValue);

    // The on-screen controls of the current input mapper; nullptr without one.
    static TouchControls* touchControls();
};

}  // namespace platform
