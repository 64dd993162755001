#include "missions/Spawner.h"

#include "data/DataError.h"
#include "data/RecordFields.h"
#include "missions/SpawnerManager.h"
#include "missions/TargetManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void Spawner::Start() {
    if (spawner == "None") return;
    // A run-time spawner has its record already. One a vehicle template carries reads its record
    // for the crew it reports when the carrier is destroyed, but stays off and unregistered.
    if (dynamic && spawnerData.entry != "None") return;
    try {
        spawnerData = SpawnerData::FromRecord(spawner);
    } catch (const RecordFieldError& error) {
        platform::Log::Error(std::string("[Spawner] ") + error.what());
        spawnerActive = false;
        return;
    } catch (const DataError&) {
        platform::Log::Warning("[Spawner] No such spawner (" + spawner + ") in SharedData.txt.");
        spawnerActive = false;
        return;
    }
    if (dynamic) return;
    SpawnerManager::Register(*this);
    if (spawner == "BigBoss") spawnerActive = true;
}

void Spawner::Update() {
    if (!spawnerActive) return;
    targetData = TargetManager::GetTargetData(sceneObject());
    spawnerData.inRange = targetData.target && targetData.distance <= spawnerData.range;
    if (!spawnerData.inRange || spawnerData.amount < 1) return;
    spawnerData.intervalTimer -= platform::Time::deltaTime();
    if (spawnerData.intervalTimer > 0.0f) return;
    spawnerData.intervalTimer = spawnerData.interval;
    if (!SpawnerManager::Spawn(sceneObject(), spawnerData)) return;  // tried again an interval later
    if (!spawnerData.unlimitedAmount) --spawnerData.amount;
    if (spawnerData.amount <= 0 && !spawnerData.unlimitedAmount) {
        SpawnerManager::Unregister(sceneObject());
        platform::Destroy(sceneObject());
    }
}
