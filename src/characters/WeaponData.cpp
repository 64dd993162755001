#include "characters/WeaponData.h"

#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"

const RecordFields<WeaponData>& WeaponData::Fields() {
    static const auto fields = RecordFields<WeaponData>()
                                   .Add("Prefab", &WeaponData::prefab)
                                   .Add("Rof", &WeaponData::rof)
                                   .Add("Projectile", &WeaponData::projectile)
                                   .Add("Amount", &WeaponData::amount)
                                   .Add("Burst", &WeaponData::burst)
                                   .Add("BurstRof", &WeaponData::burstRof)
                                   .Add("Accuracy", &WeaponData::accuracy)
                                   .Add("Recoil", &WeaponData::recoil)
                                   .Add("Shake", &WeaponData::shake)
                                   .Add("Ammo", &WeaponData::ammo)
                                   .Add("UnlimitedAmmo", &WeaponData::unlimitedAmmo)
                                   .Add("MuzzleFlash", &WeaponData::muzzleFlash)
                                   .Add("Shell", &WeaponData::shell)
                                   .Add("Sound", &WeaponData::sound);
    return fields;
}

WeaponData WeaponData::FromRecord(std::string_view aKey, bool anUnlimitedAmmoBought) {
    const std::string where =
        "[Weapon] " + std::string(Data::sharedDocumentName) + " Weapons/" + std::string(aKey);
    const DicEntry* set = Data::Shared ? Data::Shared->Find("Weapons") : nullptr;
    const DicEntry* record = set && set->type() == EntryType::DICT ? set->d().Find(aKey) : nullptr;
    if (record == nullptr || record->type() != EntryType::DICT) throw DataError(where + ": no such record");
    const DataDictionary& dictionary = record->d();
    for (std::string_view key : {"Prefab", "Rof", "Projectile", "Amount", "Accuracy", "Recoil", "Shake", "Ammo",
                                 "MuzzleFlash", "Shell", "Sound"}) {
        if (!dictionary.Contains(key)) throw DataError(where + ": \"" + std::string(key) + "\" is missing");
    }
    if (!anUnlimitedAmmoBought && !dictionary.Contains("UnlimitedAmmo"))
        throw DataError(where + ": \"UnlimitedAmmo\" is missing");
    WeaponData data;
    try {
        GenericFunctionsScript::ParseDictionaryToClass(dictionary, data);
    } catch (const DataError& error) {
        throw DataError(where + ": " + error.what());
    }
    if (!dictionary.Contains("BurstRof")) data.burstRof = data.rof;
    return data;
}
