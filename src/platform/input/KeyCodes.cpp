/*
 * Translates between the names used in the input document and device codes. One table pairs each
 * name with its device and code; it is built on first use, never changes, and is searched in both
 * directions. Gamepad axes have a separate list in which the position is the enum value. Names
 * match exactly, including upper and lower case and the space in "Gamepad A".
 */
#include "platform/input/KeyCodes.h"

#include <array>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Named = std::pair<std::string, InputSource>;

// The order matters where two names share a source: InputSourceName returns the first one it
// meets.
std::vector<Named> BuildNames() {
    using Device = InputSource::Device;
    std::vector<Named> names;
    const auto key = [&](std::string aName, int aCode) {
        names.push_back({std::move(aName), {Device::Key, aCode}});
    };
    // The name is upper case while Key::Letter is given the lower-case letter: for 'c', 99 - 97 +
    // 65 = 67, which is 'C'.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        key(std::string(1, static_cast<char>(letter - 'a' + 'A')), Key::Letter(letter));
    // "7" and "Keypad7" are separate names, so the two keys can be bound to different inputs.
    for (int digit = 0; digit <= 9; ++digit) {
        key(std::to_string(digit), Key::Digit(digit));
        key("Keypad" + std::to_string(digit), Key::Keypad(digit));
    }
    for (int number = 1; number <= 12; ++number) key("F" + std::to_string(number), Key::F(number));
    key("Space", Key::Space);
    key("Escape", Key::Escape);
    key("Return", Key::Return);
    key("Tab", Key::Tab);
    key("Backspace", Key::Backspace);
    key("Delete", Key::Delete);
    key("Insert", Key::Insert);
    key("Home", Key::Home);
    key("End", Key::End);
    key("PageUp", Key::PageUp);
    key("PageDown", Key::PageDown);
    key("Left", Key::Left);
    key("Right", Key::Right);
    key("Up", Key::Up);
    key("Down", Key::Down);
    key("LeftShift", Key::LeftShift);
    key("RightShift", Key::RightShift);
    key("LeftControl", Key::LeftControl);
    key("RightControl", Key::RightControl);
    key("LeftAlt", Key::LeftAlt);
    key("RightAlt", Key::RightAlt);
    key("KeypadPeriod", Key::KeypadPeriod);
    key("KeypadEnter", Key::KeypadEnter);
    key("KeypadPlus", Key::KeypadPlus);
    key("KeypadMinus", Key::KeypadMinus);
    key("KeypadMultiply", Key::KeypadMultiply);
    key("KeypadDivide", Key::KeypadDivide);
    // Forward is the last button and is included. The number in the name is the button code
    // itself, starting at "Mouse0".
    for (int button = 0; button <= MouseButton::Forward; ++button)
        names.push_back({"Mouse" + std::to_string(button), {Device::Mouse, button}});
    // The position of a name is its button code, so the order must follow GamepadButton. A button
    // added to the enum needs its name here: the array grows with Count, and an element left out
    // would be a null pointer, which cannot be made into a string below.
    static constexpr std::array<const char*, static_cast<int>(GamepadButton::Count)> kPad = {"A",
                                                                                             "B",
                                                                                             "X",
                                                                                             "Y",
                                                                                             "Back",
                                                                                             "Guide",
                                                                                             "Start",
                                                                                             "LeftStick",
                                                                                             "RightStick",
                                                                                             "LeftShoulder",
                                                                                             "RightShoulder",
                                                                                             "DPadUp",
                                                                                             "DPadDown",
                                                                                             "DPadLeft",
                                                                                             "DPadRight"};
    // The prefix keeps the pad's "A" apart from the key "A", since all devices share one table.
    for (int button = 0; button < static_cast<int>(kPad.size()); ++button)
        names.push_back(
            {std::string("Gamepad ") + kPad[static_cast<std::size_t>(button)], {Device::Gamepad, button}});
    return names;
}

const std::vector<Named>& Names() {
    // A local static is built at the first call, so a lookup made while other files' globals are
    // still being initialised finds a full table.
    static const std::vector<Named> names = BuildNames();
    return names;
}

}  // namespace

// An unknown name is no error here; the caller decides what to do with the empty result.
std::optional<InputSource> InputSourceFromName(std::string_view aName) {
    for (const auto& [name, source] : Names())
        if (name == aName) return source;
    return std::nullopt;
}

std::string InputSourceName(InputSource aSource) {
    for (const auto& [name, source] : Names())
        if (source == aSource) return name;
    // A label for a source without a table entry. InputSourceFromName does not recognise it, so it
    // cannot be read back.
    return "Key " + std::to_string(aSource.code);
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view aName) {
    // The index is cast straight to the enum, so the order must follow GamepadAxis: "RightX", at
    // index 2, becomes the axis with value 2. As with the buttons, Count sets the size and every
    // axis needs a name.
    static constexpr std::array<const char*, static_cast<int>(GamepadAxis::Count)> kAxes = {
        "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
    for (std::size_t axis = 0; axis < kAxes.size(); ++axis)
        if (aName == kAxes[axis]) return static_cast<GamepadAxis>(axis);
    return std::nullopt;
}

}  // namespace platform
