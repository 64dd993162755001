/*
 * Enters the two mission components under their kind names: Spawner with two settable fields,
 * BossActivationTrigger with none, since it takes its target from the running mission.
 */
#include "missions/MissionKinds.h"

#include "missions/BossActivationTrigger.h"
#include "missions/Spawner.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"

void RegisterMissionKinds() {
    using platform::KindFields;
    platform::TypeRegistry::RegisterComponent<Spawner>(
        "Spawner", KindFields<Spawner>().Add("spawner", &Spawner::spawner).Add("dynamic", &Spawner::dynamic));
    platform::TypeRegistry::RegisterComponent<BossActivationTrigger>("BossActivationTrigger");
}
