#pragma once
// A self-propelled rocket (the launcher's, the tank's shell): with an aim point it wobbles at
// launch and steers towards it, exploding on contact or as soon as it has passed the point; without
// one it flies straight, spinning. It trails smoke.
#include "combat/Projectile.h"

class Rocket : public Projectile {
public:
    platform::Ref<platform::SceneObject> trail;
    bool trailEnabled = false;
    bool homeTo = true;
    float distance = 500.0f;  // the nearest it has been to the aim point so far

protected:
    void InitializeSpecific() override;
    void Fly(float aDeltaTime) override;
    void Destroy() override;
    void DropWithoutEffects() override;
    virtual void Explode();

    // A random launch wobble about the own x and z axes; the flight follows the new up axis.
    void Wobble();
    // Turns towards endPosition by 5 x aDeltaTime of the way; the flight follows the new up axis.
    void SteerTowardsAimPoint(float aDeltaTime);
    void Spin(float aDeltaTime);
    void Move(float aDeltaTime);
    void EnableTrailOnFirstFrame();
};
