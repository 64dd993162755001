// The lifecycle half of MissionManager: setting a mission up, starting it and ending it.
//
// Vehicles, destructibles, pick-ups, advertising and gadgets are not part of this
// build yet. Their steps are kept in their places as seams that do nothing (and say nothing)
// until those features exist: see the "seam" notes below.
#include <algorithm>
#include <limits>

#include "cameras/CameraManager.h"
#include "characters/CharacterManager.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "combat/AreaDamageManager.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "economy/PickUpManager.h"
#include "economy/ShopItemManager.h"
#include "game/Saturating.h"
#include "game/Scripts.h"
#include "missions/KillStreak.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "missions/SpawnerManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "pools/PoolManager.h"
#include "services/AnalyticsTracker.h"
#include "services/GenericFunctionsScript.h"

using platform::Log;
using platform::SceneObject;

namespace {

std::string MissionName(int aMission) { return "Mission" + std::to_string(aMission); }

// The record of mission aMission from the "Missions" set; a missing record or a value of the
// wrong kind is a DataError naming the document, the record and the field.
std::shared_ptr<MissionData> ReadMission(int aMission) {
    return std::make_shared<MissionData>(
        GenericFunctionsScript::ReadSharedRecord<MissionData>("Missions", MissionName(aMission)));
}

void TriggerAnalytics(std::string_view aObject, const std::string& anEvent) {
    SceneObject* object = SceneObject::Find(aObject);
    AnalyticsTracker* tracker = object ? object->GetComponent<AnalyticsTracker>() : nullptr;
    if (tracker == nullptr) {
        Log::Warning("[MissionManager] No analytics tracker on \"" + std::string(aObject) + "\".");
        return;
    }
    tracker->eventName = anEvent;
    tracker->TriggerEvent();
}

// Seam: the interstitial chooser (AdsManager on "Advertisement") belongs to the advertising
// feature, which this build does not have; there is no decision to run.
void ShowInterstitial(bool aDeferToNextStart = false) { static_cast<void>(aDeferToNextStart); }

SceneObject* Holder() { return MissionManager::missionHolder.Get(); }

SceneObject* MissionChild(int aMission, std::string_view aChild) {
    SceneObject* holder = Holder();
    if (holder == nullptr) return nullptr;
    platform::Transform* found = holder->transform().Find(MissionName(aMission) + "/" + std::string(aChild));
    return found ? &found->sceneObject() : nullptr;
}

}  // namespace

void MissionManager::SetupMission(int aMission) {
    Log::Info("[MissionManager] SetupMission(" + std::to_string(aMission) + ")");
    try {
        missionData = ReadMission(aMission);
    } catch (const DataError& error) {
        // A mission number from an old save or a cheat that has no record: play the first one
        // rather than a mission that cannot run.
        if (aMission == 1) {
            // Not even the first mission: nothing to play, and no record of an earlier scene left
            // to be started.
            Log::Error(std::string("[MissionManager] ") + error.what() + "; no mission is set up.");
            missionData.reset();
            missionInProgress = false;
            return;
        }
        Log::Error(std::string("[MissionManager] ") + error.what() + "; mission 1 is set up instead.");
        GameData::mission = 1;
        SetupMission(1);
        return;
    }
    missionData->mission = aMission;
    missionData->targetsLeft = missionData->targetAmount;
    missionData->targetTime = SaturatingAdd(missionData->targetTime, missionData->targetTime);

    SceneObject* holder = SceneObject::Find("Mission");
    if (holder == nullptr) holder = &SceneObject::Create("Mission");
    missionHolder = *holder;
    Mission* script = holder->GetComponent<Mission>();
    if (script == nullptr) script = &holder->AddComponent<Mission>();
    script->Initialize(missionData);
    missionScript = script;

    ActivateMissionObject(aMission);

    const int index = GetMissionIndex(*missionData);
    if (index >= 0) {
        const MissionData& stored = *missionProgress[static_cast<std::size_t>(index)];
        missionData->completed = stored.completed;
        missionData->totalTime = stored.totalTime;
        missionData->totalScore = stored.totalScore;
        missionData->hiddenPackage = stored.hiddenPackage;
        if (stored.hiddenPackage) {
            // A package found once does not appear again.
            if (SceneObject* package = SceneObject::Find("HiddenPackage")) platform::Destroy(*package);
            if (SceneObject* pickUp = SceneObject::Find("PickUpHiddenPackage_Prefab"))
                platform::Destroy(*pickUp);
        }
    }
    targetProgress.clear();
    missionInProgress = false;
    KillStreak::Reset();

    InitializeManagers();
    BuildUser();
    ShopItemManager::InitializeShopItems();
    BuildMissionContent(missionData->mission);
}

void MissionManager::ActivateMissionObject(int aMission) {
    if (SceneObject* holder = Holder()) {
        const std::string wanted = MissionName(aMission);
        for (SceneObject* child : holder->children()) child->SetActive(child->name() == wanted);
    }
    ShowInterstitial();
}

void MissionManager::InitializeManagers() {
    Log::Info("[MissionManager] InitalizeManagers()");
    PoolManager::Initialize();
    CharacterManager::Initialize();
    // Seam: the vehicle registry (VehicleManager.Initialize) comes with the vehicles.
    ProjectileManager::Initialize();
    PickUpManager::Initialize();
    SpawnerManager::Initialize();
    ImpactManager::Initialize();
    ExplosionManager::Initialize();
    DestructibleManager::Initialize();
    AreaDamageManager::Initialize();
    WeaponManager::Initialize();
}

void MissionManager::BuildUser() {
    Log::Info("[MissionManager] BuildUser() at location:" + (missionData ? missionData->spawnLocation : ""));
    SceneObject* spawn = SceneObject::Find("TolvekSpawn");
    if (spawn == nullptr) spawn = SceneObject::Find("TolvekSpawnDefault");
    if (spawn == nullptr) {
        Log::Error(
            "[MissionManager] The level has neither \"TolvekSpawn\" nor \"TolvekSpawnDefault\"; "
            "there is no hero.");
        return;
    }
    CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, *spawn);
    CameraManager::UpdateSettings("Tolvek");
}

void MissionManager::BuildMissionContent(int aMission) {
    if (!missionData->mainContentBuilt) {
        DestructibleManager::AddDestructiblesFromChildren(SceneObject::Find("/Street"), "Dynamic", "Street");
        DestructibleManager::AddDestructiblesFromChildren(SceneObject::Find("/Buildings"), "Building", "None",
                                                          "DestructibleBuilding");
        DestructibleManager::AddDestructiblesFromChildren(SceneObject::Find("/Misc"), "Dynamic", "None",
                                                          "Destructible", true);
        // Seam: the player's vehicles ("PlayerUnitsMain", "PlayerUnits") are registered here once
        // the vehicle registry exists.
        missionData->mainContentBuilt = true;
    }
    SetupDestructibles(aMission);
    SetupUnits(aMission);
    SetupTraffic(aMission);
}

void MissionManager::SetupDestructibles(int aMission) {
    Log::Info("[MissionManager] SetupDestructibles()");
    SceneObject* misc = MissionChild(aMission, "Misc");
    if (misc == nullptr) {
        Log::Error("[MissionManager] " + MissionName(aMission) + " has no \"Misc\" child.");
        return;
    }
    DestructibleManager::AddDestructiblesFromChildren(misc, "Dynamic", "None", "Destructible", true);
}

void MissionManager::SetupUnits(int aMission) {
    Log::Info("[MissionManager] SetupUnits()");
    if (MissionChild(aMission, "Units") == nullptr) {
        Log::Error("[MissionManager] " + MissionName(aMission) + " has no \"Units\" child.");
        return;
    }
    // Seam: its children become vehicles (AI when GameData.AIController, else Empty) with the
    // vehicle registry.
}

void MissionManager::SetupTraffic(int aMission) {
    Log::Info("[MissionManager] SetupTraffic()");
    SceneObject* mission = GenericFunctionsScript::FindChild(Holder(), MissionName(aMission));
    SceneObject* traffic = mission ? GenericFunctionsScript::FindChild(mission, "Traffic") : nullptr;
    static_cast<void>(traffic);
    // Seam: the traffic's children become Empty vehicles with the vehicle registry.
}

void MissionManager::StartMission() {
    Log::Info("[MissionManager] StartMission()");
    MissionInput(true);
    missionInProgress = true;
}

void MissionManager::MissionInput(bool aState) {
    if (Tolvek* hero = Scripts::tolvek.Get()) hero->AllowInput(aState);
    CameraManager::AllowInput(aState);
    CharacterManager::AllowInputEnemies(aState);
    // Seam: VehicleManager.SetVehiclesActive(aState) with the vehicles.
    SpawnerManager::SetSpawnersActive(aState);
    Data::pausingAllowed = aState;
}

void MissionManager::CompleteMission() {
    if (!missionInProgress || !GameData::missionEnds || !missionData) return;
    Log::Info("[MissionManager] CompleteMission()");
    MissionInput(false);
    missionInProgress = false;
    MissionData& mission = *missionData;
    TriggerAnalytics("Analytics", "Complete Level: " + std::to_string(mission.mission));

    mission.completed = true;
    mission.totalTime = mission.totalTime == 0 ? mission.time : std::min(mission.totalTime, mission.time);
    mission.totalScore = std::max(mission.totalScore, mission.score);
    NextMission();
    std::string rewards;
    for (const std::string& reward : mission.rewards) rewards += (rewards.empty() ? "" : ", ") + reward;
    Log::Info("[MissionManager] Rewards: " + rewards);
    for (const std::string& reward : mission.rewards) Log::Info("Reward: " + reward);
    // The mission just completed pays, not the one NextMission moved on to.
    GameData::cash = SaturatingAdd(
        GameData::cash, static_cast<std::int32_t>(std::min<std::int64_t>(
                            std::int64_t{mission.mission} * 1000, std::numeric_limits<std::int32_t>::max())));
    // Cash, the unlocked mission and the progress go into the save in one write.
    StoreMissionProgress(missionData);
    SaveMissionProgress();
    ResetManagers();
    ShowInterstitial();
    TemporaryItemRemove();
    onMissionCompleted.Invoke(mission);
}

void MissionManager::FailMission() {
    if (!missionInProgress || !GameData::missionEnds || !missionData) return;
    Log::Info("[MissionManager] FailMission()");
    MissionInput(false);
    missionInProgress = false;
    StoreMissionProgress(missionData, true);
    SaveMissionProgress();
    ResetManagers();
    ShowInterstitial();
    TriggerAnalytics("AnalyticsFailedLevel", "MissionFailed: " + std::to_string(missionData->mission));
    onMissionFailed.Invoke(*missionData);
}

void MissionManager::AbortMission() {
    if (!missionInProgress || !GameData::missionEnds || !missionData) return;
    Log::Info("[MissionManager] AbortMission()");
    MissionInput(false);
    missionInProgress = false;
    StoreMissionProgress(missionData);
    SaveMissionProgress();
    ShowInterstitial(true);
    TemporaryItemRemove();
    ResetManagers();
}

void MissionManager::ResetManagers() {
    SpawnerManager::Reset();
    // Seam: VehicleManager.Reset() with the vehicles.
}

void MissionManager::NextMission() {
    GameData::mission = SaturatingAdd(GameData::mission, 1);
    if (GameData::unlockedMissions < GameData::mission) GameData::unlockedMissions = GameData::mission;
    if (GameData::mission > GameData::loopMissionsAt) GameData::mission = 1;
}

void MissionManager::TemporaryItemRemove() { ShopItemManager::TemporaryItemRemove(); }

std::shared_ptr<MissionData> MissionManager::GetMissionByID(int anID) {
    for (const auto& entry : missionProgress)
        if (entry->mission == anID) return entry;
    return nullptr;
}

void MissionManager::ClearRunState() {
    missionHolder.Reset();
    missionScript.Reset();
    missionData.reset();
    missionProgress.clear();
    targetProgress.clear();
    missionInProgress = false;
    KillStreak::Reset();
}
