#pragma once
// The controller of an enemy soldier. States: SPAWN (walking from the spawner to its post), IDLE
// (waiting), HOME (the hero within its home radius: walking towards him while there is ground
// ahead), ATTACK (the hero within its attack radius on the ground plane: standing and firing).
// SPAWNHOME does nothing. At a ledge it stops and fights from three times its attack radius.
#include "characters/CharacterData.h"
#include "characters/CharacterInputController.h"
#include "game/TargetData.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

class Enemy;

class CharacterEnemyInput : public CharacterInputController {
public:
    enum class States { SPAWN = 0, IDLE = 1, SPAWNHOME = 2, HOME = 3, ATTACK = 4 };

    platform::Ref<Enemy> enemy;
    States state = States::SPAWN;
    CharacterEnemyData AIData;
    TargetData targetData;
    platform::Vector3 sourceLocation;  // the ground where it appeared
    platform::Vector3 targetLocation;  // how far towards its post it can walk
    float speed = 0.0f;
    float targetLocationTimer = 0.0f;  // seconds left for the walk to its post

    // Reads its AI record (a missing one is a DataError) and plans the walk to the post.
    void InitializeSpecific() override;
    // Towards the hero's chest from aPosition; the enemy's forward when there is no hero.
    platform::Vector3 GetBulletDirection(platform::Vector3 aPosition) override;
    // Stands still, stops firing, waits (IDLE).
    void Reset() override;
    // One step of the state machine (the per-frame hook calls it).
    void Think(float aDeltaTime);
    // Ground one unit ahead of aPosition (the enemy's facing); without it the attack radius is
    // tripled. Resets the attack radius first.
    bool CheckFutureVerticalOffset(platform::Vector3 aPosition);
    // Turns (about the vertical only) to face 90 % of the way to aPosition.
    void RotateToPosition(platform::Vector3 aPosition);

private:
    void Update() override;
};
