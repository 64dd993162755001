/*
 * Steers an enemy by turning the hero's position into demand flags, one state step per frame.
 * InitializeSpecific must run first, since it reads the radii and plans the walk that the SPAWN
 * state carries out. Think then takes a fresh TargetData snapshot, which GetBulletDirection also
 * uses until the next step. The ground probe and the state machine share AIData.attackRadius: the
 * probe changes it, and a later step acts on the change.
 */
#include "characters/CharacterEnemyInput.h"

#include <cmath>
#include <limits>

#include "characters/CharacterManager.h"
#include "characters/Enemy.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

using platform::Vector3;

namespace {

float Leveled(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z}); }

}  // namespace

void CharacterEnemyInput::InitializeSpecific() {
    Enemy* self = GetComponent<Enemy>();
    if (self == nullptr) return;
    enemy = *self;
    AIData = CharacterEnemyData::FromRecord(self->characterData.AIData);
    targetData = CharacterManager::GetTargetData(sceneObject());

    const Vector3 at = transform().position();
    const std::uint32_t mask = ProjectileManager::projectileLayerMask;
    const platform::CharacterController* capsule = self->characterController.Get();
    sourceLocation = at;
    // A capsule already on the ground keeps its own position. Otherwise the ray starts one unit up
    // and runs ten down, so it finds ground at most nine units below; with no hit the spawn
    // position stays.
    if (capsule == nullptr || !capsule->isGrounded()) {
        platform::RaycastHit ground;
        if (platform::Physics::Raycast(at + Vector3{0.0f, 1.0f, 0.0f}, -Vector3::Up(), ground, 10.0f, mask,
                                       &sceneObject()))
            sourceLocation = ground.point;
    }

    const Vector3 from = at + Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 post = self->targetLocation + Vector3{0.0f, 1.0f, 0.0f};
    // A post at the starting point gives length 0, and the ray is then skipped because there is no
    // direction to normalise.
    const float length = Vector3::Distance(from, post);
    targetLocation = self->targetLocation;
    platform::RaycastHit blocked;
    if (length > 0.0f &&
        platform::Physics::Raycast(from, (post - from).Normalized(), blocked, length, mask, &sceneObject()))
        targetLocation = at + transform().forward() * (blocked.distance - 0.5f);

    speed = self->characterData.speed;
    // A distance of 26 at speed 13 allows 2 seconds. A speed of 0 gives 0, so the first step ends
    // the walk instead of dividing by zero.
    targetLocationTimer = speed > 0.0f ? Vector3::Distance(at, targetLocation) / speed : 0.0f;
}

bool CharacterEnemyInput::CheckFutureVerticalOffset(Vector3 aPosition) {
    AIData.attackRadius = AIData.sourceAttackRadius;
    // The ray starts one unit up and one ahead and is 1.5 long, so a drop of up to half a unit
    // still counts as ground.
    const Vector3 from = aPosition + Vector3{0.0f, 1.0f, 0.0f} + transform().forward();
    const bool ground = platform::Physics::Raycast(from, -Vector3::Up(), 1.5f,
                                                   ProjectileManager::projectileLayerMask, &sceneObject());
    if (!ground) AIData.attackRadius = AIData.sourceAttackRadius * 3.0f;
    return ground;
}

void CharacterEnemyInput::RotateToPosition(Vector3 aPosition) {
    const Vector3 at = transform().position();
    // The point at 90 % lies on the same line, so the heading equals that of aPosition. Taking the
    // enemy's own height keeps the body upright, and the length test below avoids a LookAt without
    // a direction.
    const Vector3 toward = Vector3::Lerp(at, aPosition, 0.9f);
    const Vector3 level{toward.x, at.y, toward.z};
    if ((level - at).SqrMagnitude() < 1e-8f) return;
    transform().LookAt(level);
}

Vector3 CharacterEnemyInput::GetBulletDirection(Vector3 aPosition) {
    if (!targetData.target) return transform().forward();
    return (targetData.position + Vector3{0.0f, 1.0f, 0.0f} - aPosition).Normalized();
}

// Think has no way back into SPAWN, so a walk to the post that this interrupts is not resumed.
void CharacterEnemyInput::Reset() {
    horAxis = verAxis = 0.0f;
    primaryFire = dive = jump = false;
    state = States::IDLE;
}

void CharacterEnemyInput::Update() {
    // A pause also stops targetLocationTimer, and the flags keep their last values.
    if (Data::pause) return;
    Think(platform::Time::deltaTime());
}

void CharacterEnemyInput::Think(float aDeltaTime) {
    targetData = CharacterManager::GetTargetData(sceneObject());
    verticallyInRange = std::abs(targetData.verticalOffset) <= 0.5f;
    // Without a hero nobody is near.
    const float d = targetData.target ? targetData.distance : std::numeric_limits<float>::infinity();
    // Infinity fails each "within radius" test and passes each "beyond home radius" test, so HOME
    // and ATTACK fall back to IDLE without a separate check.
    const float dl = targetData.target ? targetData.distanceLeveled : std::numeric_limits<float>::infinity();
    const Vector3 at = transform().position();

    switch (state) {
        case States::SPAWN:
            RotateToPosition(targetLocation);
            targetLocationTimer -= aDeltaTime;
            verAxis = 1.0f;
            if (Leveled(at, targetLocation) <= 0.5f || targetLocationTimer <= 0.0f ||
                !CheckFutureVerticalOffset(sourceLocation))
                state = States::IDLE;
            // Tested after the end of the walk so that a near hero wins over IDLE; verAxis then
            // stays 1 and the enemy goes on without a stop.
            if (d <= AIData.homeRadius) state = States::HOME;
            if (state == States::IDLE) verAxis = 0.0f;
            break;
        case States::IDLE:
            verAxis = 0.0f;
            primaryFire = false;
            if (d <= AIData.homeRadius) state = States::HOME;
            break;
        case States::HOME:
            RotateToPosition(targetData.position);
            if (dl <= AIData.attackRadius) {
                state = States::ATTACK;
            } else if (d > AIData.homeRadius) {
                state = States::IDLE;
            } else if (CheckFutureVerticalOffset(at)) {
                // At a ledge the failed probe instead triples the radius for later steps. With
                // radii of 50 and 10 and the hero 20 away, this step sets 30 and goes to IDLE, the
                // next returns to HOME, and the third finds 20 within 30 and attacks.
                verAxis = 1.0f;
                primaryFire = false;
            } else {
                state = States::IDLE;
                verAxis = 0.0f;
            }
            break;
        case States::ATTACK:
            // Leaving ATTACK does not clear primaryFire here; the next IDLE step does, or a HOME
            // step that walks.
            if (d > AIData.homeRadius || !targetInSight) {
                state = States::IDLE;
            } else if (dl > AIData.attackRadius) {
                state = States::HOME;
            } else {
                RotateToPosition(targetData.position);
                verAxis = 0.0f;
                primaryFire = true;
            }
            break;
        case States::SPAWNHOME: break;
    }
}
