#pragma once
// The input of one frame: named buttons and axes, keys, the pointer, typed text and the connected
// game controllers. Devices, the touch layer and tests do not write it directly: they queue
// InputEvents, and the frame loop applies the queue at the start of each frame, so that
// "pressed this frame" and "released this frame" hold for the whole frame. A press and a release
// within one frame are both seen (a tap is never lost).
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

struct InputEvent {
    enum class Kind { ButtonDown, ButtonUp, KeyDown, KeyUp, Axis, PointerMove, PointerDown, PointerUp, Text, Scroll };
    Kind kind;
    std::string name;  // button or axis name
    int code = 0;      // key code or pointer button
    float value = 0.0f;
    Vector2 position;
};

class InputState {
public:
    bool GetButton(std::string_view aName) const { return Button(pButtons, aName).held; }
    bool GetButtonDown(std::string_view aName) const { return Button(pButtons, aName).pressed; }
    bool GetButtonUp(std::string_view aName) const { return Button(pButtons, aName).released; }
    // 0 for an axis nobody has set.
    float GetAxis(std::string_view aName) const;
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
    // Characters typed this frame, in order.
    const std::string& typedText() const { return pTyped; }
    // Names of the connected game controllers; empty when none is connected.
    const std::vector<std::string>& controllerNames() const { return pControllers; }
    void SetControllerNames(std::vector<std::string> aNames) { pControllers = std::move(aNames); }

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
    const ButtonState& Key(int aCode) const { return Button(pKeys, aCode); }
    const ButtonState& Pointer(int aButton) const { return Button(pPointerButtons, aButton); }
    static void Press(ButtonState& aState);
    static void Release(ButtonState& aState);

    std::map<std::string, ButtonState, std::less<>> pButtons;
    std::map<int, ButtonState, std::less<>> pKeys;
    std::map<int, ButtonState, std::less<>> pPointerButtons;
    std::map<std::string, float, std::less<>> pAxes;
    Vector2 pPointer;
    Vector2 pPointerDelta;
    float pScroll = 0.0f;
    std::string pTyped;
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
    void SetAxis(std::string aName, float aValue) { Add(InputEvent::Kind::Axis, std::move(aName), 0, aValue); }
    void MovePointer(Vector2 aPosition) { Add(InputEvent::Kind::PointerMove, {}, 0, 0.0f, aPosition); }
    void PressPointer(int aButton) { Add(InputEvent::Kind::PointerDown, {}, aButton); }
    void ReleasePointer(int aButton) { Add(InputEvent::Kind::PointerUp, {}, aButton); }
    void Scroll(float aDelta) { Add(InputEvent::Kind::Scroll, {}, 0, aDelta); }
    void Type(std::string aText) { Add(InputEvent::Kind::Text, std::move(aText)); }

    // The queued events, leaving the queue empty.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> events;
        events.swap(pEvents);
        return events;
    }

private:
    void Add(InputEvent::Kind aKind, std::string aName, int aCode = 0, float aValue = 0.0f, Vector2 aPosition = {}) {
        InputEvent event{aKind, std::move(aName), aCode, aValue, aPosition};
        pEvents.push_back(std::move(event));
    }

    std::vector<InputEvent> pEvents;
};

}  // namespace platform
