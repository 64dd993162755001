#pragma once
// The weapon of an enemy or a boss: its record is the one its holder's character record names.
#include <string>

#include "characters/Weapon.h"

class EnemyWeapon : public Weapon {
public:
    EnemyWeapon() : Weapon("EnemyWeapon") {}

protected:
    std::string RecordKey(const WeaponOwner& anOwner) const override;
};
