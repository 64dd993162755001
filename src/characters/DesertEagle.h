#pragma once
// The heavy pistol: the hero's first weapon, never out of rounds.
#include "characters/Weapon.h"

class DesertEagle : public Weapon {
public:
    DesertEagle() : Weapon("DesertEagle") {}
};
