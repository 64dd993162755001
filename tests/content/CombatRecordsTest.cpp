// The shipped shots, explosions, impacts and blasts map onto their record types, and the names
// they hand on to each other exist.
#include <gtest/gtest.h>

#include <string>

#include "characters/WeaponData.h"
#include "characters/WeaponManager.h"
#include "combat/AreaDamageData.h"
#include "combat/EffectData.h"
#include "combat/ProjectileData.h"
#include "combat/ProjectileManager.h"
#include "content/ContentDocuments.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"

namespace {

// Maps each entry of a set onto a new R and returns the results paired with their names.
// ADD_FAILURE is not fatal and may be used in a function that returns a value, so a missing set
// gives an empty list: the caller's loop does nothing, yet the test still fails.
template <class R>
std::vector<std::pair<std::string, R>> MapSet(std::string_view aSet) {
    std::vector<std::pair<std::string, R>> records;
    const DataDictionary* set = content::Set(aSet);
    if (set == nullptr) {
        ADD_FAILURE() << aSet << " is missing";
        return records;
    }
    for (const auto& [name, entry] : *set) {
        R record;
        try {
            GenericFunctionsScript::ParseDictionaryToClass(entry.d(), record);
        } catch (const DataError& error) {
            ADD_FAILURE() << aSet << "/" << name << ": " << error.what();
        }
        // A record whose mapping threw is still added, in whatever state the mapping left it, so
        // the caller's checks can report further failures under the same name.
        records.emplace_back(name, record);
    }
    return records;
}

// "None" is the document's way to name nothing; any other name has to be a record of aSet.
bool NoneOrIn(const std::string& aName, std::string_view aSet) {
    return aName == "None" || content::HasRecord(aSet, aName);
}

TEST(CombatRecords, EveryShotMapsAndNamesExplosionsAndBlastsThatExist) {
    for (const auto& [name, shot] : MapSet<ProjectileData>("Projectiles")) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(NoneOrIn(shot.explosion, "Explosions")) << shot.explosion;
        EXPECT_TRUE(NoneOrIn(shot.areaDamage, "AreaDamage")) << shot.areaDamage;
        EXPECT_GT(shot.lifetime, 0.0f);
        // The class comes from the record's name, not from a field. A default bullet must itself
        // move and hurt, while a rocket must hand on to both an explosion and a blast; other kinds
        // get only the checks above.
        const std::string_view kind = ProjectileManager::KindClass(name);
        if (kind == "DefaultBullet") {
            EXPECT_GT(shot.speed, 0.0f);
            EXPECT_GT(shot.damage, 0.0f);
        }
        if (kind == "Rocket") {
            EXPECT_NE(shot.explosion, "None");
            EXPECT_NE(shot.areaDamage, "None");
        }
    }
    // These names are asked for directly, so each must have a kind whether or not the loop above
    // met a record of that name.
    for (const char* kind : {"DefaultBullet", "FiftyCaliber", "EnemyBullet", "Remington", "DesertEagle",
                             "Magnum", "AK47", "HelicopterBullet", "Missile", "F22Missile", "RpgRocket",
                             "TankShell", "ApacheRocket", "Shell", "GrenadeShell", "Bomb", "Grenade"}) {
        EXPECT_NE(ProjectileManager::KindClass(kind), "") << kind;
    }
}

TEST(CombatRecords, EveryExplosionImpactAndBlastMaps) {
    for (const auto& [name, explosion] : MapSet<ExplosionData>("Explosions")) {
        // Only a shaking explosion needs a range; one with shake 0 may leave it at 0.
        if (explosion.shake > 0.0f) {
            EXPECT_GT(explosion.range, 0.0f) << name;
        }
    }
    // Impacts have no field checks here: MapSet reports the mapping errors, and this line also
    // rejects a set without records.
    EXPECT_FALSE(MapSet<ImpactData>("Impacts").empty());
    for (const auto& [name, blast] : MapSet<AreaDamageData>("AreaDamage")) {
        EXPECT_LT(blast.start, blast.end) << name;
        EXPECT_GT(blast.lifeTime, 0.0f) << name;
    }
}

TEST(CombatRecords, EveryWeaponReadsAndFiresAShotThatExists) {
    const auto shared = Data::Shared;
    // FromRecord is handed only a name, so a copy of the shipped document goes into the global
    // Data::Shared first, and the previous pointer is kept to be put back.
    Data::Shared = std::make_shared<DataDictionary>(content::SharedData().dictionary);
    const DataDictionary* weapons = content::Set("Weapons");
    ASSERT_NE(weapons, nullptr);
    for (const auto& [name, entry] : *weapons) {
        SCOPED_TRACE(name);
        // Caught inside the loop, so one bad weapon fails under its own name and the rest are
        // still read.
        try {
            const WeaponData weapon = WeaponData::FromRecord(name, false);
            EXPECT_TRUE(content::HasRecord("Projectiles", weapon.projectile)) << weapon.projectile;
            EXPECT_GE(weapon.amount, 1);
            EXPECT_GE(weapon.burst, 1);
            EXPECT_GT(weapon.rof, 0.0f);
            EXPECT_GT(weapon.ammo, 0);
        } catch (const DataError& error) {
            ADD_FAILURE() << error.what();
        }
    }
    // The pistol of slot 0 never runs dry, whichever the player has.
    for (const char* pistol : {"DesertEagle", "Magnum"})
        EXPECT_TRUE(WeaponData::FromRecord(pistol, false).unlimitedAmmo);
    // These names are fixed in code, so renaming a weapon in the document alone fails here.
    for (std::string_view hero : WeaponManager::kWeaponNames) EXPECT_TRUE(weapons->Contains(hero)) << hero;
    // Every character's weapon is a record (the hero's names a weapon class, which is one too).
    for (const auto& [name, character] : *content::Set("Characters")) {
        EXPECT_TRUE(weapons->Contains(character.d().At("weapon").s())) << name;
    }
    // Tests that run later in the same process would otherwise see this copy.
    Data::Shared = shared;
}

}  // namespace
