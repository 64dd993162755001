#pragma once
// A trigger volume of the level that starts a cinematic shot when the hero (or the vehicle he
// drives, whose colliders share his layer while he is at the wheel) enters it. Each volume fires
// once: it switches its own object off.
#include <string>

#include "platform/core/Component.h"

class TriggerInterface : public platform::Component {
public:
    // The shot's name; the volume's own name when empty.
    std::string triggerName;

private:
    void Start() override;
    void OnTriggerEnter(platform::Collider& aOther) override;
};
