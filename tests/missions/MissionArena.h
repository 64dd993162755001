/*
 * Fixture code that the mission tests run on. Its set-up opens the store, gathers the data records
 * into one shared dictionary, builds an inactive level and subscribes to the mission events. A
 * test then sets up and starts a mission through MissionManager, steps the world with Seconds, and
 * reads the outcome from the recorded events, the living characters and the medal counters. Those
 * managers hold static state, so the tear-down has to take back what the set-up registered.
 */
#pragma once
// A mission in the character arena: the test's own missions and spawners over the arena's
// characters, a level with a "Mission" holder and two mission areas (the hero's spawn point, the
// "Units" and "Misc" children and a spawner in each), the analytics objects, the medals manager,
// the globals and an in-memory save, with the game's own hero and enemy soldiers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterArena.h"
#include "characters/CharacterManager.h"
#include "characters/Enemy.h"
#include "characters/Tolvek.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "missions/MissionKinds.h"
#include "missions/MissionManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/KeyValueStore.h"
#include "services/AnalyticsTracker.h"
#include "support/GameDataFixture.h"

namespace test {

// Mission3 has neither #targetTime nor #targetScore, so it shows what a record gets by default.
// The pick-up values double as the kill streak awards: a triple kill adds 300 to the mission's
// score.
inline const char* kMissionSharedText = R"(Missions_Begin
Mission1 [#target:Enemy, #targetAmount:3, #targetTime:60000, #targetScore:500, #spawnLocation:Arena, #rewards:[Medal, Cash]]
Mission2 [#target:EnemySuit, #targetAmount:2, #targetTime:45000, #targetScore:300]
Mission3 [#target:Tank, #targetAmount:1]
Missions_End
PickUps_Begin
HealthSmall [#template:PickUpHealthSmall, #value:0, #lifeTime:45.0, #sound:None, #effect:None]
Score [#value:0, #sound:None, #effect:None]
OneKill [#value:50, #sound:None, #effect:None]
TripleKill [#value:300, #sound:None, #effect:None]
MultiKill [#value:500, #sound:None, #effect:None]
UltraKill [#value:1000, #sound:None, #effect:None]
PickUps_End
Spawners_Begin
ArenaSquad [#type:Enemy, #subType:EnemySuit, #interval:1.0, #amount:3, #unlimitedAmount:false, #range:40.0, #minMaxOffset:[1.0, 3.0], #rotation:Offset]
Crowd [#type:Enemy, #subType:EnemySuit, #interval:0.5, #amount:1, #unlimitedAmount:true, #range:40.0, #minMaxOffset:[0.0, 0.0], #rotation:None]
Nobody [#type:Enemy, #subType:EnemySuit, #interval:0.5, #amount:0, #range:40.0, #minMaxOffset:[0.0, 0.0], #rotation:None]
Squad [#type:Enemy, #subType:EnemySoldier, #interval:2.0, #amount:5, #range:60.0, #minMaxOffset:[1.0, 3.0], #rotation:InverseOffset]
Line [#type:Enemy, #subType:EnemySuit, #interval:1.0, #amount:1, #range:60.0, #minMaxOffset:[4.0, 2.9], #rotation:SpawnerObject]
BigBoss [#type:Enemy, #subType:EnemySuit, #interval:0.5, #amount:1, #range:1000.0, #minMaxOffset:[0.0, 0.0], #rotation:SpawnerObject]
Medkits [#type:PickUp, #subType:HealthSmall, #interval:1.0, #amount:2, #range:60.0, #minMaxOffset:[0.0, 0.0], #rotation:None]
Convoy [#type:Vehicle, #subType:Tank, #interval:1.0, #amount:1, #range:60.0, #minMaxOffset:[0.0, 0.0], #rotation:SpawnerObject]
Spawners_End
)";

// Kills a hero or an enemy soldier the way a weak shot does.
inline void KillCharacter(Character* aCharacter) {
    const ProjectileData shot;
    const HitData hit;
    // Each Kill is reached through its concrete class. A null pointer, or a character that is
    // neither kind, fails both casts and is left alone.
    if (auto* enemy = dynamic_cast<Enemy*>(aCharacter)) enemy->Kill(shot, hit);
    else if (auto* hero = dynamic_cast<Tolvek*>(aCharacter)) hero->Kill(shot, hit);
}

class MissionArena : public CharacterArena {
protected:
    // Not owned. BuildLevel points it at a new object, so a pointer kept from an earlier level is
    // stale.
    platform::SceneObject* holder = nullptr;
    platform::SceneObject* spawn = nullptr;
    // One name is added per event, so the size tells a repeated completion from a single one.
    std::vector<std::string> completed;
    std::vector<std::string> failed;
    unsigned completedListener = 0;
    unsigned failedListener = 0;

    void SetUp() override {
        platform::KeyValueStore::OpenInMemory();
        CharacterArena::SetUp();
        // The dictionary in use before Initialize is put back after it, so the two loads below add
        // to the arena's own records instead of to whatever Initialize leaves there.
        std::shared_ptr<DataDictionary> shared = Data::Shared;
        Data::Initialize(kGlobalsText, "");
        Data::Shared = shared;
        TextLoader::LoadText(kSharedText, *Data::Shared);  // the medals
        TextLoader::LoadText(kMissionSharedText, *Data::Shared);
        // Shares the globals' dictionary, so it must follow Initialize; Counter reads the medals
        // from here.
        GameData::medalProgression = Data::Globals->At("MedalProgression").dShared();
        Scripts::medalsManager = std::make_shared<MedalsManager>();
        RegisterMissionKinds();
        BuildLevel();
        completedListener =
            MissionManager::onMissionCompleted.AddListener([this](const MissionData& aMission) {
                completed.push_back("Mission" + std::to_string(aMission.mission));
            });
        failedListener = MissionManager::onMissionFailed.AddListener([this](const MissionData& aMission) {
            failed.push_back("Mission" + std::to_string(aMission.mission));
        });
    }

    // The listeners capture this fixture and must go before it does. The store was opened first
    // and closes last, so the arena still has it while tearing down.
    void TearDown() override {
        MissionManager::onMissionCompleted.RemoveListener(completedListener);
        MissionManager::onMissionFailed.RemoveListener(failedListener);
        CharacterArena::TearDown();
        platform::KeyValueStore::Close();
    }

    // Two mission areas, both switched off as the level ships them.
    void BuildLevel() {
        holder = &platform::SceneObject::Create("Mission");
        for (int number : {1, 2}) {
            auto& area = platform::SceneObject::Create("Mission" + std::to_string(number));
            area.SetParent(holder, false);
            // The x coordinate tells the areas apart: mission 1's hero stands at x 1, mission 2's
            // at x 2.
            auto& heroSpawn = platform::SceneObject::Create("TolvekSpawn", {number * 1.0f, 0.1f, -6.0f});
            heroSpawn.SetParent(&area, true);
            for (const char* child : {"Units", "Misc"})
                platform::SceneObject::Create(child).SetParent(&area, false);
            auto& squad = platform::SceneObject::Create("ArenaSquad", {0.0f, 0.1f, 8.0f});
            squad.AddComponent<Spawner>().spawner = "ArenaSquad";
            squad.SetParent(&area, true);
            // Set-up is expected to switch on the chosen area and leave the other off.
            area.SetActive(false);
        }
        // A completed level is reported on the first object, a failed one on the second.
        for (const char* name : {"Analytics", "AnalyticsFailedLevel"})
            platform::SceneObject::Create(name).AddComponent<AnalyticsTracker>();
    }

    // The living heroes or enemies.
    std::vector<Character*> People(bool anEnemies) {
        std::vector<Character*> found;
        for (Character* character : CharacterManager::Characters())
            if (character->isAI() == anEnemies && !character->isDead()) found.push_back(character);
        return found;
    }
    // Null before a set-up and after the hero's death. If two set-ups left two heroes, this is the
    // first in the manager's list.
    Character* Hero() {
        const auto heroes = People(false);
        return heroes.empty() ? nullptr : heroes.front();
    }
    // Adding a half rounds to the nearest frame; plain truncation would lose a frame whenever the
    // quotient lands just under a whole number.
    void Seconds(float aSeconds) { Step(static_cast<int>(aSeconds / kFrame + 0.5f)); }
    static std::int32_t Counter(int aMedal) {
        return GameData::medalProgression->At("Medal" + std::to_string(aMedal)).i();
    }
};

}  // namespace test
