#pragma once
// The controller of a boss: it walks a path of named markers the level places under
// "BossMission<n>/BossDummies/Stage<k>", one stage at a time, and does at each marker what its name
// says: "Dummy<i>Move", "Dummy<i>Jump", "Dummy<i>Attack" (any name with "Attack": five seconds of
// fire at the hero), "Dummy<i>SpawnEnemies" (the spawners under the marker wake), "Dummy<i>Taunt"
// (five seconds), "Dummy<i>Wait" (until it sees the hero) and "Dummy<i>StageSwitch". A stage's
// "StageSwitchHealth<percent>" marker ends the stage early once the boss's health falls to that
// percentage; the last stage's path starts again at its first marker. Nothing happens until the
// boss is active (its activation trigger) or while the game is paused.
//
// The spawners belong to the missions above: the controller names the markers whose spawners are
// held, enabled or released through onMarkerSpawners, and the running mission does the switching.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "characters/CharacterBossData.h"
#include "characters/CharacterInputController.h"
#include "game/TargetData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

class Boss;
namespace platform {
class CharacterMotor;
class SceneObject;
}  // namespace platform

class CharacterBossInput : public CharacterInputController {
public:
    enum class States {
        IDLE = 0,
        MOVE = 1,
        DODGE = 2,
        ATTACK = 3,
        SPAWNENEMIES = 4,
        STAGESWITCH = 5,
        TAUNT = 6,
        WAIT = 7
    };
    // What happens to the spawners under a marker or a stage: held (switched off until the boss
    // calls them), enabled (their components switched on), released (active, with a range of 1000).
    enum class SpawnerSwitch { Hold, Enable, Release };

    // Ground and obstacle probes: Default, Buildings, Destructibles.
    static constexpr std::uint32_t kGroundMask = (1u << 0) | (1u << 13) | (1u << 14);
    // The line of sight: Default, Tolvek, Buildings, Destructibles, Vehicles.
    static constexpr std::uint32_t kSightMask = (1u << 0) | (1u << 10) | (1u << 13) | (1u << 14) | (1u << 15);
    // The seconds an attack and a taunt last.
    static constexpr float kAttackSeconds = 5.0f;
    static constexpr float kTauntSeconds = 5.0f;

    static inline platform::Event<platform::SceneObject&, SpawnerSwitch> onMarkerSpawners;

    platform::Ref<Boss> boss;
    std::shared_ptr<CharacterBossData> bossData;
    TargetData targetData;
    platform::Ref<platform::CharacterMotor> characterMotor;
    States state = States::IDLE;
    States previousState = States::IDLE;
    float deltaTime = 0.0f;

    // Finds the boss, its stages (their spawners held) and the markers of the current stage.
    void InitializeSpecific() override;
    // Towards the hero's chest from aPosition; the boss's forward when there is no hero.
    platform::Vector3 GetBulletDirection(platform::Vector3 aPosition) override;
    // One step of the controller (the per-frame hook calls it with the frame time).
    void Think(float aDeltaTime);
    // Enters the state a marker behaviour names ("Move", "Attack", ...); other names change nothing.
    void SetState(std::string_view aName);

    // The markers of stage currentStage, in path order, and its threshold.
    void CollectMarkers();
    // The path number in a marker name ("Dummy10Attack" -> 10), or 0 when it names none.
    static int MarkerNumber(std::string_view aName);
    // What a marker does: the text after "Dummy<i>" ("Dummy10Attack" -> "Attack"); a name with
    // "Attack" in it is an attack. Empty when the name holds no marker number.
    static std::string MarkerBehaviour(std::string_view aName);
    // The threshold in a "StageSwitchHealth<percent>" name; false when it cannot be read.
    static bool ParseThreshold(std::string_view aName, float& aThreshold);

    // The ground below a marker (its own position when there is none, said once a marker).
    platform::Vector3 GroundBelow(platform::SceneObject& aMarker);
    bool LineOfSight() const;

private:
    void Update() override;
    void ChooseNextMarker();
    void AdvanceMarker() { ++bossData->currentDummy; }
    void FacePosition(platform::Vector3 aPosition);
    void JumpLogic();
    void ActOnObstacle(const platform::SceneObject* anObstacle);
    void StopTaunt();
    float HealthPercentage() const;

    bool pToldNoMarkers = false;
    platform::Ref<platform::SceneObject> pToldNoGround;
};
