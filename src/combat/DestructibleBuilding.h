#pragma once
// A registered building. A lethal hit starts its collapse in the next frame: what hangs below it
// (props re-parented onto it, vehicles) is destroyed with it, dust rises around its base, and it
// sinks into the ground at a fixed speed while trembling, with small explosions along its walls
// and a crash and a burst of dust as each floor goes under. Once it has sunk by its own height it
// is removed and reported once. A non-lethal hit by anything but a bullet makes it shake.
#include <cstdint>

#include "combat/Destructible.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/render/Bounds.h"

class DestructibleBuilding : public Destructible {
public:
    enum class State : std::uint8_t {
        INACTIVE = 0,
        ACTIVE = 1,
        HIT_SHAKE = 2,
        SHAKE = 3,
        HIT_DESTROY = 4,
        DESTROY = 5,
        DEAD = 6
    };
    static constexpr float kSinkSpeed = 7.5f;        // units a second
    static constexpr float kShakeFade = 13.33f;      // shake budget spent a second
    static constexpr int kExplosionEveryFrames = 5;  // a small explosion along the walls
    static constexpr int kDustPerFloor = 40;         // particles of the dust burst of one floor

    State state = State::INACTIVE;
    platform::Vector3 sourcePosition;  // where it stood when registered
    float shakeIntensity = 0.0f;
    platform::Vector3 shakeVector;  // the current horizontal offset direction, length 1
    float height = 0.0f;            // full height of the mesh bounds
    platform::Bounds bounds;        // the mesh's bounds in the building's own space
    platform::Ref<platform::SceneObject> destructionEmitter;
    int floors = 1;           // floors of floorHeight in its height (at least one)
    int floorsCollapsed = 0;  // floors sunk below the ground so far

    void InitializeSpecific() override;
    void Damage(const ProjectileData& aProjectileData, const HitData& aHitData) override;
    using Destructible::Kill;
    // Removes the building (and all below it) and reports it, once.
    void Kill() override;
    // Destroys the vehicles and the other destructibles in its hierarchy.
    void KillChildren();

private:
    void Update() override;
    void StartCollapse();
    void Sink(float aDeltaTime);
    void FloorCollapsed();
    void WallExplosion();
    static platform::Vector3 HorizontalDirection();
};
