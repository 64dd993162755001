#pragma once
// A guided missile: it follows a target on the destructibles, hero or vehicles layer (wherever it
// moves), keeps its last aim point when the target goes, and explodes on contact. Without such a
// target it flies straight, spinning.
#include "combat/Rocket.h"

class Missile : public Rocket {
protected:
    void InitializeSpecific() override;
    void Fly(float aDeltaTime) override;
    void Explode() override;
    void Destroy() override;

    bool TargetSteersIt() const;
};
