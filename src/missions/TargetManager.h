#pragma once
// Where the player is, as one asker sees it: the hero on foot, or the vehicle he drives. The
// answer is the characters' (CharacterManager::GetTargetData, which the computer players below
// the missions ask directly); spawners and the features above ask here.
#include "game/TargetData.h"
#include "platform/core/SceneObject.h"

class TargetManager {
public:
    TargetManager() = delete;

    static void Initialize() {}
    // A new record: target false with infinite distances when there is no hero.
    static TargetData GetTargetData(const platform::SceneObject& anAsker);
};
