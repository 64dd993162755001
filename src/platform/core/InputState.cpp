/*
 * Turns the queued events of a frame into the state that the rest of the frame reads. BeginFrame
 * first drops what belonged to the last frame alone, then applies the events in order through
 * Press, Release and ApplyTouch; held buttons, axes and the pointer position carry over. Publish
 * can then lay a result over a name, which named lookups prefer to the virtual button or axis
 * until the next BeginFrame.
 */
#include "platform/core/InputState.h"

#include <algorithm>

namespace platform {

float InputState::GetVirtualAxis(std::string_view aName) const {
    // The map compares with std::less<>, so the view is looked up without building a string, and
    // an unknown name is not added.
    const auto found = pAxes.find(aName);
    return found == pAxes.end() ? 0.0f : found->second;
}

float InputState::GetAxis(std::string_view aName) const {
    const PublishedInput* published = Published(aName);
    return published ? published->axis : GetVirtualAxis(aName);
}

float InputState::GetAxisRaw(std::string_view aName) const {
    const PublishedInput* published = Published(aName);
    return published ? published->rawAxis : GetVirtualAxis(aName);
}

void InputState::Publish(std::string_view aName, ButtonState aButton, float aAxis, float aRawAxis) {
    auto found = pPublished.find(aName);
    // The string key is built only when the name is new; later frames overwrite the same entry.
    if (found == pPublished.end()) found = pPublished.emplace(std::string(aName), PublishedInput{}).first;
    found->second = PublishedInput{aButton, aAxis, aRawAxis, true};
}

const InputState::PublishedInput* InputState::Published(std::string_view aName) const {
    const auto found = pPublished.find(aName);
    // BeginFrame keeps old entries and only clears fresh, so a result from an earlier frame counts
    // as absent here.
    return found != pPublished.end() && found->second.fresh ? &found->second : nullptr;
}

// A published button hides the virtual one completely, even when the published one is up.
const ButtonState& InputState::Named(std::string_view aName) const {
    const PublishedInput* published = Published(aName);
    return published ? published->button : Button(pButtons, aName);
}

float InputState::GetGamepadAxis(int aAxis) const {
    const auto found = pGamepadAxes.find(aAxis);
    return found == pGamepadAxes.end() ? 0.0f : found->second;
}

void InputState::SetControllerNames(std::vector<std::string> aNames) {
    // With the ids forgotten, the next connect event rebuilds the list from events alone: two
    // names set here give way to the one that connects.
    pControllerById.clear();
    pControllers = std::move(aNames);
}

bool InputState::anyKey() const {
    // A key tapped within one frame is no longer held, so pressed is tested as well. Pointer and
    // gamepad buttons do not count.
    for (const auto& [code, state] : pKeys)
        if (state.held || state.pressed) return true;
    return false;
}

void InputState::Press(ButtonState& aState) {
    // A repeated down event while held makes no new edge.
    if (aState.held) return;
    aState.held = true;
    aState.pressed = true;
}

void InputState::Release(ButtonState& aState) {
    // An up event without a matching down makes no edge, as when Clear ran in between.
    if (!aState.held) return;
    aState.held = false;
    aState.released = true;
}

void InputState::BeginFrame(const std::vector<InputEvent>& aEvents) {
    for (auto* states : {&pKeys, &pPointerButtons, &pGamepadButtons})
        for (auto& [code, state] : *states) state.pressed = state.released = false;
    for (auto& [name, state] : pButtons) state.pressed = state.released = false;
    for (auto& [name, published] : pPublished) published.fresh = false;
    pTyped.clear();
    pScroll = 0.0f;
    pMouseMotion = {};
    // This must come before the new events are applied, or a touch lifted in this frame would
    // vanish before anyone read it.
    std::erase_if(pTouches, [](const Touch& aTouch) { return aTouch.ended; });
    for (Touch& touch : pTouches) {
        touch.began = false;
        touch.delta = {};
    }
    bool controllersChanged = false;
    const Vector2 pointerBefore = pPointer;
    for (const InputEvent& event : aEvents) {
        switch (event.kind) {
            case InputEvent::Kind::ButtonDown: Press(pButtons[event.name]); break;
            case InputEvent::Kind::ButtonUp: Release(pButtons[event.name]); break;
            case InputEvent::Kind::KeyDown: Press(pKeys[event.code]); break;
            case InputEvent::Kind::KeyUp: Release(pKeys[event.code]); break;
            case InputEvent::Kind::Axis: pAxes[event.name] = event.value; break;
            case InputEvent::Kind::PointerMove: pPointer = event.position; break;
            case InputEvent::Kind::PointerDown: Press(pPointerButtons[event.code]); break;
            case InputEvent::Kind::PointerUp: Release(pPointerButtons[event.code]); break;
            case InputEvent::Kind::Text: pTyped += event.name; break;
            case InputEvent::Kind::Scroll: pScroll += event.value; break;
            case InputEvent::Kind::MouseMotion: pMouseMotion = pMouseMotion + event.position; break;
            case InputEvent::Kind::TouchDown:
            case InputEvent::Kind::TouchMove:
            case InputEvent::Kind::TouchUp: ApplyTouch(event); break;
            case InputEvent::Kind::GamepadButtonDown: Press(pGamepadButtons[event.code]); break;
            case InputEvent::Kind::GamepadButtonUp: Release(pGamepadButtons[event.code]); break;
            case InputEvent::Kind::GamepadAxis: pGamepadAxes[event.code] = event.value; break;
            case InputEvent::Kind::ControllerConnected:
                pControllerById[event.code] = event.name;
                controllersChanged = true;
                break;
            case InputEvent::Kind::ControllerDisconnected:
                // The erase stands first so that it runs even when a change was already noted; ||
                // would skip it otherwise. An unknown id changes nothing.
                controllersChanged = pControllerById.erase(event.code) > 0 || controllersChanged;
                break;
        }
    }
    // Taken from the positions at both ends of the event list: moves from x 10 to 30 and back to
    // 15 give 5.
    pPointerDelta = pPointer - pointerBefore;
    if (controllersChanged) {
        pControllers.clear();
        // The map is sorted by id, so the names come in id order, not in order of connection.
        for (const auto& [id, name] : pControllerById) pControllers.push_back(name);
        // Without a controller the sticks and triggers rest and no gamepad button is held.
        if (pControllerById.empty()) {
            pGamepadAxes.clear();
            // Going through Release gives the buttons that were held their released edge in this
            // frame.
            for (auto& [code, state] : pGamepadButtons) Release(state);
        }
    }
}

void InputState::ApplyTouch(const InputEvent& aEvent) {
    // Ended touches are passed over so that a finger id can return within a frame: down, up and
    // down again gives two entries, the first one ended.
    auto touch = std::find_if(pTouches.begin(), pTouches.end(),
                              [&](const Touch& aTouch) { return aTouch.id == aEvent.code && !aTouch.ended; });
    if (aEvent.kind == InputEvent::Kind::TouchDown) {
        if (touch != pTouches.end()) return;  // already down
        pTouches.push_back(Touch{aEvent.code, aEvent.position, {}, true, false});
        return;
    }
    if (touch == pTouches.end()) return;  // a finger that never went down here
    // Adds up the moves of the frame: x from 10 to 14 and then to 20 gives 4 + 6 = 10. A lift also
    // carries a position, so its last stretch counts.
    touch->delta = touch->delta + (aEvent.position - touch->position);
    touch->position = aEvent.position;
    if (aEvent.kind == InputEvent::Kind::TouchUp) touch->ended = true;
}

// Held buttons vanish without a released edge. The pointer position and the connected controllers
// are kept.
void InputState::Clear() {
    pButtons.clear();
    pKeys.clear();
    pPointerButtons.clear();
    pAxes.clear();
    pPublished.clear();
    pGamepadButtons.clear();
    pGamepadAxes.clear();
    pTouches.clear();
    pTyped.clear();
    pScroll = 0.0f;
    pPointerDelta = {};
    pMouseMotion = {};
}

}  // namespace platform
