/*
 * Plays the hero in a person's place by working out the controls of each frame from the state of
 * the world. Step runs the timers, refreshes the mission's props and the target at intervals, then
 * turns the target into an aim point and a walking direction, and those into turn, look, movement,
 * fire and weapon inputs. ChooseTarget ranks what to go for, InSight decides whether it can be
 * shot at, and Steer bends the walk round obstacles. Timers, chosen sides and the target last
 * between calls, so Step expects one call a frame with that frame's time.
 */
#include "autoplay/AutoplayFighter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include "platform/core/Time.h"

#include "cameras/CameraScript.h"
#include "characters/Character.h"
#include "characters/CharacterEnemyInput.h"
#include "characters/CharacterManager.h"
#include "characters/Tolvek.h"
#include "characters/Weapon.h"
#include "combat/Destructible.h"
#include "combat/DestructibleBuilding.h"
#include "data/GameData.h"
#include "economy/PickUp.h"
#include "missions/MissionManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

// Degrees in one radian: multiply by it to get degrees, divide by it to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kLookFactor = 0.12f;     // the camera's own scale of "Mouse Y"
constexpr float kHeroTurnFactor = 0.6f;  // the hero's own scale of "Mouse X"
// This limit and the next are in degrees and apply before the conversion to input units, so they
// hold at any mouse sensitivity.
constexpr float kMostTurnPerFrame = 14.0f;
constexpr float kMostLookPerFrame = 6.0f;

Vector3 Flat(Vector3 aVector) { return {aVector.x, 0.0f, aVector.z}; }

// Degrees from aFrom to aTo about the up axis, positive turning right (clockwise from above).
float SignedYaw(Vector3 aFrom, Vector3 aTo) {
    const Vector3 from = Flat(aFrom);
    const Vector3 to = Flat(aTo);
    // A vector that is zero or points straight up or down has no heading; the answer is then no
    // turn.
    if (from.SqrMagnitude() < 1e-8f || to.SqrMagnitude() < 1e-8f) return 0.0f;
    // From (0, 0, 1) to (1, 0, 0) the cross term is 1 and the dot product 0, which gives +90, a
    // right turn.
    const float cross = from.z * to.x - from.x * to.z;
    return std::atan2(cross, Vector3::Dot(from, to)) * kDegrees;
}

Vector3 TurnFlat(Vector3 aDirection, float aDegrees) {
    const float a = aDegrees / kDegrees;
    // Uses the same sense as SignedYaw: (0, 0, 1) turned by 90 becomes (1, 0, 0). The height is
    // dropped and the flat length kept.
    return {aDirection.x * std::cos(a) + aDirection.z * std::sin(a), 0.0f,
            -aDirection.x * std::sin(a) + aDirection.z * std::cos(a)};
}

float Elevation(Vector3 aDirection) {
    const float flat = Flat(aDirection).Magnitude();
    // Positive is upwards. Straight up gives 90, as atan2 copes with a flat length of zero.
    return std::atan2(aDirection.y, flat) * kDegrees;
}

bool Within(const SceneObject* anObject, const SceneObject& aRoot) {
    // Climbs the parents because a ray can hit a collider on a child of the object that is meant.
    for (const SceneObject* at = anObject; at; at = at->parent())
        if (at == &aRoot) return true;
    return false;
}

// The list is inverted: whatever is not on these layers blocks the view. Enemies are not listed,
// so a ray can stop at one, which InSight then accepts.
std::uint32_t SightMask() { return ~platform::LayerMask({"Tolvek", "Projectiles", "Ignore Raycast", "Map"}); }

std::uint32_t WalkMask() {
    // Unlike the sight mask this one passes enemies over as well, so the steering does not make
    // detours round them.
    return ~platform::LayerMask({"Tolvek", "Enemies", "Projectiles", "Ignore Raycast", "Map"});
}

bool IsMissionCharacter(const Character& aCharacter) {
    const MissionData* mission = MissionManager::missionData.get();
    if (!mission) return false;
    // The mission's target may be a character type itself or the name of a group, so both readings
    // are tried.
    if (aCharacter.type == mission->target) return true;
    const auto& members = MissionManager::GroupMembers(mission->target);
    return std::find(members.begin(), members.end(), aCharacter.type) != members.end();
}

}  // namespace

// Assigning a fresh object puts each member back to its initial value, timers and remembered sides
// included.
void AutoplayFighter::Reset() { *this = AutoplayFighter{}; }

Vector3 AutoplayFighter::AimPoint(const SceneObject& anObject, Aim aKind) const {
    // The position is raised by a height for the kind of target, for aiming and for the sight ray
    // alike: an enemy standing at height 2 is aimed at 3.2.
    const Vector3 at = anObject.transform().position();
    switch (aKind) {
        case Aim::Enemy: return at + Vector3{0.0f, 1.2f, 0.0f};
        case Aim::Prop: return at + Vector3{0.0f, 0.5f, 0.0f};
        case Aim::Building: return at + Vector3{0.0f, 4.0f, 0.0f};
        default: return at + Vector3{0.0f, 1.0f, 0.0f};
    }
}

bool AutoplayFighter::InSight(Vector3 anEye, Vector3 aPoint, const SceneObject& aTarget,
                              const SceneObject& aHero) const {
    const Vector3 toPoint = aPoint - anEye;
    const float distance = toPoint.Magnitude();
    // So close nothing is taken to be in between; it also keeps the division by the distance and
    // the shortened ray below valid.
    if (distance < 0.5f) return true;
    platform::RaycastHit hit;
    // The ray ends 0.2 before the point, so a surface right at the point does not count as a
    // block. The hero is left out, as the ray starts at his eye.
    if (!platform::Physics::Raycast(anEye, toPoint / distance, hit, distance - 0.2f, SightMask(), &aHero))
        return true;
    if (Within(hit.sceneObject, aTarget)) return true;
    // Another enemy in the line of fire is worth the shot too.
    return hit.sceneObject && hit.sceneObject->layer() == platform::NameToLayer("Enemies");
}

void AutoplayFighter::FindProps() {
    // Rebuilt by a walk through the whole world, so Step calls it at intervals. A prop can vanish
    // or be destroyed in between, and ChooseTarget checks each one again.
    pProps.clear();
    const MissionData* mission = MissionManager::missionData.get();
    if (!mission) return;
    for (SceneObject* root : platform::World::Current().RootObjects())
        for (Destructible* prop : root->GetComponentsInChildren<Destructible>())
            if (prop->destructible == mission->target && !prop->destructibleData.destroyed)
                pProps.push_back({platform::Ref<SceneObject>(prop->sceneObject()),
                                  dynamic_cast<DestructibleBuilding*>(prop) ? Aim::Building : Aim::Prop});
}

// Takes the first that applies: a health pick-up when badly hurt with no enemy in sight, the
// nearest enemy in sight, the nearest prop of the mission, the nearest character of the mission,
// any other enemy, and last the mission's area. If none is found, the aim stays Nothing and he
// stands.
void AutoplayFighter::ChooseTarget(Tolvek& aHero) {
    const SceneObject& hero = aHero.sceneObject();
    const Vector3 at = hero.transform().position();
    const SceneObject* view = aHero.cameraObject.Get();
    const Vector3 eye = view ? view->transform().position() : at + Vector3{0.0f, 1.7f, 0.0f};
    // Kept before the target is cleared, because the judging of distances below favours the enemy
    // already being fought.
    const platform::Ref<SceneObject> fought = pAim == Aim::Enemy ? pTarget : platform::Ref<SceneObject>();
    pTarget.Reset();
    pAim = Aim::Nothing;

    // How many enemies are in sight: the fight or the walk to a pick-up depends on it.
    pSeen = 0;
    for (Character* character : CharacterManager::Characters()) {
        if (character == &aHero || character->isDead() || !character->characterData.AI) continue;
        SceneObject& body = character->sceneObject();
        if (Vector3::Distance(at, body.transform().position()) < 40.0f &&
            InSight(eye, AimPoint(body, Aim::Enemy), body, hero))
            ++pSeen;
    }
    // Low on health: a health pick-up lying about comes first, unless enemies are on him.
    if (aHero.characterData.healthAsPercentage < 0.35f && pSeen == 0) {
        // The starting value is also the search limit: a pick-up 80 or more away is ignored.
        float best = 80.0f;
        for (SceneObject* root : platform::World::Current().RootObjects())
            for (PickUp* pickUp : root->GetComponentsInChildren<PickUp>())
                if (pickUp->pickUpActive && pickUp->pickUp.find("Health") != std::string::npos) {
                    const float distance = Vector3::Distance(at, pickUp->transform().position());
                    if (distance < best) {
                        best = distance;
                        pTarget = platform::Ref<SceneObject>(pickUp->sceneObject());
                        pAim = Aim::PickUp;
                    }
                }
        // With no pick-up in range the choice goes on as usual.
        if (pTarget) return;
    }

    // The enemy being fought stays the target while in sight, unless another is much nearer.
    float nearestSeen = 40.0f;

    float nearestTarget = std::numeric_limits<float>::max();
    float nearestAny = std::numeric_limits<float>::max();
    platform::Ref<SceneObject> seen, target, any;
    for (Character* character : CharacterManager::Characters()) {
        if (character == &aHero || character->isDead() || !character->characterData.AI) continue;
        SceneObject& body = character->sceneObject();
        const float distance = Vector3::Distance(at, body.transform().position());
        // A fought enemy 20 away is judged as 12, so another must be nearer than 12 to take over.
        // The same factor lets him be kept out to about 66, since 66 * 0.6 is still below 40.
        const float judged = &body == fought.Get() ? distance * 0.6f : distance;
        // The distance is tested first, so a ray is cast only for an enemy that would become the
        // nearest.
        if (judged < nearestSeen && InSight(eye, AimPoint(body, Aim::Enemy), body, hero)) {
            nearestSeen = judged;
            seen = platform::Ref<SceneObject>(body);
        }
        // Neither this nor the next test asks for sight: they are for someone to walk towards when
        // nobody can be seen.
        if (IsMissionCharacter(*character) && distance < nearestTarget) {
            nearestTarget = distance;
            target = platform::Ref<SceneObject>(body);
        }
        if (distance < nearestAny) {
            nearestAny = distance;
            any = platform::Ref<SceneObject>(body);
        }
    }
    if (seen) {
        pTarget = seen;
        pAim = Aim::Enemy;
        return;
    }
    float nearestProp = std::numeric_limits<float>::max();
    for (const Candidate& prop : pProps) {
        const SceneObject* object = prop.object.Get();
        if (!object) continue;
        const auto* destructible = object->GetComponent<Destructible>();
        if (!destructible || destructible->destructibleData.destroyed) continue;
        const bool passedOver = std::any_of(pPassedOver.begin(), pPassedOver.end(), [&](const auto& anEntry) {
            // An entry counts until its end time on the fighter's own clock; after that the prop
            // may be chosen again.
            return anEntry.first.Get() == object && anEntry.second > pClock;
        });
        if (passedOver) continue;
        const float distance = Vector3::Distance(at, object->transform().position());
        if (distance < nearestProp) {
            nearestProp = distance;
            pTarget = prop.object;
            pAim = prop.kind;
        }
    }
    if (pTarget) return;
    if (target || any) {
        pTarget = target ? target : any;
        pAim = Aim::Enemy;
        return;
    }
    // Nothing in the level yet: the mission's area, then round it, wakes its spawners.
    const MissionData* mission = MissionManager::missionData.get();
    // Found by its path in the scene: mission 3 looks for "Mission/Mission3".
    SceneObject* area =
        mission ? SceneObject::Find("Mission/Mission" + std::to_string(mission->mission)) : nullptr;
    if (!area) return;
    const Vector3 centre = area->transform().position();
    static constexpr float kCorners[4][2] = {{0, 0}, {25, 25}, {-25, 25}, {-25, -25}};
    // The round goes through the centre and three corners, and the remainder starts it over: with
    // pRound at 4 the goal is the centre again.
    Vector3 goal = centre + Vector3{kCorners[pRound % 4][0], 0.0f, kCorners[pRound % 4][1]};
    if (Vector3::Distance(Flat(at), Flat(goal)) < 4.0f) {
        // Moves on as soon as he is within 4 of the goal, measured flat so that a difference in
        // height cannot hold him there.
        ++pRound;
        goal = centre + Vector3{kCorners[pRound % 4][0], 0.0f, kCorners[pRound % 4][1]};
    }
    pWalkTo = goal;
    // The area is a point and not an object, so pTarget stays empty and Step walks to pWalkTo
    // instead.
    pAim = Aim::Area;
}

Vector3 AutoplayFighter::Steer(Tolvek& aHero, Vector3 aDirection) {
    const Vector3 direction = Flat(aDirection).Normalized();
    // While a detour set by Step's stuck check runs, he goes at a right angle to the wanted way
    // without probing.
    if (pDetour > 0.0f) return TurnFlat(direction, 90.0f * pSide);
    const Vector3 origin = aHero.transform().position() + Vector3{0.0f, 0.9f, 0.0f};
    const SceneObject* hero = &aHero.sceneObject();
    const auto clear = [&](Vector3 aWay) {
        platform::RaycastHit hit;
        // Sweeps a ball of radius 0.35 instead of a thin ray, so a gap too narrow for it counts as
        // blocked.
        return !platform::Physics::SphereCast(origin, 0.35f, aWay, hit, 3.5f, WalkMask(), hero);
    };
    if (clear(direction)) return direction;
    // With pSide at 1 this tries 30 right, 30 left, 60 right and so on, so the smallest free bend
    // wins. The side used last goes first, which keeps him from wavering between two ways round an
    // obstacle.
    for (const float angle : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f})
        for (const float side : {pSide, -pSide}) {
            const Vector3 way = TurnFlat(direction, angle * side);
            if (clear(way)) {
                pSide = side;
                return way;
            }
        }
    // The straight way and all ten bends are blocked: turn back.
    return direction * -1.0f;
}

AutoplayControls AutoplayFighter::Step(Tolvek& aHero, float aDeltaTime) {
    AutoplayControls controls;
    const Vector3 at = aHero.transform().position();
    pChooseIn -= aDeltaTime;
    pFindPropsIn -= aDeltaTime;
    pWeaponIn -= aDeltaTime;
    pThrowIn -= aDeltaTime;
    pClock += aDeltaTime;
    pDetour = std::max(0.0f, pDetour - aDeltaTime);
    if (pFindPropsIn <= 0.0f) {
        FindProps();
        pFindPropsIn = 2.0f;
    }
    // Without a target object the choice is made in each frame, not each quarter second. The area
    // is the exception, as it never has one and would otherwise be chosen again all the time.
    if (pChooseIn <= 0.0f || (pAim != Aim::Area && !pTarget)) {
        const SceneObject* before = pTarget.Get();
        const Aim aimBefore = pAim;
        ChooseTarget(aHero);
        pChooseIn = 0.25f;
        if (pTarget.Get() != before || pAim != aimBefore) {
            pUnseen = 0.0f;
            // Indexed by the number of the Aim value, so the names must stand in the order of the
            // enumeration.
            static constexpr const char* kNames[] = {"nothing",  "enemy",   "prop",
                                                     "building", "pick-up", "area"};
            const SceneObject* target = pTarget.Get();
            platform::Log::Info("[AutoplayFighter] Aims at " + std::string(kNames[static_cast<int>(pAim)]) +
                                (target ? " " + target->name() : std::string()) + ", health " +
                                std::to_string(static_cast<int>(aHero.characterData.health)) + ".");
        }
    }

    const SceneObject* view = aHero.cameraObject.Get();
    const Vector3 eye = view ? view->transform().position() : at + Vector3{0.0f, 1.7f, 0.0f};
    const Vector3 look = view ? view->transform().forward() : aHero.transform().forward();

    bool engage = false;
    Vector3 aimPoint;
    Vector3 walk;  // where to go, flat; zero to stand
    const SceneObject* target = pTarget.Get();
    if (target) {
        aimPoint = AimPoint(*target, pAim);
        const float distance = Vector3::Distance(Flat(at), Flat(target->transform().position()));
        const Vector3 toward = Flat(target->transform().position() - at).Normalized();
        // Enemies: just beyond where most of them open fire, backing off when they come nearer.
        float stand = 22.0f;
        float closest = 15.0f;
        float reach = 45.0f;
        if (pAim == Aim::Prop) stand = 15.0f, closest = 10.0f, reach = 40.0f;
        if (pAim == Aim::Building) stand = 30.0f, closest = 18.0f, reach = 70.0f;
        // Just outside the reach of the enemy's own gun where it has a long one.
        if (pAim == Aim::Enemy)
            if (const auto* character = target->GetComponent<Character>())
                if (const auto* ai = dynamic_cast<const CharacterEnemyInput*>(character->controller.Get())) {
                    const float radius = ai->AIData.attackRadius;
                    // With an attack radius of 25 he stands at 30 and backs off below 23.
                    if (radius > 20.0f) stand = std::min(radius + 5.0f, 32.0f), closest = radius - 2.0f;
                }
        // Badly hurt, he keeps at least these distances; larger ones from above stay.
        if (aHero.characterData.healthAsPercentage < 0.35f && pAim == Aim::Enemy)
            stand = std::max(stand, 30.0f), closest = std::max(closest, 24.0f);
        if (pAim == Aim::PickUp) {
            // He walks right onto a pick-up; engage stays false, so he neither aims nor fires at
            // it.
            walk = toward;
        } else {
            engage = distance < reach && InSight(eye, aimPoint, *target, aHero.sceneObject());
            // With no shot he comes nearer whatever the distance. Otherwise there is a band in
            // which he holds: with the default values he approaches beyond 22 + 3 = 25 and backs
            // off below 15, so he does not hurry to and fro about one distance.
            if (!engage || distance > stand + 3.0f) walk = toward;
            else if (distance < closest) walk = toward * -1.0f;
            // Sideways while fighting, changing side now and then: a moving target is hit less.
            if (engage) {
                pStrafeTime += aDeltaTime;
                if (pStrafeTime > 1.6f) pStrafeTime = 0.0f, pStrafeSide = -pStrafeSide;
                walk = walk + TurnFlat(toward, 90.0f * pStrafeSide) * 0.6f;
            }
        }
    } else if (pAim == Aim::Area) {
        walk = Flat(pWalkTo - at);
    }
    // A prop it cannot get a shot at (behind a wall, half sunk) is left for a while.
    pUnseen = engage || !target ? 0.0f : pUnseen + aDeltaTime;
    if (pUnseen > 8.0f && (pAim == Aim::Prop || pAim == Aim::Building)) {
        // Entries that have run out are dropped before a new one is added, which keeps the list
        // short.
        std::erase_if(pPassedOver, [&](const auto& anEntry) { return anEntry.second <= pClock; });
        pPassedOver.emplace_back(pTarget, pClock + 40.0f);
        pUnseen = 0.0f;
        // Makes the next call choose again at once; the prop is then passed over for 40 seconds.
        pChooseIn = 0.0f;
    }

    // The lower bound keeps the divisions further down away from zero.
    const float sensitivity = std::max(0.05f, GameData::mouseSensitivity);
    // Degrees gained by one unit of input. At a sensitivity of 0.5 that is 0.3, so a turn of 6
    // degrees needs 20 units; dividing by it makes the turn independent of the player's setting.
    const float turnPerUnit = sensitivity * kHeroTurnFactor;
    float lookPerUnit = sensitivity * kLookFactor * 6.0f;
    bool invert = false;
    if (const CameraScript* camera = aHero.cameraScript.Get()) {
        lookPerUnit = sensitivity * kLookFactor * std::max(0.1f, camera->mouseSettings.mouseSensitivity.y);
        invert = camera->mouseSettings.invertMouse;
    }

    Vector3 moveWorld;
    if (walk.SqrMagnitude() > 0.01f) moveWorld = Steer(aHero, walk);
    float yawError = 0.0f;
    float pitchError = -Elevation(look);  // level when there is nothing to aim at
    if (engage) {
        // In a fight the view is brought onto the aim point and the legs move separately;
        // otherwise the body is turned the way he walks.
        yawError = SignedYaw(look, aimPoint - eye);
        pitchError = Elevation(aimPoint - eye) - Elevation(look);
    } else if (moveWorld.SqrMagnitude() > 0.01f) {
        yawError = SignedYaw(aHero.transform().forward(), moveWorld);
    }
    // The input of a frame is read in the next: half the error a frame keeps the turn from
    // swinging; near a half turn it keeps turning the way it began.
    if (std::abs(yawError) > 150.0f && pTurnSide != 0.0f) yawError = std::abs(yawError) * pTurnSide;
    // Remembered for the next frame: after a right turn an error of -170 is read as 170, so he
    // goes on turning right. Within one degree no side is kept.
    pTurnSide = yawError > 1.0f ? 1.0f : yawError < -1.0f ? -1.0f : 0.0f;
    // An error of 10 degrees turns him by 5; one of 40 would give 20 and is held to 14.
    controls.turn = std::clamp(yawError * 0.5f, -kMostTurnPerFrame, kMostTurnPerFrame) / turnPerUnit;
    controls.look = std::clamp(pitchError * 0.5f, -kMostLookPerFrame, kMostLookPerFrame) / lookPerUnit *
                    (invert ? -1.0f : 1.0f);
    if (moveWorld.SqrMagnitude() > 0.01f) {
        const Vector3 forward = Flat(aHero.transform().forward()).Normalized();
        const Vector3 right = TurnFlat(forward, 90.0f);
        // Walking off-line would run into the wall the steering avoids: turn first, then go.
        const float ahead = Vector3::Dot(moveWorld, forward);
        const float aside = Vector3::Dot(moveWorld, right);
        const bool facing = engage || std::abs(yawError) < 45.0f;
        // Steer returns a direction of length 1, so this part is the cosine of the angle off his
        // heading; times 1.5 it gives full speed up to about 48 degrees.
        controls.forward = facing ? std::clamp(ahead * 1.5f, -1.0f, 1.0f) : 0.0f;
        controls.strafe = facing ? std::clamp(aside * 1.5f, -1.0f, 1.0f) : 0.0f;
    }
    if (engage) {
        const float error = Vector3::Angle(look, aimPoint - eye);
        const bool onTarget = error < (pAim == Aim::Building ? 6.0f : 3.5f);
        // A gun slow between shots is fired as fast as a person clicks (a new pull fires at
        // once); an automatic one is held.
        const Weapon& gun = aHero.weapon();
        if (onTarget && gun.sourceRof > 0.15f) {
            // A cycle of eight frames: the trigger is held for four and released for four, and
            // each new cycle is a new pull.
            pTriggerFrame = (pTriggerFrame + 1) % 8;
            controls.fire = pTriggerFrame < 4;
        } else {
            controls.fire = onTarget;
        }
        // A grenade for an enemy at a throw's distance now and then.
        const float distance = Vector3::Distance(at, target->transform().position());
        // The distance leaves out enemies too close or too far for a throw, and the timer leaves
        // at least four seconds between two throws.
        if (pAim == Aim::Enemy && onTarget && pThrowIn <= 0.0f && distance > 8.0f && distance < 22.0f &&
            aHero.ExplosiveAmmo() > 0) {
            controls.throwExplosive = true;
            pThrowIn = 4.0f;
        }
    }

    // Once a second, what it sees and does (the log is the way to follow a run headless).
    if (platform::Time::frameCount() % 60 == 0) {
        char line[256];
        const Vector3 t = target ? target->transform().position() : pWalkTo;
        // The size is passed along, so a line that is too long is cut short instead of overrunning
        // the buffer.
        std::snprintf(line, sizeof line,
                      "[AutoplayFighter] at %.1f %.1f %.1f target %.1f %.1f %.1f engage %d fwd %.2f str %.2f "
                      "turn %.2f look %.2f fire %d yawErr %.1f",
                      at.x, at.y, at.z, t.x, t.y, t.z, engage, controls.forward, controls.strafe,
                      controls.turn, controls.look, controls.fire, yawError);
        platform::Log::Info(line);
    }
    // Bullet time when outnumbered or hurt: the hero's aim and pulls are a person's, the world's
    // are slowed. Held while the reserve lasts, taken again once it has filled up a little.
    const float reserve = aHero.characterData.bulletTimeAsPercentage;
    const bool pressed =
        engage && pAim == Aim::Enemy && (pSeen >= 2 || aHero.characterData.healthAsPercentage < 0.6f);
    // Two thresholds prevent flicker: at a reserve of 0.2 a running slow-down goes on, but a new
    // one does not begin until there is more than 0.3.
    pSlowing = pressed && (pSlowing ? reserve > 0.02f : reserve > 0.3f);
    controls.bulletTime = pSlowing;
    // Out of ammunition with another weapon at hand: change.
    const Weapon& weapon = aHero.weapon();
    if (pWeaponIn <= 0.0f && weapon.initialized && !weapon.unlimitedAmmo && weapon.ammo <= 0 &&
        aHero.amountOfWeapons > 1) {
        controls.nextWeapon = true;
        // Half a second passes before another request, so the change can take effect before the
        // ammunition is judged again.
        pWeaponIn = 0.5f;
    }

    // Stuck: trying to walk for two seconds without getting a metre further.
    const bool walking = std::abs(controls.forward) + std::abs(controls.strafe) > 0.5f;
    if (!walking) {
        pStuckTime = 0.0f;
        pStuckFrom = at;
    } else if ((pStuckTime += aDeltaTime) > 2.0f) {
        // Measured flat, so jumping on the spot does not count as getting on.
        if (Vector3::Distance(Flat(at), Flat(pStuckFrom)) < 1.0f) {
            controls.jump = true;
            // The other side is used for the detour, since the last one led him here; for the next
            // 1.5 seconds Steer goes sideways.
            pSide = -pSide;
            pDetour = 1.5f;
        }
        // Whether stuck or not, a new two-second measurement starts from here.
        pStuckTime = 0.0f;
        pStuckFrom = at;
    }
    return controls;
}
