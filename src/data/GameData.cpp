/*
 * Moves game progress between static fields and the globals dictionary, driven by one table that
 * pairs each key with the address of its field. Both copy directions walk that table, so a field
 * missing from it is neither loaded nor written back, and a key listed in it must exist in the
 * globals.
 */
#include "data/GameData.h"

#include "data/Data.h"
#include "platform/core/Layers.h"

const std::vector<GlobalSetting>& GameData::Settings() {
    static const std::vector<GlobalSetting> settings = {
        {"Cash", &cash},
        {"InvertMouse", &invertMouse},
        {"MouseSensitivity", &mouseSensitivity},
        {"Mission", &mission},
        {"MissionProgress", &missionProgress},
        {"MissionEnds", &missionEnds},
        {"UnlockedMissions", &unlockedMissions},
        {"LoopMissionsAt", &loopMissionsAt},
        {"SkipMissionSelect", &skipMissionSelect},
        {"BoughtShopItems", &boughtShopItems},
        {"GodMode", &godMode},
        {"CheatText", &cheatText},
        {"Highscore", &highscore},
        {"BuildAI", &buildAI},
        {"AIController", &AIController},
        {"CreateDestructibles", &createDestructibles},
        {"CreateVehicles", &createVehicles},
        {"SkipGetReady", &skipGetReady},
    };
    return settings;
}

void GameData::Init() {
    // This shares the dictionary Data holds at this moment; the copy functions below ask Data for
    // it afresh on each run.
    Globals = Data::Globals;
    defaultLayer = platform::NameToLayer("Default");
    interfaceLayer = platform::NameToLayer("Interface");
    skyboxLayer = platform::NameToLayer("Skybox");
    playerLayer = platform::NameToLayer("Player");
    destructiblesLayer = platform::NameToLayer("Destructibles");
}

void GameData::CopyFromGlobalsToGameData() {
    // A missing key or wrong kind throws midway, leaving the rows before it already copied.
    for (const GlobalSetting& setting : Settings()) setting.CopyOut(Data::GetGlobals());
}

void GameData::CopyFromGameDataToGlobals() {
    for (const GlobalSetting& setting : Settings()) setting.CopyIn(Data::GetGlobals());
}
