#pragma once
// What the features below the interface ask of the HUD: its elements shown again when the hero
// gets out of a vehicle, and the touch sticks a vehicle's controls use. The HUD's component on the
// interface's "GamePanel" implements it; `HudControls::Find()` finds it (nullptr without a HUD).
namespace platform {
class SceneObject;
}

class HudControls {
public:
    enum class Joysticks { Left = 0, Right = 1 };
    enum class JoystickLayout { Normal = 0, Flipped = 1 };
    enum class JoystickSets { Normal = 0, Car = 1, Plane = 2, Turret = 3 };

    virtual ~HudControls() = default;

    virtual void GamePanelObjectsSetActive(bool aState) = 0;
    virtual void UpdateJoystickSet(JoystickSets aSet) = 0;
    virtual void SetJoystick(Joysticks aJoystick, bool aState) = 0;
    virtual void SetJoystickLayout(JoystickLayout aLayout) = 0;

    // The HUD of the current game scene (on the scene object "GamePanel"), or nullptr.
    static HudControls* Find();
};
