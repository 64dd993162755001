#pragma once
// The pump shotgun: a spread of pellets a shot, one round each.
#include "characters/Weapon.h"

class Remington : public Weapon {
public:
    Remington() : Weapon("Remington") {}
};
