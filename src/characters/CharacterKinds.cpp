/*
 * Fills the type registry so that characters, their controllers and their equipment can be created
 * from strings. Classes made through a common base are entered with RegisterClass, and those
 * attached to scene objects with RegisterComponent. The strings are lookup keys, some of them put
 * together from a prefix and a name, so changing one means changing the code or data that asks for
 * it.
 */
#include "characters/CharacterKinds.h"

#include "characters/AK47.h"
#include "characters/Boss.h"
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterBossInput.h"
#include "characters/CharacterEnemyInput.h"
#include "characters/CharacterUserInput.h"
#include "characters/DesertEagle.h"
#include "characters/Enemy.h"
#include "characters/EnemyRagdoll.h"
#include "characters/EnemyWeapon.h"
#include "characters/Explosive.h"
#include "characters/Gadget.h"
#include "characters/HandPosition.h"
#include "characters/Jetpack.h"
#include "characters/Magnum.h"
#include "characters/Power.h"
#include "characters/Remington.h"
#include "characters/RopeRaycast.h"
#include "characters/Rpg.h"
#include "characters/Tolvek.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"

// Has to run before the first CharacterManager::AddCharacter, which looks its component up here by
// name and gives up with a warning when the entry is missing.
void RegisterCharacterKinds() {
    using platform::TypeRegistry;
    // The hero makes a weapon from its WEAPONS name; enemies make an EnemyWeapon.
    TypeRegistry::RegisterClass<Weapon, Weapon>("Weapon");
    TypeRegistry::RegisterClass<Weapon, DesertEagle>("DesertEagle");
    // CharacterManager::AddCharacter writes this name into the hero's record once "ShopItem12" is
    // bought, so the two strings must stay equal.
    TypeRegistry::RegisterClass<Weapon, Magnum>("Magnum");
    TypeRegistry::RegisterClass<Weapon, Remington>("Remington");
    TypeRegistry::RegisterClass<Weapon, AK47>("AK47");
    TypeRegistry::RegisterClass<Weapon, Rpg>("Rpg");
    TypeRegistry::RegisterClass<Weapon, EnemyWeapon>("EnemyWeapon");
    // The hero's explosive ("Explosive" + name), power ("Power" + name) and gadgets (by name).
    TypeRegistry::RegisterClass<Explosive, ExplosiveGrenade>("ExplosiveGrenade");
    // Reached by the prefix rule from the name "None". The entry after it is a separate class
    // whose key does not follow that rule, so neither can stand in for the other.
    TypeRegistry::RegisterClass<Explosive, ExplosiveNone>("ExplosiveNone");
    TypeRegistry::RegisterClass<Explosive, NoneExplosive>("NoneExplosive");
    // Gives the name "None" a class of its own, so a hero without a power goes through the same
    // lookup as one with a power.
    TypeRegistry::RegisterClass<Power, PowerNone>("PowerNone");
    TypeRegistry::RegisterClass<Power, PowerFastMo>("PowerFastMo");
    TypeRegistry::RegisterClass<Power, PowerSlowMo>("PowerSlowMo");
    TypeRegistry::RegisterClass<Power, PowerSuperJump>("PowerSuperJump");
    TypeRegistry::RegisterClass<Gadget, TimeFreeze>("TimeFreeze");
    TypeRegistry::RegisterClass<Gadget, Pigeon>("Pigeon");
    TypeRegistry::RegisterClass<Gadget, Magnet>("Magnet");
    TypeRegistry::RegisterClass<Gadget, CashForKills>("CashForKills");
    TypeRegistry::RegisterClass<Gadget, RapidFire>("RapidFire");
    TypeRegistry::RegisterClass<Gadget, RabbitsFoot>("RabbitsFoot");
    // The characters' controllers are found by name, as each kind chooses its own.
    TypeRegistry::RegisterComponent<CharacterUserInput>("CharacterUserInput");
    TypeRegistry::RegisterComponent<CharacterAnimationEventCatcher>("CharacterAnimationEventCatcher");
    TypeRegistry::RegisterComponent<Tolvek>("Tolvek");
    // "Tolvek", "Enemy" and "Boss" are the three names AddCharacter chooses from a type's kind. It
    // casts the created component to Character, so a class entered under one of them must derive
    // from Character, or the new object is destroyed again.
    TypeRegistry::RegisterComponent<Enemy>("Enemy");
    TypeRegistry::RegisterComponent<CharacterEnemyInput>("CharacterEnemyInput");
    TypeRegistry::RegisterComponent<EnemyRagdoll>("EnemyRagdoll");
    TypeRegistry::RegisterComponent<Boss>("Boss");
    TypeRegistry::RegisterComponent<CharacterBossInput>("CharacterBossInput");
    TypeRegistry::RegisterComponent<HandPosition>("HandPosition");
    TypeRegistry::RegisterComponent<Jetpack>("Jetpack");
    // The hero's template sets the rope's template and sounds.
    TypeRegistry::RegisterComponent<RopeRaycast>("RopeRaycast",
                                                 platform::KindFields<RopeRaycast>()
                                                     .Add("rope", &RopeRaycast::rope)
                                                     .Add("ropeShootClip", &RopeRaycast::ropeShootClip)
                                                     .Add("ropeFlyClip", &RopeRaycast::ropeFlyClip)
                                                     .Add("speed", &RopeRaycast::speed)
                                                     .Add("ropeSpeed", &RopeRaycast::ropeSpeed));
}
