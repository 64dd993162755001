#include "combat/CombatKinds.h"

#include "combat/AreaDamage.h"
#include "combat/DefaultBullet.h"
#include "combat/DestroyOnParticlesDone.h"
#include "platform/core/TypeRegistry.h"

void RegisterCombatKinds() {
    using platform::TypeRegistry;
    // Added by the projectile and effect managers, never by a document.
    TypeRegistry::RegisterComponent<DefaultBullet>("DefaultBullet");
    TypeRegistry::RegisterComponent<AreaDamage>("AreaDamage");
    TypeRegistry::RegisterComponent<DestroyOnParticlesDone>("DestroyOnParticlesDone");
}
