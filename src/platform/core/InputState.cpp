#include "platform/core/InputState.h"

namespace platform {

float InputState::GetAxis(std::string_view aName) const {
    const auto found = pAxes.find(aName);
    return found == pAxes.end() ? 0.0f : found->second;
}

bool InputState::anyKey() const {
    for (const auto& [code, state] : pKeys)
        if (state.held || state.pressed) return true;
    return false;
}

void InputState::Press(ButtonState& aState) {
    if (aState.held) return;
    aState.held = true;
    aState.pressed = true;
}

void InputState::Release(ButtonState& aState) {
    if (!aState.held) return;
    aState.held = false;
    aState.released = true;
}

void InputState::BeginFrame(const std::vector<InputEvent>& aEvents) {
    for (auto* states : {&pKeys, &pPointerButtons})
        for (auto& [code, state] : *states) state.pressed = state.released = false;
    for (auto& [name, state] : pButtons) state.pressed = state.released = false;
    pTyped.clear();
    pScroll = 0.0f;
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
        }
    }
    pPointerDelta = pPointer - pointerBefore;
}

void InputState::Clear() {
    pButtons.clear();
    pKeys.clear();
    pPointerButtons.clear();
    pAxes.clear();
    pTyped.clear();
    pScroll = 0.0f;
    pPointerDelta = {};
}

}  // namespace platform
