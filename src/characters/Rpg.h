#pragma once
// The rocket launcher: fires rockets that explode.
#include "characters/Weapon.h"

class Rpg : public Weapon {
public:
    Rpg() : Weapon("Rpg") {}
};
