/*
 * Runs the clock of the mission attempt and passes game events on to the mission and spawner
 * managers. Update writes whole milliseconds into the shared record, while pElapsed keeps the
 * fraction and pWritten the last value written. OnEnable adds four listeners and OnDisable removes
 * them by their stored ids.
 */
#include "missions/Mission.h"

#include <cmath>
#include <limits>

#include "characters/CharacterBossInput.h"
#include "characters/CharacterManager.h"
#include "combat/DestructibleManager.h"
#include "economy/PickUpManager.h"
#include "game/MissionClock.h"
#include "missions/KillStreak.h"
#include "missions/MissionManager.h"
#include "missions/SpawnerManager.h"
#include "platform/core/Time.h"

void Mission::Initialize(const std::shared_ptr<MissionData>& aMissionData) {
    missionData = aMissionData;
    // Both start from the record's own time, so the first Update does not take it for a change
    // from outside.
    pElapsed = missionData ? missionData->time : 0;
    pWritten = missionData ? missionData->time : 0;
    MissionClock::elapsed = pWritten;
}

void Mission::OnEnable() {
    // A second round of adding would report each event twice and overwrite the ids needed for
    // removal.
    if (pListening) return;
    // The listeners hold a reference that can be tested instead of a bare this, so a call after
    // the component is gone does nothing.
    platform::Ref<Mission> self = this;
    pKillListener = CharacterManager::onCharacterKilled.AddListener(
        [self](const CharacterManager::CharacterKilled& aKilled) {
            if (!self) return;
            if (aKilled.hero) {
                MissionManager::FailMission();
                return;
            }
            std::vector<std::string> spawners = aKilled.spawners;
            SpawnerManager::AddSpawners(aKilled.position, spawners);
            MissionManager::ProcessTarget(aKilled.type, aKilled.score);
        });
    pDestructibleListener = DestructibleManager::onDestructibleDestroyed.AddListener(
        [self](const DestructibleDestroyed& aDestroyed) {
            if (!self) return;
            std::vector<std::string> spawners = aDestroyed.spawners;
            SpawnerManager::AddSpawners(aDestroyed.position, spawners);
            MissionManager::ProcessTarget(aDestroyed.type, aDestroyed.score);
        });
    pBossListener = CharacterBossInput::onMarkerSpawners.AddListener(
        [self](platform::SceneObject& aMarker, CharacterBossInput::SpawnerSwitch aSwitch) {
            if (self) SpawnerManager::SwitchMarkerSpawners(aMarker, aSwitch);
        });
    pPickUpListener = PickUpManager::onPickUpCollected.AddListener(
        [self](const PickUpManager::PickUpCollected& aCollected) {
            if (self) MissionManager::PickUpCollected(aCollected);
        });
    pListening = true;
}

void Mission::OnDisable() {
    if (pListening) {
        CharacterManager::onCharacterKilled.RemoveListener(pKillListener);
        PickUpManager::onPickUpCollected.RemoveListener(pPickUpListener);
        DestructibleManager::onDestructibleDestroyed.RemoveListener(pDestructibleListener);
        CharacterBossInput::onMarkerSpawners.RemoveListener(pBossListener);
    }
    pListening = false;
}

void Mission::Update() {
    // While nextMission is set only this countdown runs; the mission's time and the kill streak
    // stand still.
    if (nextMission) {
        nextMissionCounter -= platform::Time::deltaTime();
        return;
    }
    if (!MissionManager::missionInProgress || !missionData) return;
    // A change made from outside (the developer's time cheat) is taken over as it stands.
    if (missionData->time != pWritten) pElapsed = missionData->time;
    // Seconds become milliseconds, fraction kept: two frames of 62.5 ms make 125, where cutting
    // each one would give 124.
    pElapsed += static_cast<double>(platform::Time::deltaTime()) * 1000.0;
    // The limits are applied before the cast, because converting a double outside the 32-bit range
    // is undefined. A negative time is written as 0.
    const double capped = std::min(pElapsed, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    missionData->time = static_cast<std::int32_t>(std::floor(std::max(capped, 0.0)));
    pWritten = missionData->time;
    MissionClock::elapsed = missionData->time;
    KillStreak::Update(platform::Time::deltaTime());
}
