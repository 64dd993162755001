/*
 * Gathers the work that spans the static managers: one call clears their state for a fresh run,
 * the other advances the registered ones by a frame. LevelScript calls the frame step from its
 * Update and passes its own input flag.
 */
#include "app/RunState.h"

#include "ads/Promotion.h"
#include "ambient/AmbientManager.h"
#include "app/CheatManager.h"
#include "app/InputManager.h"
#include "app/StartUpCode.h"
#include "audio/AudioManager.h"
#include "autoplay/AutoplayPlayer.h"
#include "autoplay/RunWatch.h"
#include "cameras/CameraManager.h"
#include "characters/CharacterManager.h"
#include "characters/WeaponManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/PickUpManager.h"
#include "game/MissionClock.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/MissionManager.h"
#include "missions/SpawnerManager.h"
#include "platform/services/Advertising.h"
#include "pools/PoolManager.h"
#include "services/AtlasManager.h"

// Static fields outlive scenes, so a manager that gains run state needs its reset listed here;
// otherwise its old values carry over into the next start.
void RunState::Reset() {
    Scripts::Clear();
    MissionClock::elapsed = 0;
    AudioManager::audioSceneObject.Reset();
    MissionManager::ClearRunState();
    SpawnerManager::Reset();
    SpawnerManager::spawnerHolder.Reset();
    CameraManager::Reset();
    ProjectileManager::Reset();
    ExplosionManager::Reset();
    AreaDamageManager::Reset();
    DestructibleManager::Reset();
    ImpactManager::Reset();
    WeaponManager::Reset();
    CharacterManager::Reset();
    PickUpManager::Reset();
    PoolManager::Reset();
    AtlasManager::Reset();
    AmbientManager::Reset();
    VLocalization::Reset();
    GameData::Reset();
    Data::Reset();
    StartUpCode::ResetRun();
    AutoplayPlayer::ResetRun();
    RunWatch::ResetRun();
    Promotion::Reset();
    platform::Advertising::Reset();
}

// A manager missing from the registry is skipped, which makes the call harmless before start-up or
// after Reset. Sound is stepped first, and the flag holds back only the input manager: sound and
// cheats advance even before a level has started.
void RunState::StepManagers(bool aAcceptUserInput) {
    if (AudioManager* audio = Scripts::audioManager.get()) audio->Update();
    if (InputManager* input = Scripts::inputManager.get(); input && aAcceptUserInput) input->Update();
    if (CheatManager* cheats = Scripts::cheatManager.get()) cheats->Update();
}
