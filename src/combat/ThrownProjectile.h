#pragma once
// A shot that is thrown rather than flown (the grenade): it starts from the thrower's aim hit too.
class HitData;
class ProjectileData;

class ThrownProjectile {
public:
    virtual ~ThrownProjectile() = default;
    virtual void Initialize(const ProjectileData& aProjectileData, const HitData& aHitData) = 0;
};
