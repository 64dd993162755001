#pragma once
// An enemy soldier ("EnemySuit", "EnemySwat", "EnemyArmored", "EnemySoldier"). It appears at its
// spawner, walks to its post and there waits for the hero; its controller (CharacterEnemyInput)
// brings it closer and has it fire its EnemyWeapon from its chest at him. A killed enemy plays one
// of its death animations or, when the killing hit was strong enough, goes limp (EnemyRagdoll) and
// is thrown by the hit; its body goes 1.5 s later.
#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/Weapon.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class Enemy : public Character {
public:
    std::string currentWeapon;  // a "Weapons" record
    std::string previousWeapon;
    std::unique_ptr<Weapon> weapon;
    platform::Vector3 targetLocation;            // its post
    platform::Ref<platform::SceneObject> spine;  // "<type> Spine1": its shots start here

    void InitializeSpecific() override;
    bool DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData) override;
    void Kill(const ProjectileData& aProjectileData, const HitData& aHitData);
    bool IsEnemySoldier() const override { return true; }
    std::string weaponRecord() const override { return currentWeapon; }
    platform::Vector3 AimOrigin() const override;
    platform::Vector3 AimDirection() const override;

    // The seconds a dead enemy's body stays.
    static constexpr float kBodySeconds = 1.5f;

private:
    void Update() override;
};
