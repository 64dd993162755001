#pragma once
// Codes of keys, mouse buttons, gamepad buttons and gamepad axes as the frame's input state carries
// them, and the names an input document uses for them ("Space", "Keypad0", "Mouse1", "Gamepad A",
// "LeftX"). Key codes are those of the window layer (printable keys are their lower-case
// character: 'a' is 97, Escape 27), so a key code read from a log line means the same everywhere.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace Key {
inline constexpr int kScancodeFlag = 1 << 30;
constexpr int FromScancode(int aScancode) { return aScancode | kScancodeFlag; }

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 127;
// Letters and digits are their characters: Key::Letter('m'), Key::Digit(0).
constexpr int Letter(char aLowerCase) { return aLowerCase; }
constexpr int Digit(int aDigit) { return '0' + aDigit; }

inline constexpr int F1 = FromScancode(58);  // F1..F12 follow one another
constexpr int F(int aNumber) { return F1 + aNumber - 1; }
inline constexpr int Right = FromScancode(79);
inline constexpr int Left = FromScancode(80);
inline constexpr int Down = FromScancode(81);
inline constexpr int Up = FromScancode(82);
inline constexpr int KeypadDivide = FromScancode(84);
inline constexpr int KeypadMultiply = FromScancode(85);
inline constexpr int KeypadMinus = FromScancode(86);
inline constexpr int KeypadPlus = FromScancode(87);
inline constexpr int KeypadEnter = FromScancode(88);
inline constexpr int Keypad1 = FromScancode(89);  // Keypad1..Keypad9 follow one another
inline constexpr int Keypad0 = FromScancode(98);
inline constexpr int KeypadPeriod = FromScancode(99);
constexpr int Keypad(int aDigit) { return aDigit == 0 ? Keypad0 : Keypad1 + aDigit - 1; }
inline constexpr int Insert = FromScancode(73);
inline constexpr int Home = FromScancode(74);
inline constexpr int PageUp = FromScancode(75);
inline constexpr int End = FromScancode(77);
inline constexpr int PageDown = FromScancode(78);
inline constexpr int LeftControl = FromScancode(224);
inline constexpr int LeftShift = FromScancode(225);
inline constexpr int LeftAlt = FromScancode(226);
inline constexpr int RightControl = FromScancode(228);
inline constexpr int RightShift = FromScancode(229);
inline constexpr int RightAlt = FromScancode(230);
}  // namespace Key

// Mouse buttons as pointer button codes.
namespace MouseButton {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Middle = 2;
inline constexpr int Back = 3;
inline constexpr int Forward = 4;
}  // namespace MouseButton

// Buttons and axes of a game controller in the common layout (A at the bottom of the four face
// buttons).
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// A key, mouse button or gamepad button that can hold a named button or push an axis.
struct InputSource {
    enum class Device { Key, Mouse, Gamepad };
    Device device = Device::Key;
    int code = 0;
    bool operator==(const InputSource&) const = default;
};

// "Space", "A", "7", "F10", "Keypad0", "KeypadEnter", "LeftShift", "Mouse0", "Gamepad A",
// "Gamepad DPadLeft"... Names are matched exactly; nothing for an unknown name.
std::optional<InputSource> InputSourceFromName(std::string_view aName);
// The name of a source, as the input document spells it; "Key " + the code for a key without one.
std::string InputSourceName(InputSource aSource);
// "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight".
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view aName);

}  // namespace platform
