#pragma once
// The limp body of an enemy: switches the character's ragdoll (platform::Ragdoll, made on the
// skeleton when first needed) on at death and off again, with the animator off while it is limp.
// Off when created.
#include "platform/core/Component.h"

namespace platform {
class Ragdoll;
}

class EnemyRagdoll : public platform::Component {
public:
    // true: limp (the parts simulated from the pose of the moment, the animator off); false: the
    // animator drives the bones again. False when asked to go limp without a skeleton to do it on.
    bool SetRagdoll(bool aState);
    platform::Ragdoll* ragdoll() const;

private:
    void OnCreate() override;
};
