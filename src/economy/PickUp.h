#pragma once
// The component on a pick-up object: it faces the camera, drops to the ground when it falls, is
// collected when the player comes within its radius (or is pulled in by the magnet within 50
// units, in one second at most), and goes away by itself when its lifetime runs out. Added by
// PickUpManager::AddPickUp; it goes when its object returns to its pool.
#include <string>

#include "economy/PickUpData.h"
#include "game/TargetData.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class PickUp : public platform::Component {
public:
    static constexpr float kMagnetRange = 50.0f;

    bool pickUpActive = false;
    std::string pickUp = "None";  // the kind
    PickUpData pickUpData;        // its own copy: the lifetime counts down in it
    float deltaTime = 0.0f;
    float radius = 0.0f;  // collection radius
    TargetData targetData;
    bool fallingPickup = false;
    platform::Vector3 targetPosition;  // where a falling pick-up lands
    float gravity = 0.0f;
    float magnetProgression = 0.0f;

    void Initialize(const PickUpData& aPickUpData, platform::Vector3 aPosition, bool aFallingPickup);
    // Shows the record's effect when asked and the effect is not "None"; the object leaves the
    // level (back to its pool).
    void DestroyPickup(bool anEffect);

private:
    void Update() override;
    void Collect();
};
