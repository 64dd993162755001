#pragma once
// A lobbed shell: a physics body launched at 45 degrees with the speed that carries it to its target
// (scattered by up to 12 units), falling under gravity and exploding where it lands. It keeps facing
// its direction of travel and trails smoke from its second frame.
#include <string_view>

#include "combat/Projectile.h"
#include "platform/core/Vector.h"

class Shell : public Projectile {
public:
    platform::Vector3 previousPosition;
    platform::Ref<platform::SceneObject> trail;
    bool trailActive = false;

protected:
    void InitializeSpecific() override;
    void Fly(float aDeltaTime) override;
    void Destroy() override;
    void DropWithoutEffects() override;

    // Sets the body off; the shell aims, the bomb is pushed.
    virtual void Launch();
    virtual std::string_view explosionName() const { return "Default"; }
    virtual std::string_view areaDamageName() const { return "Small"; }

private:
    void FixedUpdate() override;
};
