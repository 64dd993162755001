#pragma once
// The assault rifle: quick, slightly spread shots.
#include "characters/Weapon.h"

class AK47 : public Weapon {
public:
    AK47() : Weapon("AK47") {}
};
