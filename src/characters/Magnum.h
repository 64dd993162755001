#pragma once
// The pistol upgrade: stronger shots; it uses the pistol's animations.
#include "characters/Weapon.h"

class Magnum : public Weapon {
public:
    Magnum() : Weapon("Magnum") {}
};
