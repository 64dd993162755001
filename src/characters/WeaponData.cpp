/*
 * Maps a record of the shared data's "Weapons" set onto a WeaponData. Fields holds the
 * key-to-member table and FromRecord does the reading, adding the two rules the table cannot
 * express: a key needed only in some cases, and a default taken from another key.
 */
#include "characters/WeaponData.h"

#include "data/DataError.h"
#include "data/DataFunctions.h"

// The table is built on the first call and shared by later ones. Required applies to the key added
// just before it, so a new key must go after the previous key's Required.
const RecordFields<WeaponData>& WeaponData::Fields() {
    static const auto fields = RecordFields<WeaponData>()
                                   .Add("Prefab", &WeaponData::prefab)
                                   .Required()
                                   .Add("Rof", &WeaponData::rof)
                                   .Required()
                                   .Add("Projectile", &WeaponData::projectile)
                                   .Required()
                                   .Add("Amount", &WeaponData::amount)
                                   .Required()
                                   .Add("Burst", &WeaponData::burst)
                                   .Add("BurstRof", &WeaponData::burstRof)
                                   .Add("Accuracy", &WeaponData::accuracy)
                                   .Required()
                                   .Add("Recoil", &WeaponData::recoil)
                                   .Required()
                                   .Add("Shake", &WeaponData::shake)
                                   .Required()
                                   .Add("Ammo", &WeaponData::ammo)
                                   .Required()
                                   .Add("UnlimitedAmmo", &WeaponData::unlimitedAmmo)
                                   .Add("MuzzleFlash", &WeaponData::muzzleFlash)
                                   .Required()
                                   .Add("Shell", &WeaponData::shell)
                                   .Required()
                                   .Add("Sound", &WeaponData::sound)
                                   .Required();
    return fields;
}

WeaponData WeaponData::FromRecord(std::string_view aKey, bool anUnlimitedAmmoBought) {
    const DataDictionary& record = GenericFunctionsScript::SharedRecord("Weapons", aKey);
    // The table leaves this key optional because the need for it depends on the caller's flag, so
    // it is checked here, before the record is mapped.
    if (!anUnlimitedAmmoBought && !record.Contains("UnlimitedAmmo")) {
        throw RecordFieldError(GenericFunctionsScript::SharedRecordPlace("Weapons", aKey) +
                                   ": The record has no \"UnlimitedAmmo\", which it needs",
                               "UnlimitedAmmo");
    }
    WeaponData data = GenericFunctionsScript::ReadSharedRecord<WeaponData>("Weapons", aKey);
    // This must follow the read, since it copies the mapped rof: "Rof" 0.5 without "BurstRof"
    // gives a burstRof of 0.5.
    if (!record.Contains("BurstRof")) data.burstRof = data.rof;
    return data;
}
