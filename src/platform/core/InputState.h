#pragma once
// The input of one frame: named buttons and axes, keys, the pointer, typed text and the connected
// game controllers. Devices, the touch layer and tests do not write it directly: they queue
// InputEvents, and the frame loop applies the queue at the start of each frame, so that
// "pressed this frame" and "released this frame" hold for the whole frame. A press and a release
// within one frame are both seen (a tap is never lost).
//
// Screen positions are in pixels from the bottom-left corner of the window, y up. Game controllers
// share one set of gamepad buttons and axes (codes as in platform/input/KeyCodes.h); stick y is
// positive up, triggers go from 0 to 1.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

namespace platform {

struct ButtonState {
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

// A finger on a touch screen. One that went down and up within a frame is seen in that frame with
// both flags set; an ended touch is listed for the frame it ended in only.
struct Touch {
    int id = 0;
    Vector2 position;
    Vector2 delta;       // moved since the last frame
    bool began = false;  // went down this frame
    bool ended = false;  // lifted this frame
};

struct InputEvent {
    enum class Kind {
        ButtonDown,
        ButtonUp,
        KeyDown,
        KeyUp,
        Axis,
        PointerMove,
        PointerDown,
        PointerUp,
        Text,
        Scroll,
        MouseMotion,  // position: the relative motion in pixels
        TouchDown,
        TouchMove,
        TouchUp,  // code: finger id; position: where
        GamepadButtonDown,
        GamepadButtonUp,  // code: gamepad button
        GamepadAxis,      // code: gamepad axis; value
        ControllerConnected,
        ControllerDisconnected  // code: controller id; name: its name
    };
    Kind kind;
    std::string name;  // button or axis name; typed text; controller name
    int code = 0;      // key code, pointer button, finger, gamepad button or axis, controller id
    float value = 0.0f;
    Vector2 position;
};

class InputState {
public:
    // Named buttons and axes: what the input system published for this frame (the names of the
    // input document, worked out from the devices and the virtual input), else the virtual button or
    // axis queued under that name.
    bool GetButton(std::string_view aName) const { return Named(aName).held; }
    bool GetButtonDown(std::string_view aName) const { return Named(aName).pressed; }
    bool GetButtonUp(std::string_view aName) const { return Named(aName).released; }
    // 0 for an axis nobody has set.
    float GetAxis(std::string_view aName) const;
    // Without smoothing (as published); the virtual axis otherwise.
    float GetAxisRaw(std::string_view aName) const;
    // The virtual button or axis queued by name (interface buttons, scripted input), before the input
    // system combined it with the devices.
    ButtonState GetVirtualButton(std::string_view aName) const { return Button(pButtons, aName); }
    float GetVirtualAxis(std::string_view aName) const;
    // The input system's result for a name in this frame; BeginFrame forgets every result.
    void Publish(std::string_view aName, ButtonState aButton, float aAxis, float aRawAxis);
    bool IsPublished(std::string_view aName) const { return Published(aName) != nullptr; }
    bool GetKey(int aCode) const { return Key(aCode).held; }
    bool GetKeyDown(int aCode) const { return Key(aCode).pressed; }
    bool GetKeyUp(int aCode) const { return Key(aCode).released; }
    bool anyKey() const;
    Vector2 pointerPosition() const { return pPointer; }
    Vector2 pointerDelta() const { return pPointerDelta; }
    bool GetPointerButton(int aButton) const { return Pointer(aButton).held; }
    bool GetPointerButtonDown(int aButton) const { return Pointer(aButton).pressed; }
    bool GetPointerButtonUp(int aButton) const { return Pointer(aButton).released; }
    float scrollDelta() const { return pScroll; }
    // Relative mouse motion this frame, in pixels (y up); it also counts while the pointer is held
    // at the window's edge or the mouse is captured.
    Vector2 mouseMotion() const { return pMouseMotion; }
    const std::vector<Touch>& touches() const { return pTouches; }
    bool GetGamepadButton(int aButton) const { return Button(pGamepadButtons, aButton).held; }
    bool GetGamepadButtonDown(int aButton) const { return Button(pGamepadButtons, aButton).pressed; }
    bool GetGamepadButtonUp(int aButton) const { return Button(pGamepadButtons, aButton).released; }
    float GetGamepadAxis(int aAxis) const;
    // Characters typed this frame, in order.
    const std::string& typedText() const { return pTyped; }
    // Names of the connected game controllers; empty when none is connected.
    // Connect and disconnect events keep it; SetControllerNames replaces it.
    const std::vector<std::string>& controllerNames() const { return pControllers; }
    void SetControllerNames(std::vector<std::string> aNames);

    // Starts a frame: clears the edges of the last one and applies the queued events in order.
    void BeginFrame(const std::vector<InputEvent>& aEvents);
    // Forgets everything held (focus lost, scene reset).
    void Clear();

private:
    template <class Key>
    static const ButtonState& Button(const std::map<Key, ButtonState, std::less<>>& aMap, const auto& aKey) {
        static const ButtonState kUp;
        const auto found = aMap.find(aKey);
        return found == aMap.end() ? kUp : found->second;
    }
    struct PublishedInput {
        ButtonState button;
        float axis = 0.0f;
        float rawAxis = 0.0f;
        bool fresh = false;  // published in this frame
    };
    const PublishedInput* Published(std::string_view aName) const;
    const ButtonState& Named(std::string_view aName) const;
    const ButtonState& Key(int aCode) const { return Button(pKeys, aCode); }
    const ButtonState& Pointer(int aButton) const { return Button(pPointerButtons, aButton); }
    static void Press(ButtonState& aState);
    static void Release(ButtonState& aState);
    void ApplyTouch(const InputEvent& aEvent);

    std::map<std::string, ButtonState, std::less<>> pButtons;
    std::map<int, ButtonState, std::less<>> pKeys;
    std::map<int, ButtonState, std::less<>> pPointerButtons;
    std::map<std::string, float, std::less<>> pAxes;
    std::map<std::string, PublishedInput, std::less<>> pPublished;
    Vector2 pPointer;
    Vector2 pPointerDelta;
    float pScroll = 0.0f;
    Vector2 pMouseMotion;
    std::vector<Touch> pTouches;
    std::map<int, ButtonState, std::less<>> pGamepadButtons;
    std::map<int, float, std::less<>> pGamepadAxes;
    std::string pTyped;
    std::map<int, std::string> pControllerById;
    std::vector<std::string> pControllers;
};

// Where devices and tests put input for the next frame.
class InputQueue {
public:
    void Push(InputEvent aEvent) { pEvents.push_back(std::move(aEvent)); }
    void PressButton(std::string aName) { Add(InputEvent::Kind::ButtonDown, std::move(aName)); }
    void ReleaseButton(std::string aName) { Add(InputEvent::Kind::ButtonUp, std::move(aName)); }
    void PressKey(int aCode) { Add(InputEvent::Kind::KeyDown, {}, aCode); }
    void ReleaseKey(int aCode) { Add(InputEvent::Kind::KeyUp, {}, aCode); }
    void SetAxis(std::string aName, float aValue) {
        Add(InputEvent::Kind::Axis, std::move(aName), 0, aValue);
    }
    void MovePointer(Vector2 aPosition) { Add(InputEvent::Kind::PointerMove, {}, 0, 0.0f, aPosition); }
    void PressPointer(int aButton) { Add(InputEvent::Kind::PointerDown, {}, aButton); }
    void ReleasePointer(int aButton) { Add(InputEvent::Kind::PointerUp, {}, aButton); }
    void Scroll(float aDelta) { Add(InputEvent::Kind::Scroll, {}, 0, aDelta); }
    void Type(std::string aText) { Add(InputEvent::Kind::Text, std::move(aText)); }
    void MoveMouse(Vector2 aMotion) { Add(InputEvent::Kind::MouseMotion, {}, 0, 0.0f, aMotion); }
    void TouchDown(int aFinger, Vector2 aPosition) {
        Add(InputEvent::Kind::TouchDown, {}, aFinger, 0.0f, aPosition);
    }
    void TouchMove(int aFinger, Vector2 aPosition) {
        Add(InputEvent::Kind::TouchMove, {}, aFinger, 0.0f, aPosition);
    }
    void TouchUp(int aFinger, Vector2 aPosition) {
        Add(InputEvent::Kind::TouchUp, {}, aFinger, 0.0f, aPosition);
    }
    void PressGamepadButton(int aButton) { Add(InputEvent::Kind::GamepadButtonDown, {}, aButton); }
    void ReleaseGamepadButton(int aButton) { Add(InputEvent::Kind::GamepadButtonUp, {}, aButton); }
    void SetGamepadAxis(int aAxis, float aValue) { Add(InputEvent::Kind::GamepadAxis, {}, aAxis, aValue); }
    void ConnectController(int aId, std::string aName) {
        Add(InputEvent::Kind::ControllerConnected, std::move(aName), aId);
    }
    void DisconnectController(int aId) { Add(InputEvent::Kind::ControllerDisconnected, {}, aId); }

    // The queued events, leaving the queue empty.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> events;
        events.swap(pEvents);
        return events;
    }

private:
    void Add(InputEvent::Kind aKind, std::string aName, int aCode = 0, float aValue = 0.0f,
             Vector2 aPosition = {}) {
        InputEvent event{aKind, std::move(aName), aCode, aValue, aPosition};
        pEvents.push_back(std::move(event));
    }

    std::vector<InputEvent> pEvents;
};

}  // namespace platform
