#pragma once
// CharacterMotor: walking on a CharacterController. Each update (the per-frame step, or the
// physics step with `useFixedUpdate`) it turns the input direction and the jump flag into a
// velocity with gravity and moves the controller by it.
//
// - Only the horizontal part of `inputMoveDirection` moves the character; its length is capped
//   at 1 and scales the speed (forward, sideways and backward maxima relative to the object's
//   facing, blended on an ellipse). A zero horizontal input stops the walk.
// - Speed changes are limited by the ground or air acceleration.
// - Jumping (on the ground, with `inputJump`) starts at the speed that reaches `jumping.baseHeight`
//   under `movement.gravity`; holding `inputJump` adds up to `jumping.extraHeight`.
// - In the air the vertical speed falls by `gravity` per second, never below -`maxFallSpeed`.
// - On a slope steeper than the controller's limit, with `sliding.enabled`, it slides down.
// - Standing on a moving collider (a body, or any collider that moves), it is carried along
//   and turned with it (`movingPlatform.enabled`).
// `grounded` and `velocity` are its state: writes from outside hold until the next update uses
// them (set `grounded` false and the character falls; write `velocity.y` and it rises).
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {

class CharacterController;
class SceneObject;

class CharacterMotor final : public Component {
public:
    struct Movement {
        float maxForwardSpeed = 10.0f;
        float maxSidewaysSpeed = 10.0f;
        float maxBackwardsSpeed = 10.0f;
        float maxGroundAcceleration = 30.0f;
        float maxAirAcceleration = 20.0f;
        float gravity = 10.0f;
        float maxFallSpeed = 20.0f;
    };
    struct Jumping {
        bool enabled = true;
        float baseHeight = 1.0f;
        float extraHeight = 4.1f;
        bool jumping = false;  // in a jump that has not landed yet
        bool holdingJumpButton = false;
    };
    struct Sliding {
        bool enabled = true;
        float slidingSpeed = 15.0f;
    };
    struct MovingPlatform {
        bool enabled = true;
    };

    bool canControl = true;
    bool useFixedUpdate = false;
    Vector3 inputMoveDirection;
    bool inputJump = false;
    Movement movement;
    Jumping jumping;
    Sliding sliding;
    MovingPlatform movingPlatform;
    bool grounded = false;
    Vector3 velocity;

    // One update of aDeltaTime seconds (the hooks call it; tests may too).
    void Advance(float aDeltaTime);
    // The speed the input asks for, on the ground plane.
    Vector3 DesiredHorizontalVelocity() const;
    // The launch speed of a jump to aHeight.
    float JumpSpeed(float aHeight) const;

private:
    void Update() override;
    void FixedUpdate() override;
    CharacterController* Controller();
    void FollowPlatform();
    void RememberPlatform();

    Ref<CharacterController> pController;
    Ref<SceneObject> pPlatform;
    Vector3 pPlatformLocalPoint;   // the character's position in the platform's space
    Quaternion pPlatformRotation;  // the platform's rotation when remembered
    float pJumpStartTime = 0.0f;
    double pTime = 0.0;
};

}  // namespace platform
