#pragma once
// The records of a character: its own record (the shared data's "Characters" set, keyed by the
// character type), the enemy AI record ("CharactersAIData") and the hero's vehicle-entry state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordFields.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class CharacterData {
public:
    bool AI = false;              // set by enemy and boss set-up
    std::string AIData = "None";  // key of a "CharactersAIData" record
    bool playerDead = false;      // the character has died
    std::string templateName;     // key "template"
    std::string weapon;           // the hero: a weapon kind; enemies: a "Weapons" record
    std::string explosive;
    std::string power;
    float health = 100.0f;
    float maxHealth = 220.0f;
    float healthAsPercentage = 1.0f;
    float bulletTimeAsPercentage = 1.0f;  // the hero's bullet-time reserve, 0..1
    bool godMode = false;
    bool autoAim = false;
    float speed = 13.0f;
    float jumpHeight = 10.0f;
    std::int32_t score = 0;
    std::vector<std::string> spawners;
    std::vector<std::string> pickUps;

    static const RecordFields<CharacterData>& Fields();
    // The record aType of "Characters"; a missing record or a value of the wrong kind is a
    // DataError naming the document, the record and the field.
    static CharacterData FromRecord(std::string_view aType);
};

class CharacterEnemyData {
public:
    float homeRadius = 50.0f;    // the hero this close wakes the enemy
    float attackRadius = 10.0f;  // the hero this close (on the ground plane) is fired at
    float sourceAttackRadius = 10.0f;

    static const RecordFields<CharacterEnemyData>& Fields();
    // The record aKey of "CharactersAIData"; sourceAttackRadius takes the configured attackRadius.
    static CharacterEnemyData FromRecord(std::string_view aKey);
};

class CharacterVehicleData {
public:
    bool isInVehicle = false;
    bool canEnterVehicle = false;
    float canEnterRange = 2.5f;  // along the probe ray
    platform::Ref<platform::SceneObject> vehicle;
    std::string name;                                   // the vehicle's object name without its "_Prefab"
    std::string type;                                   // the vehicle component's class name
    std::uint32_t layerMask = (1u << 14) | (1u << 15);  // Destructibles and Vehicles
};
