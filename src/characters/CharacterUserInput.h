#pragma once
// The player's controller of the hero on foot. Every frame while it is enabled and the game is not
// paused it reads the named inputs of the input document, so keyboard and mouse, gamepads and the
// touch controls all drive it alike: "Horizontal"/"Vertical" move, "Mouse X" turns, "Fire1" (or the
// right trigger) fires, "Fire2" (or the left trigger) throws, the digital pad, the scroll wheel and
// "NextPrimaryWeapon"/"PreviousPrimaryWeapon" switch weapons, "Use" enters a vehicle, "Jump" jumps
// and "TolvekTime" or "LeftAnalogButton" holds bullet time. With the vehicle builder bought
// ("ShopItem5") the number keys pick a vehicle to build.
#include "characters/CharacterInputController.h"

class CharacterUserInput : public CharacterInputController {
public:
    bool dpadLeft = false;  // latches: a press counts once, until the pad reads exactly 0 again
    bool dpadRight = false;
    bool continuesX = true;
    float storedY = 0.0f;
    float maxAngle = 180.0f;
    float lerpFactor = 0.7f;

    void InitializeSpecific() override { continuesX = true; }
    void Reset() override;
    // One step of reading the input (the per-frame hook calls it).
    void ReadInput();

private:
    void Update() override;
};
