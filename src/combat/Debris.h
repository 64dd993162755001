#pragma once
// A loose body left by a destroyed prop: the prop itself or one of its pooled pieces. Once it has
// lain still for a moment it is put to sleep, so that a street full of wrecks costs the simulation
// nothing until something wakes it again. A piece goes back to its pool at the end of its lifetime.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class Debris : public platform::Component {
public:
    // Slower than these (metres and radians per second) for settleTime seconds: asleep.
    static constexpr float kStillSpeed = 0.3f;
    static constexpr float kStillTurn = 0.6f;
    float settleTime = 0.5f;
    float stillFor = 0.0f;
    int sleeps = 0;  // times it was put to sleep

    // A piece of the debris pool: back to the pool after aLifetime seconds (never when below 0).
    void InitializePiece(float aLifetime);

private:
    void Update() override;

    platform::Ref<platform::Rigidbody> pBody;
};
