/*
 * Steers a boss along numbered markers, stage by stage, as a state machine. InitializeSpecific
 * finds the stage groups and CollectMarkers lists the current one's markers, whose names carry
 * both their place in the path and what to do there. Each frame Think checks the health against
 * the stage's threshold, runs one step of the current state and, when that state is finished, lets
 * ChooseNextMarker pick the next one through SetState. The results are flags and axes such as
 * primaryFire, jump and verAxis, which Boss::Update and Character::FixedUpdate read. The path and
 * its timers live in the CharacterBossData shared with the boss, which must exist before this
 * starts.
 */
#include "characters/CharacterBossInput.h"

#include <charconv>
#include <cmath>
#include <string>

#include "characters/Boss.h"
#include "characters/CharacterManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

using platform::Log;
using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr std::string_view kDummy = "Dummy";
constexpr std::string_view kThreshold = "StageSwitchHealth";
// Marker numbers beyond this are not read as numbers (a level has a handful per stage).
constexpr std::size_t kMaxDigits = 6;

// Distance on the ground plane with height left out: (0, 0, 0) to (3, 9, 4) is 5.
float Leveled(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z}); }

// Where the digits after the first "Dummy" that has any start, and how many there are.
bool FindMarkerDigits(std::string_view aName, std::size_t& aStart, std::size_t& aCount) {
    // A "Dummy" without digits is passed over: in "DummyDummy2Wait" the first is followed by a
    // letter, so the second one supplies the 2.
    for (std::size_t at = aName.find(kDummy); at != std::string_view::npos; at = aName.find(kDummy, at + 1)) {
        const std::size_t start = at + kDummy.size();
        std::size_t end = start;
        while (end < aName.size() && aName[end] >= '0' && aName[end] <= '9') ++end;
        if (end > start) {
            aStart = start;
            aCount = end - start;
            return true;
        }
    }
    return false;
}

// Stages count from 0 in the code and from 1 in the level: in mission 2, stage 0 is
// "BossMission2/BossDummies/Stage1".
std::string StageName(int aStage) {
    return "BossMission" + std::to_string(GameData::mission) + "/BossDummies/Stage" +
           std::to_string(aStage + 1);
}

}  // namespace

// "Dummy12Attack" gives 12. Markers are numbered from 1, so 0 can stand for a name with no number
// or with more than six digits.
int CharacterBossInput::MarkerNumber(std::string_view aName) {
    std::size_t start = 0;
    std::size_t count = 0;
    if (!FindMarkerDigits(aName, start, count) || count > kMaxDigits) return 0;
    int number = 0;
    // At most 999999 arrives here, so the conversion cannot overflow.
    std::from_chars(aName.data() + start, aName.data() + start + count, number);
    return number;
}

// The behaviour is what follows the digits: "Dummy3Wait" gives "Wait". Text that merely contains
// "Attack" is cut to that word, so "Dummy3Attack2" attacks as well, while "Dummy3Wait2" gives
// "Wait2", which ChooseNextMarker does not know.
std::string CharacterBossInput::MarkerBehaviour(std::string_view aName) {
    std::size_t start = 0;
    std::size_t count = 0;
    if (!FindMarkerDigits(aName, start, count)) return {};
    const std::string_view behaviour = aName.substr(start + count);
    if (behaviour.find("Attack") != std::string_view::npos) return "Attack";
    return std::string(behaviour);
}

// The number must fill the rest of the name: "StageSwitchHealth50" gives 50,
// "StageSwitchHealth50%" fails. On failure aThreshold keeps its value.
bool CharacterBossInput::ParseThreshold(std::string_view aName, float& aThreshold) {
    const std::size_t at = aName.find(kThreshold);
    if (at == std::string_view::npos) return false;
    const std::string_view text = aName.substr(at + kThreshold.size());
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads words such as "inf" and "nan", which would make the health comparison
    // meaningless, hence the finite test.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    aThreshold = value;
    return true;
}

void CharacterBossInput::InitializeSpecific() {
    Boss* self = GetComponent<Boss>();
    if (self == nullptr) return;
    boss = *self;
    bossData = self->bossData;
    // Without run state Think returns at once, so the controller simply stays idle.
    if (!bossData) return;
    characterMotor = self->motor;
    targetData = CharacterManager::GetTargetData(sceneObject());
    targetInSight = true;

    CharacterBossData& data = *bossData;
    data.stageList.clear();
    // Stage groups are numbered from 1 without gaps; the first missing one ends the list.
    for (int k = 0; k < 100; ++k) {
        SceneObject* stage = SceneObject::Find(StageName(k));
        if (stage == nullptr) break;
        data.stageList.emplace_back(*stage);
        // The waves under the markers wait until the boss calls them.
        onMarkerSpawners.Invoke(*stage, SpawnerSwitch::Hold);
    }
    data.amountOfStages = static_cast<int>(data.stageList.size());
    if (data.amountOfStages == 0)
        Log::Error("[CharacterBossInput] " + self->type + " finds no " + StageName(0) +
                   " in the level: it stays where it is.");
    // Comes after the stage list is filled, because it looks the current stage up there.
    CollectMarkers();
}

// Rebuilds the path for currentStage; called at the start and at each stage switch. A stage index
// out of range or a stage object that has gone yields an empty path.
void CharacterBossInput::CollectMarkers() {
    if (!bossData) return;
    CharacterBossData& data = *bossData;
    data.dummyList.clear();
    // Zero is the fallback: health only reaches it at death, so a stage without a usable threshold
    // never ends early.
    data.switchStageHealth = 0.0f;
    SceneObject* stage = data.currentStage >= 0 && data.currentStage < static_cast<int>(data.stageList.size())
                             ? data.stageList[static_cast<std::size_t>(data.currentStage)].Get()
                             : nullptr;
    if (stage != nullptr) {
        bool threshold = false;
        int next = 1;
        for (SceneObject* child : stage->Subtree()) {
            if (child == stage) continue;
            const std::string& name = child->name();
            if (name.find(kThreshold) != std::string::npos) {
                // Only the first threshold marker counts, even if it cannot be read.
                if (threshold) continue;
                threshold = true;
                if (!ParseThreshold(name, data.switchStageHealth)) {
                    data.switchStageHealth = 0.0f;
                    Log::Error("[CharacterBossInput] \"" + name + "\" under " + StageName(data.currentStage) +
                               " holds no health percentage: the stage ends only with the boss's death.");
                }
                continue;
            }
            // Takes a marker only when its number is the next one due, so tree order matters:
            // Dummy1, Dummy3, Dummy2 yields Dummy1 and Dummy2, because 3 came too soon. A repeated
            // number is skipped too.
            if (MarkerNumber(name) == next) {
                data.dummyList.emplace_back(*child);
                ++next;
            }
        }
        if (!threshold)
            Log::Warning("[CharacterBossInput] " + StageName(data.currentStage) +
                         " has no StageSwitchHealth marker: the stage ends only with the boss's death.");
    }
    data.amountOfDummys = static_cast<int>(data.dummyList.size()) + 1;
    // With no stages at all InitializeSpecific has already logged the error, so this one stays
    // quiet.
    if (data.dummyList.empty() && !data.stageList.empty())
        Log::Error("[CharacterBossInput] " + StageName(data.currentStage) +
                   " holds no Dummy1 marker: the boss stays where it is.");
    // Set here so that ChooseNextMarker does not repeat the error every frame.
    pToldNoMarkers = data.dummyList.empty();
}

Vector3 CharacterBossInput::GetBulletDirection(Vector3 aPosition) {
    if (!targetData.target) return transform().forward();
    // Aims one unit above the target's position: from (0, 1, 0) at a target at (0, 0, 10) the
    // direction is (0, 0, 1).
    return (targetData.position + Vector3{0.0f, 1.0f, 0.0f} - aPosition).Normalized();
}

void CharacterBossInput::Update() {
    if (Data::pause) return;
    Think(platform::Time::deltaTime());
}

float CharacterBossInput::HealthPercentage() const {
    const Boss* self = boss.Get();
    // Full health is the answer when there is nothing to divide by, so missing data does not look
    // like a beaten stage.
    if (self == nullptr || self->characterData.maxHealth <= 0.0f) return 100.0f;
    return self->characterData.health / self->characterData.maxHealth * 100.0f;
}

// One step of the machine. The state runs first and a new one is chosen at most once, at the end,
// so a chosen state does its first work in the next call.
void CharacterBossInput::Think(float aDeltaTime) {
    if (Data::pause || !bossData || !bossData->active) return;
    Boss* self = boss.Get();
    if (self == nullptr || self->isDead()) return;
    CharacterBossData& data = *bossData;
    targetData = CharacterManager::GetTargetData(sceneObject());
    deltaTime = aDeltaTime;

    const float p = HealthPercentage();
    // Tested before the states, so it interrupts whatever is going on: 90 of 200 health is 45
    // percent, and with a threshold of 50 the switch below runs in this same step. The timers are
    // reset so that the next attack or taunt lasts its full time.
    if (p <= data.switchStageHealth) {
        data.tauntTimer = 0.0f;
        primaryFire = false;
        data.attackTimer = 0.0f;
        state = States::STAGESWITCH;
    }

    bool choose = false;
    switch (state) {
        case States::IDLE: choose = true; break;
        case States::MOVE: {
            SceneObject* marker = data.targetDummy.Get();
            if (marker == nullptr) {
                choose = true;
                break;
            }
            // Looked up again every step, so the boss follows a marker or ground that moves.
            data.targetPosition = GroundBelow(*marker);
            const float distance = Leveled(transform().position(), data.targetPosition);
            if (distance <= 0.5f) {
                use = dive = primaryFire = false;
                horAxis = verAxis = 0.0f;
                // Move and Jump are complete on arrival, so the path advances here. For the other
                // behaviours currentDummy stays, and ChooseNextMarker starts them at this same
                // marker.
                const std::string behaviour = MarkerBehaviour(marker->name());
                if (behaviour == "Move") {
                    AdvanceMarker();
                } else if (behaviour == "Jump") {
                    AdvanceMarker();
                    // Set after the flags were cleared, so the leap begins on the way to the next
                    // marker.
                    jump = true;
                }
                choose = true;
            } else {
                FacePosition(data.targetPosition);
                verAxis = distance > (jump ? 0.01f : 0.5f) ? 1.0f : 0.0f;
                JumpLogic();
            }
            break;
        }
        case States::ATTACK:
            if (targetData.target) FacePosition(targetData.position);
            data.attackTimer += deltaTime;
            if (data.attackTimer < kAttackSeconds) {
                // Boss::Update reads this flag to cast the aim ray and work the weapon; the
                // animator gets its own copy below.
                primaryFire = true;
                self->SetAnimatorFlag("Fire1", primaryFire);
            } else {
                primaryFire = false;
                self->SetAnimatorFlag("Fire1", false);
                data.attackTimer = 0.0f;
                AdvanceMarker();
                choose = true;
            }
            break;
        case States::SPAWNENEMIES:
            // Second half of the call for enemies: SetState sent Enable on entering, and Release
            // follows here one step later.
            if (SceneObject* marker = data.targetDummy.Get())
                onMarkerSpawners.Invoke(*marker, SpawnerSwitch::Release);
            AdvanceMarker();
            choose = true;
            break;
        case States::STAGESWITCH:
            // The index moves on only if the health has fallen far enough and a later stage
            // exists. A "StageSwitch" marker reached in better health just starts the same stage
            // again from its first marker.
            if (data.currentStage + 1 < data.amountOfStages && p <= data.switchStageHealth)
                ++data.currentStage;
            data.currentDummy = 0;
            CollectMarkers();
            choose = true;
            break;
        case States::TAUNT: {
            platform::AudioSource* sound = data.tauntSound.Get();
            if (sound != nullptr && sound->clip) {
                // Heard once, then three seconds of quiet, again while the taunt lasts.
                const auto length = static_cast<float>(sound->clip->length());
                // With a clip of 2 seconds, the sound is stopped once the timer passes 2 and
                // played again once it passes 5.
                data.tauntSoundTimer += deltaTime;
                if (data.tauntSoundTimer > length) sound->Stop();
                if (data.tauntSoundTimer > length + 3.0f) {
                    data.tauntSoundTimer = 0.0f;
                    sound->Play();
                }
            }
            data.tauntTimer += deltaTime;
            if (data.tauntTimer > kTauntSeconds) {
                data.tauntTimer = 0.0f;
                StopTaunt();
                AdvanceMarker();
                choose = true;
            }
            break;
        }
        case States::WAIT:
            if (targetData.target) FacePosition(targetData.position);
            // The wait has no time limit; it ends when the target comes into view.
            if (LineOfSight()) {
                AdvanceMarker();
                choose = true;
            }
            break;
        case States::DODGE: break;
    }
    if (choose) ChooseNextMarker();
}

// Decides what the marker at currentDummy asks for: walk there if it is far, otherwise start its
// behaviour. It uses bossData unchecked, so call it only when that is set, as Think does.
void CharacterBossInput::ChooseNextMarker() {
    CharacterBossData& data = *bossData;
    if (data.dummyList.empty()) {
        if (!pToldNoMarkers)
            Log::Error("[CharacterBossInput] " + StageName(data.currentStage) +
                       " holds no Dummy1 marker: the boss stays where it is.");
        pToldNoMarkers = true;
        state = States::IDLE;
        return;
    }
    // With three markers the valid places are 0 to 2; a currentDummy of 3 starts over at 0.
    if (data.currentDummy < 0 || data.currentDummy >= static_cast<int>(data.dummyList.size())) {
        Log::Warning("[CharacterBossInput] The boss has passed the last marker of " +
                     StageName(data.currentStage) + ": its path starts again at Dummy1.");
        data.currentDummy = 0;
    }
    SceneObject* marker = data.dummyList[static_cast<std::size_t>(data.currentDummy)].Get();
    if (marker == nullptr) {
        // Taken out of the level: the path goes on with the next one.
        AdvanceMarker();
        // IDLE makes the next Think choose again. Trying one marker a step, rather than looping
        // here, keeps a list of vanished markers from holding up the frame.
        state = States::IDLE;
        return;
    }
    // Stored before SetState, which reads the marker for its spawners and the position for the
    // jump height.
    data.targetDummy = *marker;
    data.targetPosition = GroundBelow(*marker);
    // Unlike the arrival test in Think this distance includes height, so a marker 2 units straight
    // above still has to be walked to.
    if (Vector3::Distance(transform().position(), data.targetPosition) > 1.5f) {
        SetState("Move");
        return;
    }
    const std::string behaviour = MarkerBehaviour(marker->name());
    if (behaviour != "Move" && behaviour != "Jump" && behaviour != "Attack" && behaviour != "SpawnEnemies" &&
        behaviour != "Taunt" && behaviour != "Wait" && behaviour != "StageSwitch") {
        Log::Warning("[CharacterBossInput] \"" + marker->name() +
                     "\" names no behaviour: the boss walks on.");
        AdvanceMarker();
        state = States::IDLE;
        return;
    }
    SetState(behaviour);
}

// Does the work of entering a state, once: switching on spawners, starting the taunt sound or
// setting the jump height. Think does the repeated work.
void CharacterBossInput::SetState(std::string_view aName) {
    Log::Info("[BossAIInput] SetState: " + std::string(aName));
    previousState = state;
    CharacterBossData* data = bossData.get();
    if (aName == "Attack") {
        state = States::ATTACK;
    } else if (aName == "SpawnEnemies") {
        if (SceneObject* marker = data ? data->targetDummy.Get() : nullptr)
            onMarkerSpawners.Invoke(*marker, SpawnerSwitch::Enable);
        state = States::SPAWNENEMIES;
    } else if (aName == "Taunt") {
        if (platform::AudioSource* sound = data ? data->tauntSound.Get() : nullptr) sound->Play();
        state = States::TAUNT;
    } else if (aName == "Wait") {
        state = States::WAIT;
    } else if (aName == "Move") {
        state = States::MOVE;
        if (platform::CharacterMotor* walker = characterMotor.Get(); walker && data)
            walker->jumping.baseHeight = (data->targetPosition.y - transform().position().y) * 1.5f;
    } else if (aName == "StageSwitch") {
        state = States::STAGESWITCH;
    }
}

void CharacterBossInput::StopTaunt() {
    if (platform::AudioSource* sound = bossData ? bossData->tauntSound.Get() : nullptr) sound->Stop();
}

Vector3 CharacterBossInput::GroundBelow(SceneObject& aMarker) {
    const Vector3 at = aMarker.transform().position();
    platform::RaycastHit hit;
    // Starts one unit above the marker, so a marker lying on the floor or slightly sunk into it
    // still finds that floor.
    if (platform::Physics::Raycast(at + Vector3{0.0f, 1.0f, 0.0f}, -Vector3::Up(), hit, 100.0f, kGroundMask,
                                   &sceneObject()))
        return hit.point;
    // Said once a marker: the walk there asks every frame.
    if (pToldNoGround.Get() != &aMarker) {
        Log::Warning("[CharacterBossInput] No hit below " + aMarker.name() +
                     ": the boss walks to the marker itself.");
        pToldNoGround = aMarker;
    }
    return at;
}

// The first thing the ray meets must be the target or a part of it; a wall between them or more
// than 50 units of distance means no sight. The ray starts 1.7 above the boss and runs parallel to
// the line between the two positions.
bool CharacterBossInput::LineOfSight() const {
    const SceneObject* target = targetData.targetObject.Get();
    if (!targetData.target || target == nullptr) return false;
    const Vector3 at = transform().position();
    const Vector3 toward = targetData.position - at;
    // At the same spot there is no direction to cast along, and the target counts as seen.
    if (toward.SqrMagnitude() < 1e-8f) return true;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(at + Vector3{0.0f, 1.7f, 0.0f}, toward.Normalized(), hit, 50.0f,
                                    kSightMask, &sceneObject()))
        return false;
    return hit.sceneObject != nullptr &&
           (hit.sceneObject == target || hit.sceneObject->IsDescendantOf(*target));
}

void CharacterBossInput::FacePosition(Vector3 aPosition) {
    const Vector3 at = transform().position();
    // Takes the boss's own height, so it turns without leaning up or down.
    const Vector3 level{aPosition.x, at.y, aPosition.z};
    // Directly above or below there is no direction to face, so the present one is kept.
    if ((level - at).SqrMagnitude() < 1e-8f) return;
    transform().LookAt(level);
}

// Sets or clears the jump flag during a walk, testing in order: landing, an obstacle ahead,
// something overhead, then a higher target.
void CharacterBossInput::JumpLogic() {
    platform::CharacterMotor* walker = characterMotor.Get();
    if (walker == nullptr) return;
    const Vector3 at = transform().position();
    const Vector3 forward = transform().forward();
    // The ray starts 1 unit up and is 1.05 long, so ground up to 0.05 below the feet counts as
    // standing.
    walker->grounded = platform::Physics::Raycast(at + Vector3{0.0f, 1.0f, 0.0f}, -Vector3::Up(), 1.05f,
                                                  kGroundMask, &sceneObject());
    // A jump ends once the boss stands on ground at a speed below 10; returning here keeps a new
    // one from starting in the same step.
    if (walker->grounded && jump && walker->velocity.Magnitude() < 10.0f) {
        jump = false;
        return;
    }
    platform::RaycastHit hit;
    // Looks ahead at a height of 0.5, from 0.2 to 0.7 in front of the boss.
    if (platform::Physics::Raycast(at + Vector3{0.0f, 0.5f, 0.0f} + forward * 0.2f, forward, hit, 0.5f,
                                   kGroundMask, &sceneObject())) {
        ActOnObstacle(hit.sceneObject);
        return;
    }
    // Looks upward 0.7 ahead, from 0.5 to 2.0 above the feet, for things the level ray passes
    // beneath.
    if (platform::Physics::Raycast(at + forward * 0.7f + Vector3::Up() * 0.5f, transform().up(), hit, 1.5f,
                                   kGroundMask, &sceneObject())) {
        ActOnObstacle(hit.sceneObject);
        return;
    }
    // With a clear way only height decides: a target 1.2 above sets the flag, one 0.8 above clears
    // it.
    jump = bossData->targetPosition.y - at.y >= 1.0f;
}

void CharacterBossInput::ActOnObstacle(const SceneObject* anObstacle) {
    platform::CharacterMotor* walker = characterMotor.Get();
    jump = true;
    // A height above 1 is already enough, so it is kept rather than worked out anew on every step
    // near the obstacle.
    if (walker == nullptr || walker->jumping.baseHeight > 1.0f) return;
    walker->jumping.baseHeight = (bossData->targetPosition.y - transform().position().y) * 1.5f;
    if (walker->jumping.baseHeight > 1.0f) return;
    // Over the obstacle: its height and two more.
    const platform::Renderer* renderer =
        anObstacle ? anObstacle->GetComponent<platform::Renderer>() : nullptr;
    const float height = renderer ? renderer->bounds().size().y : 0.0f;
    // Reached when the climb alone is too small: on level ground a crate 1.2 high gives 3.2, and
    // an obstacle without a renderer gives 2.
    walker->jumping.baseHeight = height + 2.0f;
}
