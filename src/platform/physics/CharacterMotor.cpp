/*
 * Update and FixedUpdate both lead to Advance, and `useFixedUpdate` lets just one of them through.
 * Advance first carries the character along with the ground remembered by the previous update,
 * then works out a horizontal and a vertical speed, hands both to the controller in a single Move,
 * and rebuilds `velocity` and `grounded` from what that move reports. Last it remembers the ground
 * it ended on. FollowPlatform and RememberPlatform use the cached controller unchecked, so they
 * may run only after Advance has found one.
 */
#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void CharacterMotor::Update() {
    if (!useFixedUpdate) Advance(Time::deltaTime());
}

void CharacterMotor::FixedUpdate() {
    if (useFixedUpdate) Advance(Time::deltaTime());
}

CharacterController* CharacterMotor::Controller() {
    if (!pController) pController = GetComponent<CharacterController>();
    return pController.Get();
}

// From v² = 2gh: a height of 1 under gravity 10 needs about 4.47. Negative values count as zero,
// which keeps the root real.
float CharacterMotor::JumpSpeed(float aHeight) const {
    return std::sqrt(2.0f * std::max(aHeight, 0.0f) * std::max(movement.gravity, 0.0f));
}

Vector3 CharacterMotor::DesiredHorizontalVelocity() const {
    Vector3 direction{inputMoveDirection.x, 0.0f, inputMoveDirection.z};
    const float length = direction.Magnitude();
    if (length < 1e-6f) return {};
    if (length > 1.0f) direction = direction / length;
    // The speed limit in this direction, on an ellipse through the forward, sideways and backward
    // maxima of the character's own axes.
    const Vector3 local = transform().InverseTransformDirection(direction);
    const float sideways = std::max(movement.maxSidewaysSpeed, 1e-6f);
    const float lengthwise = local.z > 0.0f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    const float stretch = lengthwise / sideways;
    // Dividing z by the stretch turns the ellipse into a circle, and multiplying it back gives the
    // ellipse point in this direction. With 10 forward and 5 sideways, a diagonal gets a limit of
    // about 6.32.
    const Vector3 onCircle = Vector3{local.x, 0.0f, local.z / std::max(stretch, 1e-6f)}.Normalized();
    const float limit = Vector3{onCircle.x, 0.0f, onCircle.z * stretch}.Magnitude() * sideways;
    return direction * limit;
}

void CharacterMotor::FollowPlatform() {
    SceneObject* platform = pPlatform.Get();
    if (!platform || !movingPlatform.enabled || !grounded) return;
    CharacterController& controller = *pController;
    const Transform& carrier = platform->transform();
    // The remembered point, put through the carrier's present transform, is where the character
    // would be had it been fixed to it, so this covers shifts and turns alike.
    const Vector3 carried = carrier.TransformPoint(pPlatformLocalPoint) - transform().position();
    const Quaternion turn = carrier.rotation() * Quaternion::Inverse(pPlatformRotation);
    // Just the turn about the vertical is passed on, so a tipping platform does not tilt the
    // character.
    const float yaw = turn.EulerAngles().y;
    if (std::fabs(Math::DeltaAngle(0.0f, yaw)) > 1e-4f) transform().Rotate(Vector3::Up(), yaw, Space::World);
    if (carried.SqrMagnitude() > 1e-12f) controller.Move(carried);
}

void CharacterMotor::RememberPlatform() {
    CharacterController& controller = *pController;
    Collider* ground = grounded && movingPlatform.enabled ? controller.groundCollider() : nullptr;
    if (!ground) {
        pPlatform = nullptr;
        return;
    }
    Rigidbody* body = ground->attachedRigidbody();
    SceneObject& platform = body ? body->sceneObject() : ground->sceneObject();
    pPlatform = &platform;
    pPlatformLocalPoint = platform.transform().InverseTransformPoint(transform().position());
    pPlatformRotation = platform.transform().rotation();
}

void CharacterMotor::Advance(float aDeltaTime) {
    CharacterController* controller = Controller();
    if (!controller || !controller->isActiveAndEnabled() || !(aDeltaTime > 0.0f)) return;
    pTime += aDeltaTime;
    FollowPlatform();

    // Horizontal: towards the wanted speed, as fast as the acceleration allows.
    Vector3 wanted = canControl ? DesiredHorizontalVelocity() : Vector3{};
    // Read after FollowPlatform, whose Move can change it.
    const Vector3 groundNormal = controller->groundNormal();
    const bool steep = grounded && Vector3::Dot(groundNormal, Vector3::Up()) <
                                       std::cos(controller->slopeLimit() * Math::Deg2Rad) - 1e-4f;
    if (steep && sliding.enabled) {
        // The flat part of a slope's normal points downhill.
        wanted = Vector3{groundNormal.x, 0.0f, groundNormal.z}.Normalized() * sliding.slidingSpeed;
    }
    Vector3 flat{velocity.x, 0.0f, velocity.z};
    const float limit =
        (grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * aDeltaTime;
    Vector3 change = wanted - flat;
    if (change.Magnitude() > limit) change = change.Normalized() * limit;
    flat += change;

    // Vertical: jump from the ground, fall under gravity.
    float rise = velocity.y;
    if (grounded) {
        rise = std::min(rise, 0.0f);
        jumping.jumping = false;
        // The flag is read as held, not as pressed: keeping it set through a landing starts
        // another jump in the next update.
        if (canControl && jumping.enabled && inputJump && !(steep && sliding.enabled)) {
            rise = JumpSpeed(jumping.baseHeight);
            grounded = false;
            jumping.jumping = true;
            pJumpStartTime = static_cast<float>(pTime);
        }
    }
    jumping.holdingJumpButton = jumping.jumping && inputJump;
    // While the jump is held, gravity is off and the rise stays constant, so the time to hold is
    // the extra height divided by the launch speed: 4.1 / 4.47 is about 0.92 seconds.
    const float extraTime = jumping.baseHeight > 0.0f && jumping.extraHeight > 0.0f
                                ? jumping.extraHeight / std::max(JumpSpeed(jumping.baseHeight), 1e-6f)
                                : 0.0f;
    const bool holding =
        jumping.holdingJumpButton && rise > 0.0f && static_cast<float>(pTime) - pJumpStartTime < extraTime;
    // Gravity also acts on the ground: the small downward motion lets the move meet the ground
    // again and report Below, without which `grounded` would be lost.
    if (!holding) rise -= movement.gravity * aDeltaTime;
    rise = std::max(rise, -movement.maxFallSpeed);

    const std::uint32_t flags = controller->Move((flat + Vector3{0.0f, rise, 0.0f}) * aDeltaTime).flags;

    // What the move achieved becomes the velocity: walls stop the walk, ceilings the rise.
    const Vector3 achieved = controller->velocity();
    if (flags & CollisionFlags::Sides) flat = Vector3{achieved.x, 0.0f, achieved.z};
    if ((flags & CollisionFlags::Above) && rise > 0.0f) rise = 0.0f;
    // A capsule still touching the ground while it rises has not landed; without the speed test a
    // jump could end in the update that started it.
    if ((flags & CollisionFlags::Below) && rise <= 0.0f) {
        grounded = true;
        jumping.jumping = false;
        rise = 0.0f;
    } else {
        grounded = false;
    }
    velocity = flat + Vector3{0.0f, rise, 0.0f};
    RememberPlatform();
}

}  // namespace platform
