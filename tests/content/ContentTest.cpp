// The shipped data documents and localization documents: every key the game reads without a
// fallback is there with the right kind, every record matches its record type, and every name
// one record gives for another resolves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentDocuments.h"
#include "content/RecordTables.h"
#include "data/DataDictionary.h"

namespace {

using content::HasRecord;
using content::Record;
using content::StringField;

// Starts each entry with a line break, so the list begins below the framework's own message. An
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& aLines) {
    std::string text;
    for (const std::string& line : aLines) text += "\n  " + line;
    return text;
}

const std::vector<std::string_view> kEnemyGroup = {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored",
                                                   "EnemyKatie"};
// Each of these names must be a record key in Vehicles.
const std::vector<std::string_view> kTrafficGroup = {
    "TrafficBus",       "TrafficSchoolBus", "TrafficSedan",        "TrafficDeliveryTruck",
    "TrafficHatchback", "TrafficVan",       "TrafficPolice",       "TrafficTaxi",
    "TrafficSportsCar", "TrafficTruck",     "TrafficTruckTrailer", "TrafficTruckGasTrailer"};
const std::vector<std::string_view> kUnitGroup = {
    "Apache",      "ArmyTruck",     "ArmyTruckCloth", "F22",  "Helicopter", "Hind", "Limousine",
    "MammothTank", "MissileTurret", "SwatVan",        "Tank", "Turret",     "Van"};
// Each boss needs a weapon record and a template equal to its key, and the BigBoss spawner must
// produce one of them.
const std::vector<std::string_view> kBosses = {"EnemyKatie", "EnemyJuggernaut", "EnemyBigBoss"};
// Shares no name with kBosses. Both lists together with Tolvek make up the eight characters that
// must exist.
const std::vector<std::string_view> kEnemies = {"EnemySuit", "EnemySwat", "EnemyArmored", "EnemySoldier"};
// Vehicle kinds other than cars: the record key must be the component class.
const std::vector<std::string_view> kVehicleClasses = {"Tank", "MammothTank", "Helicopter",   "Apache",
                                                       "F22",  "Turret",      "MissileTurret"};

// Exact comparison that respects case. A braced list or a temporary string may be passed, since
// both live until the call is over.
bool Contains(const std::vector<std::string_view>& aList, std::string_view aName) {
    return std::find(aList.begin(), aList.end(), aName) != aList.end();
}

// A missing field or one that is not a list gives no names, and elements that are not strings are
// passed over, so a wrong kind yields nothing to resolve instead of a failure.
std::vector<std::string> Strings(const DataDictionary& aRecord, std::string_view aField) {
    std::vector<std::string> names;
    const DicEntry* entry = aRecord.Find(aField);
    if (entry == nullptr || entry->type() != EntryType::LIST) return names;
    for (const DicEntry& element : entry->l()) {
        if (element.type() == EntryType::STRING) names.push_back(element.s());
    }
    return names;
}

// ------------------------------------------------------------------------------------------------
// The documents

TEST(ContentDocumentsTest, BothDataDocumentsReadWithoutError) {
    // Comparing with an empty string, rather than testing for emptiness, makes a failure print the
    // parser's message.
    EXPECT_EQ(content::Globals().error, "");
    EXPECT_EQ(content::SharedData().error, "");
    // A document without entries could also be read without error, so that case is checked
    // separately.
    EXPECT_FALSE(content::Globals().dictionary.empty());
    EXPECT_FALSE(content::SharedData().dictionary.empty());
}

TEST(GlobalsTest, EveryKeyIsPresentWithItsKind) {
    struct Key {
        std::string_view name;
        EntryType type;
    };
    // Kinds are matched strictly: a FLOAT written as 1 instead of 1.0 reads as INT and fails.
    const std::vector<Key> keys = {
        {"Scene", EntryType::STRING},
        {"VersionNumber", EntryType::STRING},
        {"LoadUserData", EntryType::BOOL},
        {"SaveList", EntryType::LIST},
        {"SFX", EntryType::BOOL},
        {"Music", EntryType::BOOL},
        {"SFXVolume", EntryType::FLOAT},
        {"MusicVolume", EntryType::FLOAT},
        {"Quality", EntryType::STRING},
        {"FullScreenWidth", EntryType::INT},
        {"FullScreenHeight", EntryType::INT},
        {"TargetFrameRate", EntryType::INT},
        {"ClickLinks", EntryType::BOOL},
        {"Branding", EntryType::STRING},
        {"Platform", EntryType::STRING},
        {"Preloader", EntryType::BOOL},
        {"Splash", EntryType::BOOL},
        {"Debug", EntryType::BOOL},
        {"Cheats", EntryType::BOOL},
        {"MedalProgression", EntryType::DICT},
        {"Cash", EntryType::INT},
        {"InvertMouse", EntryType::BOOL},
        {"MouseSensitivity", EntryType::FLOAT},
        {"Mission", EntryType::INT},
        {"MissionProgress", EntryType::STRING},
        {"MissionEnds", EntryType::BOOL},
        {"UnlockedMissions", EntryType::INT},
        {"LoopMissionsAt", EntryType::INT},
        {"SkipMissionSelect", EntryType::BOOL},
        {"BoughtShopItems", EntryType::LIST},
        {"GodMode", EntryType::BOOL},
        {"CheatText", EntryType::STRING},
        {"Highscore", EntryType::INT},
        {"BuildAI", EntryType::BOOL},
        {"AIController", EntryType::BOOL},
        {"CreateDestructibles", EntryType::BOOL},
        {"CreateVehicles", EntryType::BOOL},
        {"SkipGetReady", EntryType::BOOL},
        // Our own settings: the language, and the addresses of the promotion document and the store.
        {"Language", EntryType::STRING},
        {"PromotionURL", EntryType::STRING},
        {"StoreURL", EntryType::STRING}};
    // The check goes one way: each listed key must be in the document, but further keys there are
    // not reported.
    const DataDictionary& globals = content::Globals().dictionary;
    for (const Key& key : keys) {
        const DicEntry* entry = globals.Find(key.name);
        if (entry == nullptr) {
            // Goes on after a missing key, so one run names them all and entry is not used while
            // null.
            ADD_FAILURE() << "Globals.txt lacks " << key.name;
            continue;
        }
        EXPECT_EQ(entry->type(), key.type) << key.name << " is " << EntryTypeName(entry->type());
    }
    // The table above can only say LIST; the kind of the elements is checked here.
    for (std::string_view list : {"SaveList", "BoughtShopItems"}) {
        const DicEntry* entry = globals.Find(list);
        // Already reported by the loop above, so it is not reported twice.
        if (entry == nullptr || entry->type() != EntryType::LIST) continue;
        for (const DicEntry& element : entry->l()) EXPECT_EQ(element.type(), EntryType::STRING) << list;
    }
}

TEST(GlobalsTest, StartsAFreshPlayerWhoKeepsHisProgress) {
    const DataDictionary& globals = content::Globals().dictionary;
    // Fatal, because the rest of the test reads the list. Contains comes first, so At is reached
    // only for a key that exists.
    ASSERT_TRUE(globals.Contains("SaveList") && globals.At("SaveList").type() == EntryType::LIST);
    std::vector<std::string> saved;
    for (const DicEntry& name : globals.At("SaveList").l()) {
        if (name.type() == EntryType::STRING) saved.push_back(name.s());
    }
    // What must survive from one launch to the next: progress, purchases, and the sound and mouse
    // settings.
    for (std::string_view kept : {"VersionNumber", "Cash", "MissionProgress", "BoughtShopItems",
                                  "MedalProgression", "Highscore", "UnlockedMissions", "Mission", "SFX",
                                  "Music", "SFXVolume", "MusicVolume", "InvertMouse", "MouseSensitivity"}) {
        EXPECT_NE(std::find(saved.begin(), saved.end(), kept), saved.end()) << "SaveList lacks " << kept;
    }
    // A save holding the screen would start the next launch in the middle of play.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "Scene"), 0) << "SaveList holds Scene";
    // The reverse direction: a saved name must also have a starting value in Globals.txt.
    for (const std::string& name : saved) EXPECT_TRUE(globals.Contains(name)) << "SaveList names " << name;

    EXPECT_TRUE(globals.Contains("LoadUserData") && globals.At("LoadUserData").b());
    ASSERT_TRUE(globals.Contains("MedalProgression") &&
                globals.At("MedalProgression").type() == EntryType::DICT);
    const DataDictionary& medals = globals.At("MedalProgression").d();
    // The count and the loop belong together: ten entries that include Medal1 to Medal10 leave no
    // room for another name.
    EXPECT_EQ(medals.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        const DicEntry* counter = medals.Find("Medal" + std::to_string(n));
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(counter, nullptr) << "MedalProgression lacks Medal" << n;
        EXPECT_EQ(counter->type(), EntryType::INT);
    }
    if (globals.Contains("Language") && globals.At("Language").type() == EntryType::STRING) {
        const std::string language = globals.At("Language").s();
        // "None" stands for no chosen language, so no localization document has to exist for it.
        if (language != "None") {
            EXPECT_TRUE(content::ReadLanguage(language).found) << language;
        }
    }
    for (std::string_view address : {"PromotionURL", "StoreURL"}) {
        if (globals.Contains(address) && globals.At(address).type() == EntryType::STRING) {
            // Looking for "://" refuses a scheme of any name.
            EXPECT_EQ(globals.At(address).s().find("://"), std::string::npos)
                << address << " is stored without its scheme";
        }
    }
    if (globals.Contains("LoopMissionsAt") && globals.At("LoopMissionsAt").type() == EntryType::INT) {
        // A value of 5, for example, needs a record Mission5 to loop back to.
        EXPECT_TRUE(HasRecord("Missions", "Mission" + std::to_string(globals.At("LoopMissionsAt").i())));
    }
}

// ------------------------------------------------------------------------------------------------
// The sets and their records

TEST(SharedDataTest, HoldsExactlyTheSetsTheGameReads) {
    // Compared as whole sets at the end, so a missing set and an unexpected one both fail. A new
    // set has to be added here as well.
    const std::set<std::string> expected = {"Characters",    "CharactersAIData",
                                            "Weapons",       "Explosives",
                                            "Projectiles",   "Explosions",
                                            "Impacts",       "AreaDamage",
                                            "Destructibles", "Vehicles",
                                            "CarSettings",   "CarSoundSettings",
                                            "TankSettings",  "HelicopterSettings",
                                            "PlaneSettings", "TurretSettings",
                                            "Cameras",       "CameraMouseSettings",
                                            "Spawners",      "Missions",
                                            "PickUps",       "ShopItems",
                                            "Medals",        "MapIcons",
                                            "SoundSet",      "AmbientStyle",
                                            "Misc"};
    std::set<std::string> found;
    for (const auto& [name, entry] : content::SharedData().dictionary) {
        EXPECT_EQ(entry.type(), EntryType::DICT) << name << " is not a set";
        // The name is collected even when its kind is wrong, so one mistake is not reported a
        // second time as a missing set.
        found.insert(name);
    }
    EXPECT_EQ(found, expected);
}

TEST(SharedDataTest, EveryRecordMatchesItsRecordType) {
    // Problems are gathered and reported together at the end, so one run shows everything that has
    // to be corrected.
    std::vector<std::string> problems;
    for (const content::RecordType& type : content::RecordTypes()) {
        const DataDictionary* set = content::Set(type.set);
        if (set == nullptr) {
            // Without the set there are no records to look at, so the check goes on with the next
            // type.
            problems.push_back(std::string(type.set) + ": missing set");
            continue;
        }
        // Needs its own line, because the loop below would find nothing wrong in an empty set.
        if (set->empty()) problems.push_back(std::string(type.set) + ": empty set");
        for (const auto& [name, record] : *set) {
            if (record.type() != EntryType::DICT) {
                problems.push_back(std::string(type.set) + "/" + name + ": not a record");
                continue;
            }
            for (const std::string& problem : content::CheckRecord(type, record.d())) {
                // Gives the place first, such as "Weapons/AK47", and then what CheckRecord found
                // there.
                problems.push_back(std::string(type.set) + "/" + name + " " + problem);
            }
        }
    }
    // Misc holds plain values.
    if (const DataDictionary* misc = content::Set("Misc")) {
        for (const auto& [name, entry] : *misc) {
            // A misspelt name is reported here as unknown and further down as a missing value.
            if (name != "MusicVolume" && name != "MusicPauseVolume")
                problems.push_back("Misc/" + name + ": no such value");
            if (entry.type() != EntryType::FLOAT) problems.push_back("Misc/" + name + ": needs FLOAT");
        }
        // The loop above sees only what is there, so absent keys need a pass of their own.
        for (std::string_view key : {"MusicVolume", "MusicPauseVolume"}) {
            if (!misc->Contains(key)) problems.push_back("Misc/" + std::string(key) + ": missing");
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(SharedDataTest, RecordsTheGameLooksUpByNameExist) {
    struct Required {
        std::string_view set;
        std::vector<std::string_view> records;
    };
    // A minimum for each set: further records are allowed. A name that code starts to look up
    // directly belongs in this table.
    const std::vector<Required> required = {
        {"Characters",
         {"Tolvek", "EnemySuit", "EnemySwat", "EnemyArmored", "EnemySoldier", "EnemyKatie", "EnemyJuggernaut",
          "EnemyBigBoss"}},
        {"Weapons", {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg"}},
        {"Explosives", {"Grenade"}},
        {"Projectiles",
         {"DefaultBullet", "FiftyCaliber", "EnemyBullet", "Remington", "DesertEagle", "Magnum", "AK47",
          "HelicopterBullet", "Missile", "F22Missile", "RpgRocket", "TankShell", "ApacheRocket", "Shell",
          "Bomb", "Grenade", "AreaDamage", "GrenadeShell"}},
        {"Explosions", {"Default", "DefaultSmall", "DefaultMedium"}},
        {"Impacts", {"EnemyHitLQ", "RicochetConcrete", "VehicleCollision", "Default"}},
        {"AreaDamage", {"Small", "Large"}},
        {"Destructibles", {"Default", "Building", "RedBarrel"}},
        {"Vehicles",
         {"F22", "TrafficSportsCar", "TrafficSchoolBus", "TrafficTruckGasTrailer", "Turret", "MissileTurret",
          "Tank", "MammothTank", "Helicopter", "Apache"}},
        {"Cameras",
         {"Default", "Tolvek", "TolvekBulletTime", "Menu", "MenuNoShake", "Instant", "TolvekSky", "Pause",
          "TolvekGameOver", "VehicleGameOver", "TolvekResults", "VehicleResults", "Cinematic"}},
        {"CameraMouseSettings", {"Default"}},
        {"Spawners", {"BigBoss", "HiddenPackage"}},
        {"MapIcons", {"Target", "Safe", "OutfitSign", "ParkingSign", "BeverageMachine", "ColdOne"}},
        {"SoundSet", {"Default", "Weapon", "FireGun", "Impact", "Aiming", "CarAudio", "Medium"}},
        {"AmbientStyle", {"Level1", "Level3", "Level6"}},
    };
    for (const Required& entry : required) {
        for (std::string_view name : entry.records)
            EXPECT_TRUE(HasRecord(entry.set, name)) << entry.set << "/" << name;
    }
    // A traffic vehicle for every member of the Traffic group, and the ground units of the Unit group
    // that have a component class.
    for (std::string_view name : kTrafficGroup) EXPECT_TRUE(HasRecord("Vehicles", name)) << name;
    // The tanks, aircraft and turrets are already in the Vehicles row of the table above.
    for (std::string_view name : {"ArmyTruck", "ArmyTruckCloth", "Limousine", "SwatVan", "Van"}) {
        EXPECT_TRUE(HasRecord("Vehicles", name)) << name;
    }
}

TEST(SharedDataTest, ThirtyMissionsFifteenShopItemsTenMedals) {
    // A missing set counts as 0, so the comparison fails with a number instead of reading through
    // a null pointer.
    const auto count = [](std::string_view aSet) {
        return content::Set(aSet) ? content::Set(aSet)->size() : 0u;
    };
    EXPECT_EQ(count("Missions"), 30u);
    EXPECT_EQ(count("ShopItems"), 15u);
    EXPECT_EQ(count("Medals"), 10u);
    // Together with the count of 30 this rules out gaps and extra names: 30 records that include
    // Mission1 to Mission30 can hold nothing else. Shop items and medals work the same way.
    for (int n = 1; n <= 30; ++n) EXPECT_TRUE(HasRecord("Missions", "Mission" + std::to_string(n))) << n;
    for (int n = 1; n <= 15; ++n) EXPECT_TRUE(HasRecord("ShopItems", "ShopItem" + std::to_string(n))) << n;
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(HasRecord("Medals", "Medal" + std::to_string(n))) << n;
}

// Every name one record gives for another record exists in its set ("None" where the game takes
// it as nothing, "Random" in spawner and pick-up lists).
TEST(SharedDataTest, NamesOfOtherRecordsResolve) {
    // One row says that the field of each record in set must name a record in targetSet.
    struct Reference {
        std::string_view set;
        std::string_view field;
        std::string_view targetSet;
        // Accepts "None" as a name. Where it is false, "None" has to be a real record like any
        // other name.
        bool noneAllowed;
        // The field holds several names, each of which is checked; otherwise it holds a single
        // string.
        bool list;
    };
    // A new field that names a record needs a row here, or a misspelt name in it goes unnoticed by
    // this test.
    const std::vector<Reference> references = {
        {"Characters", "AIData", "CharactersAIData", true, false},
        {"Characters", "spawners", "Spawners", true, true},
        {"Characters", "pickUps", "PickUps", true, true},
        {"Weapons", "Projectile", "Projectiles", false, false},
        {"Projectiles", "explosion", "Explosions", true, false},
        {"Projectiles", "areaDamage", "AreaDamage", true, false},
        {"Destructibles", "impact", "Impacts", false, false},
        {"Destructibles", "explosion", "Explosions", false, false},
        {"Destructibles", "spawners", "Spawners", true, true},
        {"Destructibles", "pickUps", "PickUps", true, true},
        {"Vehicles", "cameraSetting", "Cameras", false, false},
        {"Vehicles", "impact", "Impacts", false, false},
        {"Vehicles", "explosion", "Explosions", false, false},
        {"Vehicles", "spawners", "Spawners", true, true},
        {"Vehicles", "pickUps", "PickUps", true, true},
        {"CarSettings", "soundSet", "CarSoundSettings", false, false},
        {"TankSettings", "projectile", "Projectiles", false, false},
        {"TankSettings", "projectile2", "Projectiles", false, false},
        {"HelicopterSettings", "projectile", "Projectiles", false, false},
        {"HelicopterSettings", "projectile2", "Projectiles", false, false},
        {"PlaneSettings", "projectile", "Projectiles", false, false},
        {"PlaneSettings", "projectile2", "Projectiles", false, false},
        {"TurretSettings", "projectile", "Projectiles", false, false},
        {"Cameras", "mouseSettings", "CameraMouseSettings", false, false},
        {"Missions", "ambientStyle", "AmbientStyle", false, false},
    };
    std::vector<std::string> problems;
    for (const Reference& reference : references) {
        const DataDictionary* set = content::Set(reference.set);
        // A missing set is reported by the test of the sets, so it is passed over here.
        if (set == nullptr) continue;
        for (const auto& [name, record] : *set) {
            // An absent field names nothing, so there is nothing to resolve.
            if (record.type() != EntryType::DICT || !record.d().Contains(reference.field)) continue;
            // A single field that is not a string gives an empty name, which no longer resolves
            // and is therefore reported.
            std::vector<std::string> targets =
                reference.list ? Strings(record.d(), reference.field)
                               : std::vector<std::string>{StringField(reference.set, name, reference.field)};
            for (const std::string& target : targets) {
                if (reference.noneAllowed && target == "None") continue;
                // "Random" is accepted in lists only; in a single field it would have to be a
                // record.
                if (reference.list && target == "Random") continue;
                if (!HasRecord(reference.targetSet, target)) {
                    // An unknown projectile X in the AK47 record reads "Weapons/AK47 Projectile
                    // names X, which Projectiles lacks".
                    problems.push_back(std::string(reference.set) + "/" + name + " " +
                                       std::string(reference.field) + " names " + target + ", which " +
                                       std::string(reference.targetSet) + " lacks");
                }
            }
        }
    }
    // Characters: the hero names enumerators, the others weapon records.
    for (std::string_view name : kEnemies) {
        // A missing character or weapon field gives an empty name, which fails this lookup too.
        if (!HasRecord("Weapons", StringField("Characters", name, "weapon")))
            problems.push_back(std::string(name) + " weapon");
    }
    for (std::string_view name : kBosses) {
        if (!HasRecord("Weapons", StringField("Characters", name, "weapon")))
            problems.push_back(std::string(name) + " weapon");
    }
    const std::vector<std::string_view> weapons = {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg"};
    // The hero's weapon is compared with a fixed list, so a new weapon for him must be added to
    // it.
    if (!Contains(weapons, StringField("Characters", "Tolvek", "weapon")))
        problems.push_back("Tolvek weapon");
    if (StringField("Characters", "Tolvek", "explosive") != "Grenade") problems.push_back("Tolvek explosive");
    // "None" is a valid choice here and means that the field still has to be present.
    if (!Contains({"None", "FastMo", "SlowMo", "SuperJump"}, StringField("Characters", "Tolvek", "power"))) {
        problems.push_back("Tolvek power");
    }
    // Spawners produce a record of the set their type names.
    if (const DataDictionary* spawners = content::Set("Spawners")) {
        for (const auto& [name, record] : *spawners) {
            const std::string type = StringField("Spawners", name, "type");
            const std::string subType = StringField("Spawners", name, "subType");
            // The type picks the set in which subType is looked up. Whatever is neither Vehicle
            // nor PickUp counts as a character.
            const std::string_view set = type == "Vehicle"  ? "Vehicles"
                                         : type == "PickUp" ? "PickUps"
                                                            : "Characters";
            if (!HasRecord(set, subType))
                problems.push_back("Spawners/" + name + " produces unknown " + subType);
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(SharedDataTest, EveryMissionTargetIsSomethingTheGameReports) {
    std::vector<std::string> problems;
    for (int n = 1; n <= 30; ++n) {
        const std::string mission = "Mission" + std::to_string(n);
        const std::string target = StringField("Missions", mission, "target");
        // Groups stand for several kinds of target and need no record of their own.
        const bool group = target == "Enemy" || target == "Traffic" || target == "Unit";
        // Reported names: a character's type, a vehicle's template, a destructible's key.
        bool reported = HasRecord("Characters", target) || HasRecord("Destructibles", target);
        if (const DataDictionary* vehicles = content::Set("Vehicles")) {
            // Compares the template and not the key of the vehicle, because the template is the
            // name that gets reported.
            for (const auto& [name, record] : *vehicles)
                reported = reported || StringField("Vehicles", name, "template") == target;
        }
        if (!group && !reported)
            problems.push_back(mission + " targets " + target + ", which nothing reports");
        const DataDictionary* record = Record("Missions", mission);
        // Looks at the amount only when it is there as an INT. 1 is the lowest value accepted, so
        // 0 is reported.
        if (record != nullptr && record->Contains("targetAmount") &&
            record->At("targetAmount").type() == EntryType::INT && record->At("targetAmount").i() < 1) {
            problems.push_back(mission + " can never complete (targetAmount below 1)");
        }
    }
    // Not fatal, so the checks below still run and one pass shows both kinds of problem.
    EXPECT_TRUE(problems.empty()) << Join(problems);

    // Every target kind appears: the groups, props, buildings, each armour, aircraft and turret kind,
    // each boss, and the jet in mission 25 (the game flies it specially there).
    std::set<std::string> targets;
    // A set, because many missions share a target and one mission for each kind is enough.
    for (int n = 1; n <= 30; ++n)
        targets.insert(StringField("Missions", "Mission" + std::to_string(n), "target"));
    for (std::string_view kind :
         {"Enemy", "Traffic", "Unit", "Building", "RedBarrel", "Tank", "MammothTank", "Helicopter", "Apache",
          "F22", "Turret", "MissileTurret", "EnemyKatie", "EnemyJuggernaut", "EnemyBigBoss"}) {
        EXPECT_TRUE(targets.contains(std::string(kind))) << "no mission targets " << kind;
    }
    // Mission 25 is tied to the jet by number, so reordering the missions must keep it in this
    // place.
    EXPECT_EQ(StringField("Missions", "Mission25", "target"), "F22");
    // A boss is woken by finding "<target>_Prefab": its template must be its type.
    for (std::string_view boss : kBosses) EXPECT_EQ(StringField("Characters", boss, "template"), boss);
    // The spawner's record has a fixed name, but which boss it produces is free as long as it is
    // one of the three.
    EXPECT_TRUE(Contains(kBosses, StringField("Spawners", "BigBoss", "subType")));
    EXPECT_EQ(StringField("Spawners", "HiddenPackage", "subType"), "HiddenPackage");
}

TEST(SharedDataTest, VehiclesCanBeBuiltDrivenAndFollowed) {
    std::vector<std::string> problems;
    const DataDictionary* vehicles = content::Set("Vehicles");
    // Fatal, because the loop reads through the pointer.
    ASSERT_NE(vehicles, nullptr);
    for (const auto& [name, record] : *vehicles) {
        const std::string type = StringField("Vehicles", name, "type");
        const std::string setting = StringField("Vehicles", name, "typeSetting");
        const std::string camera = StringField("Vehicles", name, "cameraSetting");
        if (StringField("Vehicles", name, "template") != name)
            problems.push_back(name + ": template differs from key");
        // Cars are exempt, as many records share that kind. For the others the key itself has to
        // be in kVehicleClasses.
        if (type != "Car" && !Contains(kVehicleClasses, name))
            problems.push_back(name + ": no vehicle class of that name");
        // The sets in which the vehicle's typeSetting must be found, chosen by its type.
        std::vector<std::string_view> settingSets;
        if (type == "Car") settingSets = {"CarSettings"};
        // A tank looks up the same setting name in two sets, so both need a record with that name.
        if (type == "Tank") settingSets = {"TankSettings", "CarSettings"};
        if (type == "Helicopter") settingSets = {"HelicopterSettings"};
        if (type == "Plane") settingSets = {"PlaneSettings"};
        if (type == "Turret") settingSets = {"TurretSettings"};
        // No branch matched, so the type is misspelt or new; a new type needs a line above.
        if (settingSets.empty()) problems.push_back(name + ": kind " + type + " drives nothing");
        for (std::string_view set : settingSets) {
            if (!HasRecord(set, setting))
                problems.push_back(name + ": " + std::string(set) + " lacks " + setting);
        }
        // An empty string covers a missing setting, a missing field and an empty name alike.
        if (type == "Car" && StringField("CarSettings", setting, "soundSet").empty()) {
            problems.push_back(name + ": CarSettings/" + setting + " names no soundSet");
        }
        // A camera record that does not exist gives an empty name as well, so it is reported here
        // too.
        const std::string targetName = StringField("Cameras", camera, "targetName");
        if (targetName.empty() || targetName == "None")
            problems.push_back(name + ": camera set follows nothing");
        // Health is a FLOAT and the mass below an INT, and each is compared only when it has that
        // kind. Zero is refused for both.
        if (const DicEntry* health = record.d().Find("health");
            health && health->type() == EntryType::FLOAT && health->f() <= 0) {
            problems.push_back(name + ": health must be above 0");
        }
        if (const DicEntry* mass = record.d().Find("mass");
            mass && mass->type() == EntryType::INT && mass->i() <= 0) {
            problems.push_back(name + ": mass must be above 0");
        }
    }
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(SharedDataTest, PickUpsCoverEveryNameTheHudShows) {
    // Pick-ups that can be collected need a record and a template that follows the naming rule
    // checked below.
    const std::vector<std::string_view> collectables = {
        "HealthSmall", "HealthBig", "CashSmall", "CashMedium", "CashBig",   "CashBriefcase", "Silver",
        "Gold",        "Ruby",      "Diamond",   "Weapon",     "Explosive", "Gadget",        "HiddenPackage",
        "ColdOne",     "SkinBrizo", "SkinKelto", "SkinVarno",  "SkinLudro"};
    // These need only a record, so their template is not looked at.
    const std::vector<std::string_view> popUpOnly = {
        "Score",       "OneKill",     "DoubleKill", "TripleKill",   "MultiKill", "UltraKill",
        "GodLikeKill", "DesertEagle", "Magnum",     "Remington",    "AK47",      "Rpg",
        "TimeFreeze",  "Pigeon",      "Magnet",     "CashForKills", "RapidFire", "GadgetBonus"};
    for (std::string_view name : collectables) {
        EXPECT_TRUE(HasRecord("PickUps", name)) << name;
        // The kind a collected pick-up rewards is its template without "PickUp".
        EXPECT_EQ(StringField("PickUps", name, "template"), "PickUp" + std::string(name));
    }
    for (std::string_view name : popUpOnly) EXPECT_TRUE(HasRecord("PickUps", name)) << name;
    // The grenade refill reads the explosive record's ammunition directly.
    const DataDictionary* grenade = Record("Explosives", "Grenade");
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(grenade->Contains("ammo"));
}

TEST(SharedDataTest, TuningKeepsTheGamePlayable) {
    // The pistol of slot 0 never runs dry, so the hero always holds a weapon.
    for (std::string_view pistol : {"DesertEagle", "Magnum"}) {
        // Both pistols are checked, since either can be the weapon in question.
        const DataDictionary* weapon = Record("Weapons", pistol);
        ASSERT_NE(weapon, nullptr);
        // The flag must be present and true; a missing one fails without At being called.
        EXPECT_TRUE(weapon->Contains("UnlimitedAmmo") && weapon->At("UnlimitedAmmo").b()) << pistol;
    }
    // A shake fades over range: it must be above 0 wherever there is a shake.
    if (const DataDictionary* explosions = content::Set("Explosions")) {
        for (const auto& [name, record] : *explosions) {
            const DicEntry* shake = record.d().Find("shake");
            const DicEntry* range = record.d().Find("range");
            // An explosion with a shake of 0 may have any range, because there is nothing to fade.
            if (shake && range && shake->type() == EntryType::FLOAT && range->type() == EntryType::FLOAT &&
                shake->f() > 0) {
                EXPECT_GT(range->f(), 0.0f) << name;
            }
        }
    }
    // Both sets get the same check on a different field: CashPrice for shop items and Data for
    // medals.
    for (std::string_view set : {"ShopItems", "Medals"}) {
        const DataDictionary* records = content::Set(set);
        if (records == nullptr) continue;
        for (const auto& [name, record] : *records) {
            const DicEntry* value = record.d().Find(set == "ShopItems" ? "CashPrice" : "Data");
            if (value && value->type() == EntryType::INT) {
                // Zero is refused too, so an item cannot cost nothing and a medal cannot ask for
                // nothing.
                EXPECT_GT(value->i(), 0) << set << "/" << name;
            }
        }
    }
    // Hero health: the HUD bar is full at 220.
    const DataDictionary* hero = Record("Characters", "Tolvek");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(StringField("Characters", "Tolvek", "template"), "Tolvek");
    // The bar's full value is fixed, so a change of the hero's health has to change this number
    // and the bar together.
    if (hero->Contains("health") && hero->At("health").type() == EntryType::FLOAT) {
        EXPECT_FLOAT_EQ(hero->At("health").f(), 220.0f);
    }
}

}  // namespace
