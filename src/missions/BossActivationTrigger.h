#pragma once
// The trigger volume of a boss fight: when the hero walks in (or drives in: any collider of his
// vehicle), the running mission's boss (the object "<target>_Prefab") wakes up and the volume
// switches itself off. A hero who arrives before the boss has appeared is remembered (with a
// warning): the boss wakes as soon as it is there.
#include "platform/core/Component.h"

class BossActivationTrigger : public platform::Component {
private:
    void OnTriggerEnter(platform::Collider& aOther) override;
    void Update() override;
    // Wakes the mission's boss and switches the volume off; false when there is no boss.
    bool Activate();

    bool pWaiting = false;
};
