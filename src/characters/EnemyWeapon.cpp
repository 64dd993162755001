/*
 * Takes the record key from the holder, so one class serves every enemy weapon.
 */
#include "characters/EnemyWeapon.h"

#include "characters/WeaponOwner.h"

std::string EnemyWeapon::RecordKey(const WeaponOwner& anOwner) const { return anOwner.weaponRecord(); }
