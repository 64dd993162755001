#pragma once
// How a killed soldier's or boss's body goes down.
class Character;
class EnemyRagdoll;
class Weapon;
struct ProjectileData;

// The weapon's muzzle effects go out with its holder. A light blow plays one of the four death
// poses; a strong one turns the body to face where it came from and throws it limp (aLimp's
// ragdoll, pushed along the blow at 0.8 and upwards at 0.4 metres a second per unit of strength),
// or, with no skeleton to go limp on, throws the body from its second child down as one piece.
void BringDownBody(Character& aCharacter, Weapon* aWeapon, EnemyRagdoll* aLimp, const ProjectileData& aBlow);
