#pragma once
// A boss ("EnemyKatie", "EnemyJuggernaut", "EnemyBigBoss"): an enemy character that walks a path
// of markers of its mission (CharacterBossInput), fires its EnemyWeapon at the hero, calls in
// waves and grows more dangerous stage by stage as its health falls. It takes no damage until its
// activation trigger (BossActivationTrigger) has woken it. Its death counts as any other kill; its
// body goes 5 s later.
#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterBossData.h"
#include "characters/Weapon.h"
#include "platform/core/Vector.h"

class Boss : public Character {
public:
    std::shared_ptr<CharacterBossData> bossData;
    std::string currentWeapon;  // a "Weapons" record
    std::string previousWeapon;
    std::unique_ptr<Weapon> weapon;
    platform::Vector3 targetLocation;  // where it appeared

    void InitializeSpecific() override;
    bool DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData) override;
    void Kill(const ProjectileData& aProjectileData, const HitData& aHitData);
    std::string weaponRecord() const override { return currentWeapon; }
    platform::Vector3 AimDirection() const override;

    // The seconds a dead boss's body stays.
    static constexpr float kBodySeconds = 5.0f;

private:
    void Update() override;
};
