#pragma once
// A registered prop, and the base of DestructibleBuilding. It takes damage through the damage
// interface (shots, blasts, vehicles running into it); when its health runs out it becomes loose
// debris: thrown up and spun, exploding with a small blast, charred, breaking into pooled pieces,
// removed after its lifetime, and reported once (DestructibleManager::onDestructibleDestroyed).
#include <string>
#include <string_view>

#include "combat/DestructibleData.h"
#include "game/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class ProjectileData;
class HitData;

class Destructible : public platform::Component, public Damageable {
public:
    std::string destructible;  // the record key, a copy of destructibleData.type
    DestructibleData destructibleData;

    // The common set-up: keeps the record, puts the object on the destructibles layer, attaches a
    // static prop to what lies beneath it (reParent) or makes a dynamic prop a body of its mass.
    void Initialize(const DestructibleData& aDestructibleData);
    virtual void InitializeSpecific() {}

    // Lowers the health by the shot's damage and destroys the prop when it runs out; debris keeps
    // taking hits but is never destroyed twice.
    void Damage(const ProjectileData& aProjectileData, const HitData& aHitData) override;
    // Kill with a shot and a hit holding their defaults.
    virtual void Kill();
    virtual void Kill(const ProjectileData& aProjectileData, const HitData& aHitData);

    void KillOutright() override { Kill(); }
    Kind damageableKind() const override { return Kind::Destructible; }
    std::string_view impact() const override { return destructibleData.impact; }

protected:
    // Tells the features above that this one is gone, once.
    void Report(platform::Vector3 aPosition, float aPickUpRadius, bool aBuilding = false);

private:
    bool pReported = false;
};
