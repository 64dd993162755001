#pragma once
// The people of the level: creates characters by type from the shared data's "Characters" set,
// parents them under the holder "Characters", refuses new ones once the holder is full, finds the
// enemy the hero's auto-aim turns to, switches the enemies' input, and tells whoever listens when
// a character appears or dies (the map draws icons, missions count kills and fail on the hero's
// death, spawners and pick-ups follow a kill: all of them sit above the characters).
#include <string>
#include <string_view>
#include <vector>

#include "game/SpawnData.h"
#include "game/TargetData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class Character;

class CharacterManager {
public:
    CharacterManager() = delete;

    enum class CONTROLLER { User = 0, AI = 1 };
    enum class Kind { None, Hero, Enemy, Boss };

    // A kill as the listeners see it.
    struct CharacterKilled {
        std::string type;  // the character type ("EnemySoldier", "Tolvek")
        int score = 0;     // the record's score
        platform::Vector3 position;
        std::vector<std::string> spawners;  // spawner names to open at the place of death
        std::vector<std::string> pickUps;   // pick-up names to drop there
        bool hero = false;                  // the hero died: the mission fails
        platform::Ref<platform::SceneObject> body;
    };

    static inline int maximumAllowedCharacters = 250;
    static inline platform::Ref<platform::SceneObject> characterHolder;

    // Published by every kind's Kill, after the character has been taken apart.
    static inline platform::Event<const CharacterKilled&> onCharacterKilled;
    // Published when an enemy or a boss has been created (its object and type): the map's icon.
    static inline platform::Event<platform::SceneObject&, std::string_view> onCharacterAdded;

    // Finds or makes the holder "Characters"; at most 21 characters from now on.
    static void Initialize();
    // Forgets the holder and the listeners' events are left alone; the limit goes back to 250.
    static void Reset();

    static Kind KindOf(std::string_view aType);
    // Creates a character at a marker object's placement (the hero's spawn point).
    static void AddCharacter(std::string_view aType, CONTROLLER aController,
                             platform::SceneObject& aSpawnObject);
    // Creates a character; false when it was refused (the holder is full, enemies are switched
    // off, its kind cannot be made yet, its template or record is missing), true otherwise (also
    // for a type of no kind, which creates nothing).
    static bool AddCharacter(std::string_view aType, CONTROLLER aController, const SpawnData& aSpawnData);
    // The nearest live enemy soldier within aMaxSqrMagnitude units (the argument acts as a
    // distance) of anObject, at most aMaxAngle degrees off its forward and 0 to 2 units below it;
    // ties go to the later one. nullptr when there is none.
    static Character* AutoAimEnemy(const platform::SceneObject& anObject, float aMaxSqrMagnitude,
                                   float aMaxAngle);
    // AllowInput on every enemy soldier (not the bosses).
    static void AllowInputEnemies(bool aState);
    // The player target as anAsker sees it: the hero on foot, or the vehicle he drives.
    static TargetData GetTargetData(const platform::SceneObject& anAsker);
    // The live characters on the holder's active children, in hierarchy order.
    static std::vector<Character*> Characters();
};
