#pragma once
// Toggles the pause from the keyboard (P or Escape released) or a game controller (the button
// "Joystick Pause" released) while pausing is allowed. Stepped by the level script.
class InputManager {
public:
    void Update();
};
