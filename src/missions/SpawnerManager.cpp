/*
 * Keeps one list of references to spawner objects and turns a spawner's record into a placed enemy
 * or pick-up. Level spawners join the list through Register when they start; run-time ones are
 * made, switched on and listed by AddSpawner. When a spawner's timer runs out its Update calls
 * Spawn, whose result decides whether the amount goes down. List, holder, counter and switch are
 * static and outlive a single level, so Initialize or Reset has to bring them back to a known
 * state.
 */
#include "missions/SpawnerManager.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterData.h"
#include "characters/CharacterManager.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "economy/PickUpManager.h"
#include "missions/MissionManager.h"
#include "missions/Spawner.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

using platform::Log;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

namespace {

// Tries the remembered holder, then an object named "Spawners" in the scene, and makes one only
// when both fail. The result is remembered, so the search by name is not repeated while the holder
// lives.
SceneObject& Holder() {
    if (SceneObject* holder = SpawnerManager::spawnerHolder.Get()) return *holder;
    SceneObject* found = SceneObject::Find("Spawners");
    SceneObject& holder = found ? *found : SceneObject::Create("Spawners");
    SpawnerManager::spawnerHolder = holder;
    return holder;
}

// A reference turns empty when its object is gone. The list is swept before it is counted,
// searched or walked.
void DropGone() {
    std::erase_if(SpawnerManager::spawners, [](const platform::Ref<SceneObject>& aEntry) { return !aEntry; });
}

// Vehicles cannot be made before the vehicle registry exists: refused, and said once.
bool VehicleUnavailable(const std::string& aSubType) {
    // One flag for all subtypes: only the first one asked for is named in the log.
    static bool told = false;
    if (!told) {
        Log::Warning("[SpawnerManager] Vehicles cannot be produced in this build yet (" + aSubType + ").");
        told = true;
    }
    // Spawn passes this on as a refusal, so the spawner keeps its amount and asks again an
    // interval later.
    return false;
}

}  // namespace

// The order matters: gone entries are dropped before the count is taken, and the holder reference
// is cleared so that Holder() searches the present scene. Switching off last also sets the state
// that spawners registering later take over.
void SpawnerManager::Initialize() {
    DropGone();
    spawnerCounter = static_cast<int>(spawners.size());
    spawnerHolder.Reset();
    Holder();
    SetSpawnersActive(false);
}

// Entries are compared by object, so registering the same spawner twice leaves one entry.
// Spawner::Start switches "BigBoss" on after this call, because the assignment at the end would
// otherwise undo it.
void SpawnerManager::Register(Spawner& aSpawner) {
    DropGone();
    const auto known = std::find_if(
        spawners.begin(), spawners.end(),
        [&](const platform::Ref<SceneObject>& aEntry) { return aEntry.Get() == &aSpawner.sceneObject(); });
    if (known == spawners.end()) spawners.emplace_back(aSpawner.sceneObject());
    // A spawner that reads its record after the mission has started joins it switched on.
    aSpawner.spawnerActive = pSpawnersActive;
}

// Sweeps out gone entries in the same pass. An object that is not in the list, such as a carrier's
// spawner, does no harm.
void SpawnerManager::Unregister(const SceneObject& aSpawnerObject) {
    std::erase_if(spawners, [&](const platform::Ref<SceneObject>& aEntry) {
        return !aEntry || aEntry.Get() == &aSpawnerObject;
    });
}

// Returns a copy of the record as read, or nullopt when no spawner was made. The counter goes up
// before the checks, so it counts requests that make nothing too.
std::optional<SpawnerData> SpawnerManager::AddSpawner(std::string_view aType, Vector3 aPosition) {
    ++spawnerCounter;
    if (aType == "None" || aType.empty()) return std::nullopt;
    SpawnerData data;
    try {
        data = SpawnerData::FromRecord(aType);
    } catch (const DataError& error) {
        Log::Error(std::string("[SpawnerManager] ") + error.what() + "; no spawner is made.");
        return std::nullopt;
    }
    SceneObject& object = SceneObject::Create("Spawner", aPosition);
    Spawner& spawner = object.AddComponent<Spawner>();
    spawner.spawnerActive = true;
    // Data and the dynamic flag have to be in place when Start runs: with both set it returns at
    // once and neither reads the record again nor registers the spawner.
    spawner.spawnerData = data;
    spawner.spawner = data.entry;
    spawner.dynamic = true;
    object.SetParent(&Holder(), true);
    // Listed here because Start does not call Register for a run-time spawner. It therefore begins
    // switched on whatever pSpawnersActive says, but later calls of SetSpawnersActive reach it.
    spawners.emplace_back(object);
    return data;
}

// With {"A", "Random", "B"} one spawner is made, from A or B, and the caller's list is left as
// {"A", "B"}. With {"A", "B"} both are made at the same position.
void SpawnerManager::AddSpawners(Vector3 aPosition, std::vector<std::string>& aSpawners) {
    if (aSpawners.empty()) return;
    if (std::find(aSpawners.begin(), aSpawners.end(), "Random") != aSpawners.end()) {
        const std::string chosen = GetRandomSpawnerFromList(aSpawners);
        if (chosen.empty()) {
            Log::Warning("[SpawnerManager] A \"Random\" spawner list names no spawner to choose from.");
            return;
        }
        static_cast<void>(AddSpawner(chosen, aPosition));
        return;
    }
    for (const std::string& name : aSpawners) static_cast<void>(AddSpawner(name, aPosition));
}

// A name listed twice stands for two of the choices. The list is checked after the erase, since
// {"Random"} alone leaves nothing to index.
std::string SpawnerManager::GetRandomSpawnerFromList(std::vector<std::string>& aSpawners) {
    std::erase(aSpawners, "Random");
    if (aSpawners.empty()) return {};
    return aSpawners[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(aSpawners.size())))];
}

// Returns the key of a record picked by position in the set. The result is empty when the shared
// data is not loaded, or when "Spawners" is missing, is not a dictionary or has no records.
std::string SpawnerManager::GetRandomSpawner() {
    const DicEntry* set = Data::Shared ? Data::Shared->Find("Spawners") : nullptr;
    if (set == nullptr || set->type() != EntryType::DICT || set->d().size() == 0) return {};
    const auto index =
        static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(set->d().size())));
    return (set->d().begin() + static_cast<std::ptrdiff_t>(index))->first;
}

int SpawnerManager::GetScore(const SpawnerData& aSpawnerData) {
    try {
        if (aSpawnerData.type == TYPES::Enemy) return CharacterData::FromRecord(aSpawnerData.subType).score;
        if (aSpawnerData.type != TYPES::Vehicle) return 0;
        // Seam: the vehicle record type comes with the vehicles; until then its score is read alone.
        const DicEntry* score =
            GenericFunctionsScript::SharedRecord("Vehicles", aSpawnerData.subType).Find("score");
        // A vehicle record without a score is worth 0 and nothing is logged. A score of another
        // type is thrown below and caught in this same method, so it is logged and also worth 0.
        if (score == nullptr) return 0;
        if (score->type() != EntryType::INT)
            throw DataError(GenericFunctionsScript::SharedRecordPlace("Vehicles", aSpawnerData.subType) +
                            ": \"score\" is not an INT");
        return score->i();
    } catch (const DataError& error) {
        Log::Error(std::string("[SpawnerManager] ") + error.what() + "; it is worth 0.");
        return 0;
    }
}

// Returns true when the product counts against the spawner's amount. The steps are: move an enemy
// spawner out of a building, draw one offset, derive position and rotation from it, then hand the
// placement to the manager of the product's type.
bool SpawnerManager::Spawn(SceneObject& aSpawnObject, const SpawnerData& aSpawnerData) {
    // Enemies appear at the spawner itself and walk to their spawn point: a spawner standing in a
    // building (the city's lots fill a mission's block) is moved out to open ground first.
    if (aSpawnerData.type == TYPES::Enemy) {
        const Vector3 at = aSpawnObject.transform().position();
        const Vector3 open = OpenGround(at);
        if (!(open == at)) {
            Log::Warning("[SpawnerManager] The spawner " + aSpawnObject.name() +
                         " stands inside a building; it is moved to open ground.");
            aSpawnObject.transform().SetPosition(open);
        }
    }
    SpawnData spawnData;
    spawnData.sourceObject = aSpawnObject;
    // Drawn once and shared, so that the Offset and InverseOffset rotations look along the same
    // line on which the product was placed.
    spawnData.offset = GetOffset(aSpawnerData.minMaxOffset);
    spawnData.position = GetPosition(aSpawnObject, spawnData.offset, aSpawnerData);
    spawnData.rotation = GetRotation(aSpawnerData.rotation, aSpawnObject, spawnData.offset);
    switch (aSpawnerData.type) {
        case TYPES::Enemy:
            // The spawner stands on open ground by now if any was found, but the offset may have
            // carried the enemy back into a building, so its own position is tested too.
            spawnData.position = OpenGround(spawnData.position);
            return CharacterManager::AddCharacter(aSpawnerData.subType, CharacterManager::CONTROLLER::AI,
                                                  spawnData);
        case TYPES::Vehicle:
            // Seam: VehicleManager.AddVehicle(subType, AI, spawnData) and SetVehicleActive(true).
            return VehicleUnavailable(aSpawnerData.subType);
        case TYPES::PickUp:
            // The result is dropped: a pick-up counts as produced in every case.
            static_cast<void>(PickUpManager::AddPickUp(aSpawnerData.subType, spawnData.position));
            return true;
    }
    // Reached only when type holds a value outside the enum.
    return false;
}

// Scales a random point of the unit disc by a factor between x and y, flat on the ground plane.
// The limits bound the factor, not the distance: with limits 5 and 10, a disc point (0.3, 0.4) and
// a factor of 6 give (1.8, 0, 2.4), which is 3 units away.
Vector3 SpawnerManager::GetOffset(platform::Vector2 aMinMaxOffset) {
    const platform::Vector2 disc = platform::Random::InsideUnitCircle();
    const float scale = platform::Random::Range(aMinMaxOffset.x, aMinMaxOffset.y);
    return {disc.x * scale, 0.0f, disc.y * scale};
}

// For SpawnerObject the offset is ignored and a new place is drawn along the spawner's own axes.
// With minMaxOffset (2, 5) it lies up to 2 units to either side and a whole number of units ahead,
// so a draw of 3.7 becomes 3. The other rotations simply add the offset.
Vector3 SpawnerManager::GetPosition(const SceneObject& aSpawnObject, Vector3 anOffset,
                                    const SpawnerData& aSpawnerData) {
    const platform::Transform& spawner = aSpawnObject.transform();
    if (aSpawnerData.rotation != ROTATION::SpawnerObject) return spawner.position() + anOffset;
    const platform::Vector2 spread = aSpawnerData.minMaxOffset;
    const float sideways = platform::Random::Range(-spread.x, spread.x);
    const float forward = std::trunc(platform::Random::Range(0.0f, spread.y));
    return spawner.position() + spawner.right() * sideways + spawner.forward() * forward;
}

namespace {

// Inside or under a building: its walls overlap a body there, or a ray from high above meets a
// building before the ground.
bool InsideBuilding(Vector3 aPoint, std::uint32_t aBuildings) {
    // Raised by 1 with a radius of 0.6, the sphere spans heights 0.4 to 1.6 above the point, so a
    // floor at foot level does not touch it.
    if (!platform::Physics::OverlapSphere(aPoint + Vector3{0.0f, 1.0f, 0.0f}, 0.6f, aBuildings).empty())
        return true;
    platform::RaycastHit hit;
    const Vector3 above = aPoint + Vector3{0.0f, 200.0f, 0.0f};
    // Starting 200 above, the ray reaches 10 below the point. Only its first hit is looked at.
    if (!platform::Physics::Raycast(above, {0.0f, -1.0f, 0.0f}, hit, 210.0f)) return false;
    // The hit must lie more than 0.5 above the point: a building surface level with the feet is
    // something to stand on, not a roof overhead.
    return hit.sceneObject && (aBuildings & (1u << hit.sceneObject->layer())) != 0 &&
           hit.point.y > aPoint.y + 0.5f;
}

}  // namespace

// Tries 15 rings of 16 points, 240 at most, all at the height of aPoint, and returns the first
// that is clear. Without a "Buildings" layer the mask is 0 and the point comes back untested.
Vector3 SpawnerManager::OpenGround(Vector3 aPoint) {
    const std::uint32_t buildings = platform::LayerMask({"Buildings"});
    if (buildings == 0 || !InsideBuilding(aPoint, buildings)) return aPoint;
    constexpr int kDirections = 16;
    for (float radius = 3.0f; radius <= 45.0f; radius += 3.0f)
        for (int k = 0; k < kDirections; ++k) {
            // Points run round the ring in steps of 22.5 degrees from the x axis; k = 4 gives 90
            // degrees, straight along z.
            const float angle = 6.2831853f * static_cast<float>(k) / kDirections;
            const Vector3 point = aPoint + Vector3{std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
            if (!InsideBuilding(point, buildings)) return point;
        }
    Log::Warning("[SpawnerManager] No open ground near a spawn point inside a building.");
    // The callers get the blocked point back and still place something there; the search does not
    // refuse the spawn.
    return aPoint;
}

// Offset looks from the spawner towards the product, so the product faces away from it;
// InverseOffset looks back at the spawner. The other cases do not use the offset.
Quaternion SpawnerManager::GetRotation(ROTATION aRotation, const SceneObject& aSpawnObject,
                                       Vector3 anOffsetPosition) {
    const Vector3 from = aSpawnObject.transform().position();
    const Vector3 to = from + anOffsetPosition;
    // Without an offset there is no direction to look along: the spawner's own turn.
    const bool noDirection = anOffsetPosition.SqrMagnitude() < 1e-12f;
    switch (aRotation) {
        case ROTATION::None: return Quaternion::Identity();
        case ROTATION::Random: return platform::Random::Rotation();
        case ROTATION::SpawnerObject: return aSpawnObject.transform().rotation();
        case ROTATION::Offset:
            return noDirection ? aSpawnObject.transform().rotation()
                               : Quaternion::LookRotation((to - from).Normalized());
        case ROTATION::InverseOffset:
            return noDirection ? aSpawnObject.transform().rotation()
                               : Quaternion::LookRotation((from - to).Normalized());
    }
    return Quaternion::Identity();
}

// The offset of the result keeps its default, since nothing is scattered here.
SpawnData SpawnerManager::GetExistingSpawnData(SceneObject& aParent, const SceneObject& anObject) {
    SpawnData data;
    data.sourceObject = aParent;
    data.position = anObject.transform().position();
    data.rotation = anObject.transform().rotation();
    return data;
}

// The state is stored as well as applied, so that a spawner registering later joins with it.
// Run-time spawners in the list are switched along with the level's own.
void SpawnerManager::SetSpawnersActive(bool aBool) {
    pSpawnersActive = aBool;
    DropGone();
    for (const auto& entry : spawners) {
        SceneObject* object = entry.Get();
        if (object == nullptr) continue;
        if (Spawner* spawner = object->GetComponent<Spawner>()) spawner->spawnerActive = aBool;
    }
}

// Hold disables the component as well as clearing spawnerActive, because SetSpawnersActive sets
// only the latter. Enable leaves spawnerActive alone, and Release leaves the component's enabled
// state alone, so a held spawner needs both calls to work again.
void SpawnerManager::SwitchMarkerSpawners(SceneObject& aMarker, CharacterBossInput::SpawnerSwitch aSwitch) {
    using Switch = CharacterBossInput::SpawnerSwitch;
    for (Spawner* spawner : aMarker.GetComponentsInChildren<Spawner>(true)) {
        switch (aSwitch) {
            case Switch::Hold:
                spawner->SetEnabled(false);
                spawner->spawnerActive = false;
                break;
            case Switch::Enable: spawner->SetEnabled(true); break;
            case Switch::Release:
                spawner->spawnerData.range = 1000.0f;
                spawner->spawnerActive = true;
                break;
        }
    }
}

// A null carrier is ignored. The amount is what Spawner::Update has left over: with 3 units left
// and a score of 100, ProcessTarget is called three times with 100.
void SpawnerManager::DestroySpawners(SceneObject* aCarrier, bool aState) {
    if (aCarrier == nullptr) return;
    for (Spawner* spawner : aCarrier->GetComponentsInChildren<Spawner>(true)) {
        if (aState) {
            // Read once per spawner, as its units share one subType.
            const int score = GetScore(spawner->spawnerData);
            for (int i = 0; i < spawner->spawnerData.amount; ++i)
                MissionManager::ProcessTarget(spawner->spawnerData.subType, score);
        }
        Unregister(spawner->sceneObject());
        platform::Destroy(spawner->sceneObject());
    }
}

void SpawnerManager::Reset() {
    spawnerCounter = 0;
    spawners.clear();
    // Level spawners that register after this start switched off.
    pSpawnersActive = false;
}

// The list is emptied before the holder, the parent of the run-time spawners, is destroyed.
void SpawnerManager::Destroy() {
    Reset();
    if (SceneObject* holder = spawnerHolder.Get()) platform::Destroy(*holder);
    spawnerHolder.Reset();
}
