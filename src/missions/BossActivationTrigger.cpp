/*
 * Wakes the running mission's boss once the hero enters the volume. OnTriggerEnter lets only the
 * hero through and tries Activate; if that fails, pWaiting makes Update repeat the attempt while a
 * mission is in progress, until one succeeds and the object is deactivated.
 */
#include "missions/BossActivationTrigger.h"

#include <string>

#include "characters/Boss.h"
#include "characters/Tolvek.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace {

// The hero's own collider, or one of the vehicle's he drives.
bool IsHero(const platform::SceneObject& anObject) {
    const Tolvek* hero = Scripts::tolvek.Get();
    if (hero == nullptr || hero->isDead()) return false;
    if (&anObject == &hero->sceneObject()) return true;
    // A vehicle's colliders may sit on child objects, so its descendants count as the hero too,
    // but only while he is in it.
    const platform::SceneObject* vehicle = hero->vehicleData.vehicle.Get();
    return hero->vehicleData.isInVehicle && vehicle != nullptr &&
           (&anObject == vehicle || anObject.IsDescendantOf(*vehicle));
}

}  // namespace

void BossActivationTrigger::OnTriggerEnter(platform::Collider& aOther) {
    if (!IsHero(aOther.sceneObject())) return;
    platform::Log::Info("[BossActivationTrigger] BossTrigger activated: " + sceneObject().name());
    if (Activate()) return;
    const std::string target = MissionManager::missionData ? MissionManager::missionData->target : "";
    platform::Log::Warning("[BossActivationTrigger] No boss \"" + target +
                           "_Prefab\" to wake yet: it wakes when it appears.");
    pWaiting = true;
}

void BossActivationTrigger::Update() {
    if (pWaiting && MissionManager::missionInProgress) static_cast<void>(Activate());
}

bool BossActivationTrigger::Activate() {
    if (!MissionManager::missionData) return false;
    platform::SceneObject* object =
        platform::SceneObject::Find(MissionManager::missionData->target + "_Prefab");
    Boss* boss = object ? object->GetComponent<Boss>() : nullptr;
    // An object without a Boss, a boss without its data and a dead boss all count as no boss, so a
    // waiting volume goes on waiting.
    if (boss == nullptr || !boss->bossData || boss->isDead()) return false;
    boss->bossData->active = true;
    pWaiting = false;
    sceneObject().SetActive(false);
    return true;
}
