#pragma once
// Keeps the spawners of the level, switches them with mission input, makes the spawners a
// destroyed thing leaves behind, and places what spawners produce.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterBossInput.h"
#include "game/SpawnData.h"
#include "missions/SpawnerData.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class Spawner;

class SpawnerManager {
public:
    SpawnerManager() = delete;

    using TYPES = SpawnerData::TYPES;
    using ROTATION = SpawnerData::ROTATION;

    static inline int spawnerCounter = 0;
    static inline std::vector<platform::Ref<platform::SceneObject>> spawners;
    static inline platform::Ref<platform::SceneObject> spawnerHolder;

    // Forgets spawners that are gone, counts the rest, finds or makes the holder "Spawners", and
    // switches every spawner off.
    static void Initialize();
    // A level spawner that has read its record joins the list, switched as the others are.
    static void Register(Spawner& aSpawner);
    static void Unregister(const platform::SceneObject& aSpawnerObject);

    // One run-time spawner of record aType at aPosition, switched on. "None" makes nothing; a name
    // without a record is logged and makes nothing.
    static std::optional<SpawnerData> AddSpawner(std::string_view aType, platform::Vector3 aPosition);
    // The spawners a destroyed thing leaves behind: one chosen at random when the list holds
    // "Random" (which is taken out of the list), otherwise one per name.
    static void AddSpawners(platform::Vector3 aPosition, std::vector<std::string>& aSpawners);
    // Takes "Random" out of aSpawners and picks one of the rest; empty when none is left.
    static std::string GetRandomSpawnerFromList(std::vector<std::string>& aSpawners);
    static std::string GetRandomSpawner();
    // The score of one unit the spawner produces (its character's or vehicle's record; 0 for a
    // pick-up or a record that cannot be read).
    static int GetScore(const SpawnerData& aSpawnerData);

    // Produces one thing at the spawner; false when it was refused (tried again later).
    static bool Spawn(platform::SceneObject& aSpawnObject, const SpawnerData& aSpawnerData);
    static platform::Vector3 GetOffset(platform::Vector2 aMinMaxOffset);
    static platform::Vector3 GetPosition(const platform::SceneObject& aSpawnObject,
                                         platform::Vector3 anOffset, const SpawnerData& aSpawnerData);
    // A point where a character can stand: aPoint itself unless it lies inside a building (the
    // city's lots fill mission blocks, and a body placed in a wall falls through the floor), else
    // the nearest open point round it, searched in rings of 3 m up to 45 m.
    static platform::Vector3 OpenGround(platform::Vector3 aPoint);
    static platform::Quaternion GetRotation(ROTATION aRotation, const platform::SceneObject& aSpawnObject,
                                            platform::Vector3 anOffsetPosition);
    // The placement of a level object as it stands, carried by aParent.
    static SpawnData GetExistingSpawnData(platform::SceneObject& aParent,
                                          const platform::SceneObject& anObject);

    static void SetSpawnersActive(bool aBool);
    // A boss's say over the spawners under one of its markers or stages: held (switched off, and
    // left alone by SetSpawnersActive), enabled, or released (active, with a range of 1000).
    static void SwitchMarkerSpawners(platform::SceneObject& aMarker,
                                     CharacterBossInput::SpawnerSwitch aSwitch);
    // Removes every spawner on or under aCarrier; with aState the units they had not produced yet
    // are reported as destroyed (a troop carrier blown up with its crew).
    static void DestroySpawners(platform::SceneObject* aCarrier, bool aState = false);
    // Forgets the list (the spawner objects stay in the scene, switched off).
    static void Reset();
    static void Destroy();

private:
    static inline bool pSpawnersActive = false;
};
