/*
 * Answers gameplay's input questions from the current world's InputState and passes virtual
 * presses to its InputQueue. Nothing is stored here: reads see the frame's state, while writes
 * wait in the queue for the next frame. Named reads go through a check against the input mapper
 * first. A current world must exist, because World::Current aborts without one.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputMapper.h"

namespace platform {
namespace {

const InputState& State() { return World::Current().input(); }

// With an input mapper, a name its document lacks is worth a warning (a misspelt name in the code
// would otherwise read as never pressed).
const InputState& Named(std::string_view aName) {
    // The mapper's Button is called for the warning alone and its result is dropped; the answer
    // still comes from the state. Without a mapper, names go unchecked.
    if (const InputMapper* mapper = InputMapper::Current(); mapper && !mapper->IsDefined(aName))
        mapper->Button(aName);
    return State();
}

}  // namespace

bool Input::GetButton(std::string_view aName) { return Named(aName).GetButton(aName); }
bool Input::GetButtonDown(std::string_view aName) { return Named(aName).GetButtonDown(aName); }
bool Input::GetButtonUp(std::string_view aName) { return Named(aName).GetButtonUp(aName); }
float Input::GetAxis(std::string_view aName) { return Named(aName).GetAxis(aName); }
float Input::GetAxisRaw(std::string_view aName) { return Named(aName).GetAxisRaw(aName); }

bool Input::GetKey(int aCode) { return State().GetKey(aCode); }
bool Input::GetKeyDown(int aCode) { return State().GetKeyDown(aCode); }
bool Input::GetKeyUp(int aCode) { return State().GetKeyUp(aCode); }
bool Input::anyKey() { return State().anyKey(); }
// Handed out by reference, so a caller that wants to keep the text must copy it.
const std::string& Input::inputString() { return State().typedText(); }

Vector2 Input::mousePosition() { return State().pointerPosition(); }
bool Input::GetMouseButton(int aButton) { return State().GetPointerButton(aButton); }
bool Input::GetMouseButtonDown(int aButton) { return State().GetPointerButtonDown(aButton); }
bool Input::GetMouseButtonUp(int aButton) { return State().GetPointerButtonUp(aButton); }
float Input::mouseScrollDelta() { return State().scrollDelta(); }

std::vector<std::string> Input::GetJoystickNames() { return State().controllerNames(); }

void Input::PressVirtualButton(std::string aName) {
    World::Current().inputQueue().PressButton(std::move(aName));
}
void Input::ReleaseVirtualButton(std::string aName) {
    World::Current().inputQueue().ReleaseButton(std::move(aName));
}
// Reads the frame's state and not the queue, so a press queued during this frame does not show
// here until the next.
bool Input::IsVirtualButtonHeld(std::string_view aName) { return State().GetVirtualButton(aName).held; }
void Input::SetVirtualAxis(std::string aName, float aValue) {
    World::Current().inputQueue().SetAxis(std::move(aName), aValue);
}

// The controls belong to the mapper, so callers must test for null and must not delete the result.
TouchControls* Input::touchControls() {
    InputMapper* mapper = InputMapper::Current();
    return mapper ? &mapper->touchControls() : nullptr;
}

}  // namespace platform
