#pragma once
// The input document: which keys, mouse buttons, gamepad buttons, sticks and triggers make each
// named button and axis of the game. A document (assets/Input/InputMap.json) looks like
//
//   { "buttons": [ { "name": "Jump", "sources": ["Space", "Gamepad A"] } ],
//     "axes": [ { "name": "Horizontal", "negative": ["A", "Left"], "positive": ["D", "Right"],
//                 "sensitivity": 3, "gravity": 3, "snap": true },
//               { "name": "Horizontal", "gamepadAxis": "LeftX", "deadZone": 0.19 },
//               { "name": "Mouse X", "mouse": "X", "scale": 0.1 } ] }
//
// An axis may be listed several times, once per way of moving it; the value read is the one that
// is furthest from 0. Key axes move towards their target at `sensitivity` units a second and fall
// back at `gravity` (0 or absent: at once); `snap` jumps to 0 when the opposite key is pressed.
// Gamepad axes read 0 inside `deadZone` and are rescaled to reach 1 outside it. Mouse axes are the
// frame's motion in pixels (or wheel steps) times `scale`. Every axis reads exactly 0 at rest.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCodes.h"

namespace platform {

// A document that cannot be used; the message names the document and the JSON path.
class InputMapError : public std::runtime_error {
public:
    explicit InputMapError(const std::string& aMessage) : std::runtime_error(aMessage) {}
};

struct AxisBinding {
    enum class Kind { Keys, Gamepad, Mouse };
    enum class MouseAxis { X, Y, ScrollWheel };
    Kind kind = Kind::Keys;
    std::vector<InputSource> positive;
    std::vector<InputSource> negative;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    MouseAxis mouseAxis = MouseAxis::X;
    float sensitivity = 0.0f;
    float gravity = 0.0f;
    float deadZone = 0.0f;
    float scale = 1.0f;
    bool snap = false;
    bool invert = false;
};

// Everything one name is made of: the sources of the button, and the bindings of the axis. A name
// can be both ("Horizontal" is held as a button while one of its axis keys is down).
struct InputDefinition {
    std::string name;
    std::vector<InputSource> buttonSources;
    std::vector<AxisBinding> axes;
};

class InputMap {
public:
    InputMap() = default;
    // Throws InputMapError naming aDocument and the JSON path of what is wrong.
    [[nodiscard]] static InputMap Parse(std::string_view aText, std::string_view aDocument);
    [[nodiscard]] static InputMap LoadFile(const std::filesystem::path& aPath);
    // The document at a resource path of the assets folder ("Input/InputMap", a ".json" file);
    // throws InputMapError when there is none.
    [[nodiscard]] static InputMap LoadResource(std::string_view aPath = kResourcePath);
    static constexpr std::string_view kResourcePath = "Input/InputMap";

    const std::vector<InputDefinition>& inputs() const { return pInputs; }
    const InputDefinition* Find(std::string_view aName) const;

private:
    InputDefinition& Definition(const std::string& aName);

    std::vector<InputDefinition> pInputs;
};

}  // namespace platform
