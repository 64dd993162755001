/*
 * Enters each combat component in the type registry under its class name, so that it can be
 * attached from a string. DestructibleManager::AddDestructible depends on this: it looks the
 * component name up first and refuses the object when the name is unknown, so this registration
 * has to run before any prop is registered. Only Arrow also lists fields, which can then be set by
 * name.
 */
#include "combat/CombatKinds.h"

#include "combat/ApacheRocket.h"
#include "combat/AreaDamage.h"
#include "combat/Arrow.h"
#include "combat/Bomb.h"
#include "combat/Debris.h"
#include "combat/DefaultBullet.h"
#include "combat/DestroyOnParticlesDone.h"
#include "combat/Destructible.h"
#include "combat/DestructibleBuilding.h"
#include "combat/F22Missile.h"
#include "combat/Grenade.h"
#include "combat/Missile.h"
#include "combat/Rocket.h"
#include "combat/Shell.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"

void RegisterCombatKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    // Added by the projectile and effect managers, never by a document.
    TypeRegistry::RegisterComponent<DefaultBullet>("DefaultBullet");
    TypeRegistry::RegisterComponent<Rocket>("Rocket");
    TypeRegistry::RegisterComponent<Missile>("Missile");
    TypeRegistry::RegisterComponent<F22Missile>("F22Missile");
    TypeRegistry::RegisterComponent<ApacheRocket>("ApacheRocket");
    TypeRegistry::RegisterComponent<Shell>("Shell");
    TypeRegistry::RegisterComponent<Bomb>("Bomb");
    TypeRegistry::RegisterComponent<Grenade>("Grenade");
    TypeRegistry::RegisterComponent<AreaDamage>("AreaDamage");
    TypeRegistry::RegisterComponent<DestroyOnParticlesDone>("DestroyOnParticlesDone");
    // Attached by the destructible manager when it registers the level's props and buildings.
    TypeRegistry::RegisterComponent<Destructible>("Destructible");
    // AddDestructible finds this kind through its aComponent text and casts the new component to
    // Destructible, so a kind used there has to derive from that class.
    TypeRegistry::RegisterComponent<DestructibleBuilding>("DestructibleBuilding");
    TypeRegistry::RegisterComponent<Debris>("Debris");
    // Placed by scene documents.
    TypeRegistry::RegisterComponent<Arrow>("Arrow", KindFields<Arrow>()
                                                        .Add("delta", &Arrow::delta)
                                                        .Add("speed", &Arrow::speed)
                                                        .Add("horizontal", &Arrow::horizontal));
}
