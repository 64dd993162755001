/*
 * Checks shipped data records against a table of record types, each giving its allowed fields,
 * required keys and forbidden keys. BuildTypes makes the table, partly from the mapping tables of
 * the game's own record classes through FromRecords and partly from rows written out by hand, and
 * RecordTypes keeps the single copy that callers share. CheckRecord takes one entry of that table
 * and one record, tests each written key with Matches, then looks for absent required keys, and
 * returns the problems as text. The table holds string views, so whatever they point to must
 * outlive it.
 */
#include "content/RecordTables.h"

#include <algorithm>

#include "audio/SoundSetData.h"
#include "cameras/CameraData.h"
#include "characters/CharacterData.h"
#include "characters/ExplosiveData.h"
#include "characters/WeaponData.h"
#include "combat/AreaDamageData.h"
#include "combat/DestructibleData.h"
#include "combat/EffectData.h"
#include "combat/ProjectileData.h"
#include "data/DataDictionary.h"
#include "economy/MedalData.h"
#include "economy/PickUpData.h"
#include "economy/ShopItemData.h"
#include "missions/MissionData.h"
#include "missions/SpawnerData.h"
#include "ui/MapIconData.h"

namespace content {
namespace {

// Short names for the rows written out by hand in BuildTypes. Kind::Enum has none, because such a
// row also needs its list of enumerators.
constexpr Kind B = Kind::Bool;
constexpr Kind I = Kind::Int;
constexpr Kind F = Kind::Float;
constexpr Kind S = Kind::String;
constexpr Kind L = Kind::StringList;
constexpr Kind V2 = Kind::Vector2;
constexpr Kind V3 = Kind::Vector3;
constexpr Kind C = Kind::Colour;

// True for an empty list, so an empty list passes as a StringList. The vector and colour cases in
// Matches therefore test the size themselves.
bool AllOfType(const DataList& aList, EntryType aType) {
    return std::all_of(aList.begin(), aList.end(), [aType](const DicEntry& e) { return e.type() == aType; });
}

// Decides whether an entry has the kind its field needs. Nothing is converted: an INT entry fails
// a Float field even when its value would fit. In each case the entry's type is tested before its
// list or string is read, and that order must stay.
bool Matches(const Field& aField, const DicEntry& aEntry) {
    switch (aField.kind) {
        case Kind::Bool: return aEntry.type() == EntryType::BOOL;
        case Kind::Int: return aEntry.type() == EntryType::INT;
        case Kind::Float: return aEntry.type() == EntryType::FLOAT;
        case Kind::String: return aEntry.type() == EntryType::STRING;
        // The length is free here, but a single element that is no STRING fails the whole list.
        case Kind::StringList:
            return aEntry.type() == EntryType::LIST && AllOfType(aEntry.l(), EntryType::STRING);
        case Kind::Vector2:
            return aEntry.type() == EntryType::LIST && aEntry.l().size() == 2 &&
                   AllOfType(aEntry.l(), EntryType::FLOAT);
        case Kind::Vector3:
            return aEntry.type() == EntryType::LIST && aEntry.l().size() == 3 &&
                   AllOfType(aEntry.l(), EntryType::FLOAT);
        // The comparison is exact, so case and spelling count. A field of this kind with no
        // enumerators would accept nothing.
        case Kind::Enum:
            return aEntry.type() == EntryType::STRING &&
                   std::find(aField.enumerators.begin(), aField.enumerators.end(), aEntry.s()) !=
                       aField.enumerators.end();
        // The four elements must share one type, which also picks the range. Four INTs such as
        // 255, 128, 0, 255 pass, and four FLOATs such as 1.0, 0.5, 0.0, 1.0 pass. A mixture such
        // as 255, 0, 0, 0.5 satisfies neither test and falls through to false.
        case Kind::Colour: {
            if (aEntry.type() != EntryType::LIST || aEntry.l().size() != 4) return false;
            const DataList& list = aEntry.l();
            // Four INT ones are judged as 0-255 values, not as full intensity on the 0-1 scale;
            // only FLOAT entries get the smaller range.
            if (AllOfType(list, EntryType::INT)) {
                return std::all_of(list.begin(), list.end(),
                                   [](const DicEntry& e) { return e.i() >= 0 && e.i() <= 255; });
            }
            if (AllOfType(list, EntryType::FLOAT)) {
                return std::all_of(list.begin(), list.end(),
                                   [](const DicEntry& e) { return e.f() >= 0 && e.f() <= 1; });
            }
            return false;
        }
    }
    return false;
}

// Translates the mapping tables' own kinds into the ones Matches understands. Kind::Colour is not
// among the results, so a field taken from a mapping table is never checked as a colour; only a
// row written out by hand can ask for that.
Kind KindOf(FieldKind aKind) {
    switch (aKind) {
        case FieldKind::Bool: return Kind::Bool;
        case FieldKind::String: return Kind::String;
        case FieldKind::Int: return Kind::Int;
        case FieldKind::Float: return Kind::Float;
        case FieldKind::StringList: return Kind::StringList;
        case FieldKind::Vector3: return Kind::Vector3;
        case FieldKind::Vector2: return Kind::Vector2;
        case FieldKind::Enum: return Kind::Enum;
    }
    // Reached only by a value outside the listed enumerators. A new FieldKind needs its own case
    // above, or its fields would be checked as plain strings.
    return Kind::String;
}

// The fields of record types that have landed, from their own mapping tables (several types when
// one dictionary fills them all); their required fields join aRequired.
template <class... R>
RecordType FromRecords(std::string_view aSet, std::vector<std::string_view> aRequired,
                       std::vector<std::string_view> aForbidden = {}) {
    // Starts from the caller's required keys, to which the loop below adds those the mapping
    // tables mark as required. The forbidden keys come from the caller alone.
    RecordType type{aSet, {}, std::move(aRequired), std::move(aForbidden)};
    // Runs once for each record class, in the order of the template arguments, so for "Cameras"
    // the fields of CameraData come before those of CameraSettingsFollow. If two classes declared
    // the same name, both entries would be kept and CheckRecord would use the first.
    auto add = [&type](const auto& aTable) {
        for (const auto& field : aTable.Fields()) {
            Field entry{field.name, KindOf(field.kind)};
            // Stores views of the mapping table's strings rather than copies, so those strings
            // must live as long as the returned type.
            for (const std::string& name : field.enumerators) entry.enumerators.push_back(name);
            type.fields.push_back(std::move(entry));
            // A key may be named both by the caller and by the mapping table. Adding it only once
            // keeps CheckRecord from reporting the same missing key twice.
            if (field.required &&
                std::find(type.required.begin(), type.required.end(), field.name) == type.required.end())
                type.required.push_back(field.name);
        }
    };
    (add(R::Fields()), ...);
    return type;
}

// The shipped data names only enumerators in a field that the game reads as text.
RecordType WithEnum(RecordType aType, std::string_view aField, const std::vector<std::string_view>& aNames) {
    for (Field& field : aType.fields)
        if (field.name == aField) {
            field.kind = Kind::Enum;
            field.enumerators = aNames;
        }
    return aType;
}

// A row written out by hand gives the set name, the fields, the required keys and, if there are
// any, the forbidden keys. A field in neither key list, such as "currentSpeed" of "CarSettings",
// may be written or left out. A forbidden key must also stand among the fields, as "mass" does
// there, or CheckRecord would call it unknown instead of set by the game.
std::vector<RecordType> BuildTypes() {
    const std::vector<std::string_view> vehicleTypes = {"Unkown", "Helicopter", "Plane",
                                                        "Turret", "Tank",       "Car"};
    const std::vector<std::string_view> cameraStates = {"None", "Follow", "Mimic", "Free"};
    // The vector is local, but its views point to string literals, which last for the whole
    // program, so the copies kept in the returned types stay valid.
    const std::vector<std::string_view> rolloffModes = {"Linear", "Logarithmic"};
    return {
        // The character record's required keys are the record type's own; the game sets "AI" and
        // "playerDead", and "sourceAttackRadius" takes the configured attack radius.
        FromRecords<CharacterData>("Characters", {}, {"AI", "playerDead"}),
        FromRecords<CharacterEnemyData>("CharactersAIData", {}, {"sourceAttackRadius"}),
        // "Burst" and "BurstRof" have fallbacks; the rest are required (WeaponData::FromRecord).
        FromRecords<WeaponData>(
            "Weapons", {"Prefab", "Rof", "Projectile", "Amount", "Accuracy", "Recoil", "Shake", "Ammo",
                        "UnlimitedAmmo", "MuzzleFlash", "Shell", "Sound"}),
        // Record types the game has built: checked against their own field tables.
        // "type" is the record's key and "sourceRof" its "rof": the game's, never written.
        FromRecords<ExplosiveData>("Explosives", {}, {"type", "sourceRof"}),
        FromRecords<ProjectileData>("Projectiles", {"template", "speed", "damage", "strength", "lifetime"}),
        FromRecords<ExplosionData>("Explosions", {"template", "sound", "range", "shake"}),
        FromRecords<ImpactData>("Impacts", {"template", "sound"}),
        FromRecords<AreaDamageData>("AreaDamage", {"damage", "strength", "start", "end", "lifeTime"}),
        // The key of a destructible is the name it reports; a "type" key would replace it.
        FromRecords<DestructibleData>("Destructibles", {"health", "score", "impact", "explosion"},
                                      {"type", "destroyed", "reParent"}),
        {"Vehicles",
         {{"type", Kind::Enum, vehicleTypes},
          {"template", S},
          {"typeSetting", S},
          {"cameraSetting", S},
          {"score", I},
          {"health", F},
          {"destroyed", B},
          {"dynamic", B},
          {"mass", I},
          {"impact", S},
          {"explosion", S},
          {"lifeTime", F},
          {"damageEffect", B},
          {"spawners", L},
          {"pickUps", L}},
         {"type", "template", "typeSetting", "cameraSetting", "score", "health", "mass", "impact",
          "explosion"},
         {"destroyed", "damageEffect"}},
        {"CarSettings",
         {{"maxSpeed", F},
          {"maxSpeedInverse", F},
          {"accelerationGain", F},
          {"decelerationGain", F},
          {"turnGain", F},
          {"drag", F},
          {"angularDrag", F},
          {"grip", F},
          {"driftGrip", F},
          {"strength", F},
          {"damping", F},
          {"hoverOffset", F},
          {"mass", F},
          {"maxWheelTurn", F},
          {"currentSpeed", F},
          {"currentSpeedPerc", F},
          {"soundSet", S}},
         {"maxSpeed", "accelerationGain", "decelerationGain", "turnGain", "drag", "grip", "strength",
          "damping"},
         {"mass", "maxSpeedInverse"}},
        {"CarSoundSettings", {{"sound", S}}, {"sound"}},
        {"TankSettings",
         {{"idleToAimRange", F},
          {"aimSpeed", F},
          {"aimToFireAngle", F},
          {"rof", F},
          {"currentRof", F},
          {"projectile", S},
          {"muzzleFlash", S},
          {"sound", S},
          {"rof2", F},
          {"currentRof2", F},
          {"projectile2", S},
          {"muzzleFlashImage2", S},
          {"sound2", S}},
         {"idleToAimRange", "aimSpeed", "aimToFireAngle", "rof", "projectile", "muzzleFlash", "sound"}},
        {"HelicopterSettings",
         {{"baseHeight", F},
          {"rotorSpeed", F},
          {"idleToAimRange", F},
          {"aimSpeed", F},
          {"aimToFireAngle", F},
          {"rof", F},
          {"currentRof", F},
          {"rof2", F},
          {"currentRof2", F},
          {"projectile", S},
          {"muzzleFlash", S},
          {"sound", S},
          {"projectile2", S}},
         {"idleToAimRange", "aimSpeed", "aimToFireAngle", "rof", "projectile", "muzzleFlash"}},
        {"PlaneSettings",
         {{"baseHeight", F},
          {"liftOffTarget", V3},
          {"idleToAimRange", F},
          {"rof", F},
          {"currentRof", F},
          {"projectile", S},
          {"muzzleFlash", S},
          {"sound", S},
          {"projectile2", S},
          {"sound2", S},
          {"aimSpeed", F},
          {"aimToFireAngle", F},
          {"rof2", F},
          {"currentRof2", F},
          {"muzzleFlashImage2", S}},
         {"baseHeight", "idleToAimRange", "rof", "projectile", "muzzleFlash", "sound", "projectile2",
          "sound2"}},
        {"TurretSettings",
         {{"idleToAimRange", F},
          {"aimSpeed", F},
          {"aimToFireAngle", F},
          {"rof", F},
          {"currentRof", F},
          {"projectile", S},
          {"muzzleFlash", S},
          {"sound", S}},
         {"idleToAimRange", "aimSpeed", "aimToFireAngle", "rof", "projectile", "muzzleFlash", "sound"}},
        // One dictionary fills the camera's state and its follow settings. A set switch keeps the
        // state, shake and unscaled-time flags of the previous set, so every set names them.
        FromRecords<CameraData, CameraSettingsFollow>(
            "Cameras",
            {"state", "shake", "useUnscaledDeltaTime", "targetName", "lookAtOffset", "positionOffset", "fov",
             "mouseSettings"},
            {"id", "settings", "allowInput"}),
        FromRecords<CameraMouseSettings>("CameraMouseSettings",
                                         {"mouseLookX", "mouseLookY", "mouseLookYLimit", "mouseSensitivity"},
                                         {"invertMouse"}),
        // Spawner records name their kind and placement by enumerator.
        FromRecords<SpawnerData>("Spawners", {}, {"entry", "intervalTimer", "inRange"}),
        FromRecords<MissionData>("Missions",
                                 {"target", "targetAmount", "targetTime", "targetScore", "ambientStyle"},
                                 {"mission", "mainContentBuilt", "completed", "targetsLeft", "time",
                                  "totalTime", "score", "totalScore", "hiddenPackage"}),
        // The pop-up-only records have no template; every record gives value, sound and effect.
        FromRecords<PickUpData>("PickUps", {}),
        FromRecords<ShopItemData>("ShopItems", {}),
        FromRecords<MedalData>("Medals", {}),
        FromRecords<MapIconData>("MapIcons", {}),
        WithEnum(FromRecords<SoundSetData>("SoundSet", {}), "RolloffMode", rolloffModes),
        {"AmbientStyle",
         {{"ALC", C},
          {"SBT", S},
          {"SLC", C},
          {"SLI", F},
          {"HSS", F},
          {"FC", C},
          {"FSD", F},
          {"FED", F},
          {"FD", F}},
         {"ALC", "SBT", "SLC", "SLI", "HSS", "FC", "FSD", "FED", "FD"}},
    };
}

}  // namespace

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference and to the types in it. Building it on demand also avoids constructing it during
// this file's static initialisation, before other files' statics may be ready.
const std::vector<RecordType>& RecordTypes() {
    static const std::vector<RecordType> types = BuildTypes();
    return types;
}

// The wording completes "needs ..." in the messages of CheckRecord. The sizes and ranges named
// here repeat the limits coded in Matches, so the two must change together.
const char* KindName(Kind aKind) {
    switch (aKind) {
        case Kind::Bool: return "BOOL";
        case Kind::Int: return "INT";
        case Kind::Float: return "FLOAT";
        case Kind::String: return "STRING";
        case Kind::StringList: return "LIST of STRING";
        case Kind::Vector2: return "LIST of 2 FLOAT";
        case Kind::Vector3: return "LIST of 3 FLOAT";
        case Kind::Enum: return "STRING naming an enumerator";
        case Kind::Colour: return "LIST of 4 INT 0-255 or 4 FLOAT 0-1";
    }
    return "?";
}

// Collects every problem instead of stopping at the first. For a "CarSettings" record holding only
// an INT "maxSpeed", a "mass" and a "topSpeed", it returns ten: the wrong kind, the key set by the
// game, the unknown key, and seven of the eight required keys missing, since "maxSpeed" is
// present.
std::vector<std::string> CheckRecord(const RecordType& aType, const DataDictionary& aRecord) {
    std::vector<std::string> problems;
    // Each written key gives at most one problem, in the order the record yields its keys. The
    // unknown key is ruled out first because the later branches rely on a found field, and a
    // forbidden key is reported as such whatever its entry holds.
    for (const auto& [key, entry] : aRecord) {
        const auto field = std::find_if(aType.fields.begin(), aType.fields.end(),
                                        [&key](const Field& f) { return f.name == key; });
        if (field == aType.fields.end()) {
            problems.push_back(key + ": no such field");
        } else if (std::find(aType.forbidden.begin(), aType.forbidden.end(), key) != aType.forbidden.end()) {
            problems.push_back(key + ": set by the game, must not be written");
        } else if (!Matches(*field, entry)) {
            std::string has = EntryTypeName(entry.type());
            // For a wrong enumerator, the needed and the given type are both STRING, so the text
            // itself is added to show what is wrong.
            if (entry.type() == EntryType::STRING) has += " " + entry.s();
            problems.push_back(key + ": needs " + KindName(field->kind) + ", has " + has);
        }
    }
    // Only presence counts here; a key with the wrong kind of entry was already reported above and
    // is not called missing as well. An empty "CarSoundSettings" record gives one problem, for
    // "sound".
    for (std::string_view required : aType.required) {
        if (!aRecord.Contains(required)) problems.push_back(std::string(required) + ": missing");
    }
    return problems;
}

}  // namespace content
