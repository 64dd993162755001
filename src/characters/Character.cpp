/*
 * Builds the common body of a character, feeds its motor, aims its shots and takes it apart at
 * death. Initialize stores the record, adds capsule and motor, places the object and only then
 * lets the kind add its own set-up. Afterwards FixedUpdate turns the controller's axes into a
 * movement direction, while CastAimRay refreshes the hit that the weapons read. Die ends all this:
 * it marks the record dead, which the other methods check, and then tells the listeners.
 */
#include "characters/Character.h"

#include <exception>
#include <string>

#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterInputController.h"
#include "characters/CharacterManager.h"
#include "data/Data.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

using platform::SceneObject;
using platform::Vector3;

void Character::Initialize(std::string_view aType, int aController, const CharacterData& aCharacterData,
                           const SpawnData& aSpawnData) {
    static_cast<void>(aController);
    type = std::string(aType);
    characterData = aCharacterData;
    hitData = HitData{};

    SceneObject& self = sceneObject();
    // The template's own body colliders stand in for the body until a character takes the object;
    // from here the controller's capsule is the body that shots and the world meet.
    for (platform::Collider* collider : self.GetComponentsInChildren<platform::Collider>(true)) {
        // Triggers stay enabled. The sweep runs before the capsule is added, so it cannot touch
        // the new one.
        if (!collider->isTrigger()) collider->SetEnabled(false);
    }
    auto& capsule = self.AddComponent<platform::CharacterController>();
    // The capsule reaches from 1.01 - 0.925 = 0.085 to 1.935 above the origin; a kind may resize
    // it in InitializeSpecific.
    capsule.SetCenter({0.0f, 1.01f, 0.0f});
    capsule.SetSlopeLimit(90.0f);
    capsule.SetRadius(0.25f);
    capsule.SetHeight(1.85f);
    characterController = capsule;

    auto& walker = self.AddComponent<platform::CharacterMotor>();
    walker.movement.maxForwardSpeed = characterData.speed;
    walker.movement.maxSidewaysSpeed = characterData.speed;
    walker.movement.maxBackwardsSpeed = characterData.speed;
    // So large an acceleration brings the body to full speed practically at once, on the ground
    // and in the air.
    walker.movement.maxGroundAcceleration = 1000000.0f;
    walker.movement.maxAirAcceleration = 1000000.0f;
    walker.movement.gravity = 80.0f;
    walker.movement.maxFallSpeed = 40.0f;
    walker.jumping.baseHeight = characterData.jumpHeight;
    walker.jumping.extraHeight = 0.0f;
    walker.sliding.enabled = false;
    walker.useFixedUpdate = false;
    motor = walker;

    animator = self.GetComponent<platform::Animator>();
    spawnData = aSpawnData;
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    // Last, so that a kind's set-up finds the motor, the animator and the spawn placement ready.
    InitializeSpecific();
}

void Character::FixedUpdate() {
    if (Data::pause || !allowInput || characterData.playerDead) return;
    CharacterInputController* input = controller.Get();
    platform::CharacterMotor* walker = motor.Get();
    if (input == nullptr || walker == nullptr) return;
    // Only the turn about the vertical axis counts, so a tilted body does not tilt its walk.
    const float yaw = transform().eulerAngles().y;
    walker->inputMoveDirection =
        platform::Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3{input->horAxis, 1.0f, input->verAxis};
}

void Character::AllowInput(bool aState) {
    allowInput = aState;
    // FixedUpdate returns early while input is off and would leave the last direction standing, so
    // the character would keep walking without this reset.
    if (platform::CharacterMotor* walker = motor.Get()) walker->inputMoveDirection = Vector3{};
    if (CharacterInputController* input = controller.Get()) {
        input->Reset();
        input->SetEnabled(aState);
    }
}

// The upper bounds belong to the smaller size: 1.0 is small, 1.5 and 5.0 are medium, 5.1 is large.
// Death is tested first, so the killing blow gives "EnemyDie" if this is asked after the kill.
std::string Character::GetImpactType(float aDamage) const {
    if (characterData.playerDead) return "EnemyDie";
    if (aDamage <= 1.0f) return "EnemyHitSmall";
    if (aDamage <= 5.0f) return "EnemyHitMedium";
    return "EnemyHitLarge";
}

bool Character::DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData) {
    static_cast<void>(aProjectileData);
    static_cast<void>(aHitData);
    return false;
}

void Character::SetAnimation(std::string_view anAnimation) {
    if (platform::Animator* anim = animator.Get()) anim->SetBool(anAnimation, true);
}

void Character::ResetAnimation(std::string_view anAnimation) {
    // Being dead is only logged; the flag is still cleared below.
    if (characterData.playerDead) platform::Log::Info("[Character] I am already dead!");
    if (platform::Animator* anim = animator.Get()) anim->SetBool(anAnimation, false);
}

// The calls are virtual, so a kind's own override receives the event. Other event names are
// ignored.
void Character::OnAnimationEvent(std::string_view aName, std::string_view aArgument) {
    if (aName == "SetAnimation") SetAnimation(aArgument);
    else if (aName == "ResetAnimation") ResetAnimation(aArgument);
    else if (aName == "PlaySFX") PlaySFX(aArgument);
}

void Character::SetAnimatorFlag(std::string_view aName, bool aValue) {
    if (platform::Animator* anim = animator.Get()) anim->SetBool(aName, aValue);
}

void Character::RestartFiringAnimation() {
    if (platform::Animator* anim = animator.Get()) anim->RestartCurrentState(1);
}

// Clears the old position, distance and object before looking at the result, so a miss leaves no
// earlier target behind. On a hit, direction holds the surface normal, not the ray's direction;
// read it only when result is true.
void Character::CastAimRay(Vector3 anOrigin, Vector3 aDirection, Vector3 aMuzzle) {
    rayOrigin = anOrigin;
    rayDirection = aDirection;
    platform::RaycastHit hit;
    hitData.result = platform::Physics::Raycast(anOrigin, aDirection, hit, 500.0f, layerMask, &sceneObject());
    hitData.position = Vector3{};
    hitData.distance = 0.0f;
    hitData.hitObject.Reset();
    if (hitData.result) {
        hitData.position = hit.point;
        hitData.direction = hit.normal;
        // A ray from (0, 0, 0) that hits (0, 0, 10) with the muzzle at (0, 0, 1) gives 9, not 10.
        hitData.distance = Vector3::Distance(hit.point, aMuzzle);
        hitData.hitObject = hit.sceneObject;
    }
}

void Character::Die() {
    characterData.playerDead = true;
    SceneObject& self = sceneObject();
    if (platform::CharacterMotor* walker = motor.Get()) platform::Destroy(*walker);
    if (platform::CharacterController* capsule = characterController.Get()) platform::Destroy(*capsule);
    if (CharacterInputController* input = controller.Get()) platform::Destroy(*input);
    platform::Destroy(*this);
    // Checked first, so the object never gets a second catcher from here.
    if (self.GetComponent<CharacterAnimationEventCatcher>() == nullptr)
        self.AddComponent<CharacterAnimationEventCatcher>();
    // The removals above wait for the end of the frame, so this character's fields can still be
    // read. The message takes what listeners need, since the component will be gone afterwards.
    CharacterManager::CharacterKilled killed;
    killed.type = type;
    killed.score = characterData.score;
    killed.position = transform().position();
    killed.spawners = characterData.spawners;
    killed.pickUps = characterData.pickUps;
    killed.hero = !characterData.AI;
    killed.body = self;
    // The body is taken apart already; a listener's failure (a broken follow-up record) is logged
    // and ends nothing here.
    try {
        CharacterManager::onCharacterKilled.Invoke(killed);
    } catch (const std::exception& error) {
        platform::Log::Error("[Character] A listener of " + type + "'s death failed: " + error.what());
    }
}
