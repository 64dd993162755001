/*
 * Passes target queries from the mission code on to CharacterManager unchanged.
 */
#include "missions/TargetManager.h"

#include "characters/CharacterManager.h"

TargetData TargetManager::GetTargetData(const platform::SceneObject& anAsker) {
    return CharacterManager::GetTargetData(anAsker);
}
