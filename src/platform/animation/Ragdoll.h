#pragma once
// Ragdoll: a limp body over a character's skeleton. Build finds the humanoid bones under the
// object by the ends of their names (" Pelvis", " Spine1", "Spine2", " Neck", " L UpperArm",
// " L Forearm", " L Thigh", " L Calf" and the right ones; "Bip001 Neck" and
// "Final:Final:Character1_Spine2" match too) and gives each a collider (boxes for the trunk and
// head, capsules along the limbs, sized from the distance to the next bone), a body (the mass
// shared out by part) and a joint to the part above it: cone-twist at the spine, neck,
// shoulders and hips, hinges at the elbows and knees, with the rest at the pose of the moment
// the ragdoll goes limp.
//
// SetActive(true) switches it on in one call: the parts are simulated from where the animation
// left them, the animator stops writing those bones, and the object's other colliders (the body
// capsule) are switched off so they do not hold the limbs up. AddImpulse pushes the part nearest
// the point (the hit, the explosion's centre). The body settles and then sleeps: jointed limbs
// never come quite still in the solver, so once every part has stayed slower than settleSpeed
// (m/s) and settleSpin (rad/s) for settleTime seconds the ragdoll puts them all to sleep (a
// touch wakes them as it wakes any body). SetActive(false)
// switches everything back for a character that is used again: parts off, bones at their
// places from before, the animator writing them, the other colliders on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {

class Collider;
class Joint;
class Rigidbody;
class SceneObject;

class Ragdoll final : public Component {
public:
    float mass() const { return pMass; }  // the whole body's, kg
    void SetMass(float aMass);
    float drag() const { return pDrag; }
    void SetDrag(float aDrag);
    float angularDrag() const { return pAngularDrag; }
    void SetAngularDrag(float aDrag);

    // Makes the parts (switched off); false when the skeleton has no pelvis. Done by the first
    // SetActive(true) when not called before.
    bool Build();
    bool isBuilt() const { return !pParts.empty(); }
    int partCount() const { return static_cast<int>(pParts.size()); }

    void SetActive(bool aActive);
    bool isActive() const { return pActive; }
    // An impulse (N s) at a world point, on the nearest part; nothing while not active.
    void AddImpulse(Vector3 aImpulse, Vector3 aPoint);
    static constexpr float settleSpeed = 0.5f;
    static constexpr float settleSpin = 4.0f;
    static constexpr float settleTime = 1.0f;

    // Every part's body is asleep.
    bool IsSleeping() const;
    // The pelvis's body (the root of the limp body), or nullptr before Build.
    Rigidbody* root() const;

private:
    struct Part {
        Ref<SceneObject> bone;
        Ref<Rigidbody> body;
        Ref<Collider> collider;
        Ref<Joint> joint;
        Vector3 center;  // of the collider, in the bone's space
        Vector3 restPosition;
        Quaternion restRotation;
    };

    void FixedUpdate() override;
    void OnDestroy() override;

    float pMass = 70.0f;
    float pDrag = 0.1f;
    float pAngularDrag = 1.5f;
    bool pActive = false;
    float pStill = 0.0f;  // seconds every part has been slow
    std::vector<Part> pParts;
    std::vector<Ref<Collider>> pSilenced;
};

}  // namespace platform
