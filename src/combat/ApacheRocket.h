#pragma once
// The attack helicopter's rocket: unguided, launched with a random roll, its path curving down a
// little every frame; it explodes on contact (its contact ray keeps the launch direction).
#include "combat/Projectile.h"

class ApacheRocket : public Projectile {
public:
    platform::Ref<platform::SceneObject> trail;
    bool trailEnabled = false;

protected:
    void InitializeSpecific() override;
    void Fly(float aDeltaTime) override;
    void Destroy() override;
    void DropWithoutEffects() override;
    void Explode();
    void BendDown(float aDegrees);
};
