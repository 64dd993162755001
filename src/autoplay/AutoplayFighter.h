#pragma once
// The autoplay player's hands in a running mission: every frame it looks at the world (where the
// hero, his camera, the enemies, the mission's props and buildings and the pick-ups are) and
// decides what a player would press: turn and look ("Mouse X", "Mouse Y"), walk and strafe
// ("Vertical", "Horizontal"), fire ("Fire1"), change weapon ("NextPrimaryWeapon") and jump. It
// only reads; the player it belongs to feeds the controls into the input.
//
// The choice of target: an enemy in sight and in reach comes first (it shoots back), then the
// mission's target (its enemies, red barrels or buildings), the nearest first; with none in the
// level yet it walks to the mission's area, where the spawners wake, and round it. At low health
// it walks to a health pick-up if one lies about, else keeps its distance while it fights.
// Walking steers round what stands in the way with sphere casts, and a hero stuck for a while
// jumps and tries the other side.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class Tolvek;

struct AutoplayControls {
    float turn = 0.0f;            // "Mouse X"
    float look = 0.0f;            // "Mouse Y"
    float forward = 0.0f;         // "Vertical"
    float strafe = 0.0f;          // "Horizontal"
    bool fire = false;            // "Fire1", held
    bool throwExplosive = false;  // "Fire2", tapped
    bool bulletTime = false;      // "TolvekTime", held
    bool nextWeapon = false;
    bool jump = false;
};

class AutoplayFighter {
public:
    // What the player aims at now (for tests and the log).
    enum class Aim { Nothing, Enemy, Prop, Building, PickUp, Area };

    AutoplayControls Step(Tolvek& aHero, float aDeltaTime);
    void Reset();
    Aim aim() const { return pAim; }

private:
    struct Candidate {
        platform::Ref<platform::SceneObject> object;
        Aim kind = Aim::Nothing;
    };

    void ChooseTarget(Tolvek& aHero);
    void FindProps();
    platform::Vector3 AimPoint(const platform::SceneObject& anObject, Aim aKind) const;
    bool InSight(platform::Vector3 anEye, platform::Vector3 aPoint, const platform::SceneObject& aTarget,
                 const platform::SceneObject& aHero) const;
    platform::Vector3 Steer(Tolvek& aHero, platform::Vector3 aDirection);

    Aim pAim = Aim::Nothing;
    platform::Ref<platform::SceneObject> pTarget;
    platform::Vector3 pWalkTo;
    float pChooseIn = 0.0f;
    float pFindPropsIn = 0.0f;
    std::vector<Candidate> pProps;  // the mission's props or buildings still standing
    // Props it could not get a shot at for a while, left alone until the time given.
    std::vector<std::pair<platform::Ref<platform::SceneObject>, float>> pPassedOver;
    float pUnseen = 0.0f;  // seconds the current target has been out of sight
    float pClock = 0.0f;
    int pRound = 0;  // the corner of the area walked to when nothing is in sight
    // Stuck: where the hero stood a while ago, how long he has been trying to walk.
    platform::Vector3 pStuckFrom;
    float pStuckTime = 0.0f;
    float pSide = 1.0f;  // the side tried first round an obstacle
    float pDetour = 0.0f;
    float pWeaponIn = 0.0f;
    float pStrafeTime = 0.0f;
    float pStrafeSide = 1.0f;
    float pTurnSide = 0.0f;
    int pSeen = 0;          // enemies in sight within reach at the last choice
    bool pSlowing = false;  // bullet time held
    int pTriggerFrame = 0;  // the cadence of a trigger pulled again and again
    float pThrowIn = 0.0f;
};
