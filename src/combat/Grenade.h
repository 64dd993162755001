#pragma once
// The hero's thrown grenade: lobbed towards his aim point (or 35 units ahead of the camera), with
// his run added to the throw; it explodes where it first touches something, or in the air when its
// fuse runs out.
#include <cstdint>

#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "combat/ThrownProjectile.h"
#include "platform/core/Component.h"
#include "pools/PoolData.h"

class Grenade : public platform::Component, public ThrownProjectile, public PoolReclaimListener {
public:
    ProjectileData projectileData;
    HitData hitData;
    std::uint32_t layerMask = 0;
    float deltaTime = 0.0f;
    float lifeTime = 5.0f;  // the fuse, seconds
    float maxRange = 35.0f;

    void Initialize(const ProjectileData& aProjectileData, const HitData& aHitData) override;
    bool exploded() const { return pEnded; }

private:
    void Update() override;
    void OnReclaimedByPool() override { pEnded = true; }
    void Explode();

    bool pEnded = false;
};
