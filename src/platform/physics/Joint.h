#pragma once
// Joint: ties the body on its object to another body (a ragdoll's limb to the limb above it).
// The anchor and axis are in the object's local space; the joint takes the two bodies' placement
// at the moment it is made (when both are simulated) as its rest, and holds the anchor points
// together from then on:
//   Hinge      turns only about the axis, between lowLimit and highLimit degrees (the angle of
//              this body against the connected one; an elbow or a knee)
//   ConeTwist  swings the axis within a cone of swingLimit1 (about the anchor's y) and
//              swingLimit2 (about its z) degrees and twists about it by up to twistLimit
//              (a shoulder, a hip, the neck)
// The two bodies do not collide with each other. A joint without both bodies, or with a body
// that is disabled, waits; changing a setting remakes it from the placement of that moment.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Joint final : public Component {
public:
    enum class Kind { Hinge, ConeTwist };

    Kind kind() const { return pKind; }
    void SetKind(Kind aKind);
    Rigidbody* connectedBody() const { return pConnected.Get(); }
    void SetConnectedBody(Rigidbody* aBody);
    Vector3 anchor() const { return pAnchor; }
    void SetAnchor(Vector3 aAnchor);
    Vector3 axis() const { return pAxis; }
    void SetAxis(Vector3 aAxis);
    float lowLimit() const { return pLow; }
    float highLimit() const { return pHigh; }
    void SetHingeLimits(float aLowDegrees, float aHighDegrees);
    float swingLimit1() const { return pSwing1; }
    float swingLimit2() const { return pSwing2; }
    float twistLimit() const { return pTwist; }
    void SetConeLimits(float aSwing1Degrees, float aSwing2Degrees, float aTwistDegrees);

    // The joint acts in the simulation (both bodies there) as of the last step.
    bool isConnected() const { return pConnectedNow; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void Changed();

    Kind pKind = Kind::ConeTwist;
    Ref<Rigidbody> pConnected;
    Vector3 pAnchor;
    Vector3 pAxis{0, 1, 0};
    float pLow = -45.0f, pHigh = 45.0f;
    float pSwing1 = 30.0f, pSwing2 = 30.0f, pTwist = 20.0f;
    PhysicsWorld* pWorld = nullptr;
    std::uint32_t pSlot = 0;
    bool pConnectedNow = false;
};

}  // namespace platform
