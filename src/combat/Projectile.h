#pragma once
// The base of every flying shot. The projectile manager attaches a kind's component to a pooled or
// new object and calls Initialize; the shot then flies each frame, casting a short ray ahead of
// itself, until it hits something or its lifetime runs out. A projectile ends exactly once: its
// object goes back to its pool (or is destroyed) once, whatever ends it first.
#include <cstdint>

#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "platform/core/Component.h"
#include "platform/physics/Collision.h"
#include "pools/PoolData.h"

class Projectile : public platform::Component, public PoolReclaimListener {
public:
    ProjectileData projectileData;
    HitData hitData;  // the hit that ended the flight
    std::uint32_t layerMask = 0;
    platform::RaycastHit rayCastHit;  // the last ray-cast hit
    platform::Vector3 rayOrigin;      // the last ray
    platform::Vector3 rayDirection;

    Projectile();

    // Places the shot 2.2 units ahead of its start along its direction, turned so that its local
    // up axis (along which projectile models are built) points along the flight, and puts it on
    // the projectile layer.
    void Initialize(const ProjectileData& aProjectileData);
    bool ended() const { return pEnded; }

protected:
    virtual void InitializeSpecific() {}
    // The flight of one frame; the base flies straight and hits with ProjectileDamage.
    virtual void Fly(float aDeltaTime);
    // Ends the projectile: stops its sound and gives its object back. Kinds extend it (their trail)
    // and call the base. Only the first call acts.
    virtual void Destroy();
    // Removes what the kind added outside its object (a trail left behind) without any effect: the
    // pool takes the object back while it is still flying.
    virtual void DropWithoutEffects() {}

    // A ray from the object along aDirection of aLength against layerMask, passing over the
    // shooter's own objects; fills rayCastHit and the last ray.
    bool Cast(platform::Vector3 aDirection, float aLength);
    // position, lifePercentage, strength and lifetime after the move of this frame; ends the
    // projectile when its lifetime runs out. True when it ended.
    bool AgeAndCheckLifetime(float aDeltaTime);
    // Marks the projectile ended; false when it had ended already.
    bool MarkEnded();
    // Stops the flight sound.
    void StopSound();

private:
    void Update() override;
    void OnReclaimedByPool() override;

    bool pEnded = false;
};
