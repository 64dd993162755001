/*
 * Registers scene objects as destructibles and supplies what their destruction needs.
 * AddDestructiblesFromChildren collects the meshes under a parent and passes each to
 * AddDestructible, which chooses a record key, fetches the record through a cache, attaches the
 * component and initializes it with its own copy. Later, a destroyed prop comes back here for the
 * debris holder and for pieces from the pool that Initialize creates. The layers, the holder and
 * the record cache are shared by all of this, and Reset clears them.
 */
#include "combat/DestructibleManager.h"

#include "combat/Debris.h"
#include "combat/Destructible.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "game/Damageable.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "pools/PoolData.h"
#include "pools/PoolManager.h"
#include "services/GenericFunctionsScript.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr std::string_view kSet = "Destructibles";

// False as well when no shared data is loaded or the set is not a dictionary, so that RecordKey
// ends at "Default".
bool HasRecord(std::string_view aKey) {
    const DicEntry* set = Data::Shared ? Data::Shared->Find(kSet) : nullptr;
    return set != nullptr && set->type() == EntryType::DICT && set->d().Contains(aKey);
}

// "Barrel_02" gives "Barrel"; a name without an underscore is kept whole, since substr takes npos
// as the full length.
std::string Prefix(std::string_view aName) { return std::string(aName.substr(0, aName.find('_'))); }

}  // namespace

void DestructibleManager::FindLayers() {
    // Only a negative layer is looked up, so repeated calls are cheap and a name not found earlier
    // is tried again.
    if (destructibleLayer < 0) destructibleLayer = platform::NameToLayer("Destructibles");
    if (buildingLayer < 0) buildingLayer = platform::NameToLayer("Buildings");
}

void DestructibleManager::Initialize() {
    FindLayers();
    debrisHolder.Reset();
    DebrisHolder();
    pRecords.clear();
    pShared = nullptr;
    // The pieces keep their body and collider between uses (a pool strips what its users added).
    if (auto pool = PoolManager::CreatePool("Effects/", kDebrisPool, kDebrisPoolSize)) {
        for (const char* kind : {"BoxCollider", "Rigidbody"}) pool->ignoreComponents.emplace_back(kind);
    }
}

void DestructibleManager::Reset() {
    destructibleLayer = -1;
    buildingLayer = -1;
    debrisHolder.Reset();
    pRecords.clear();
    pShared = nullptr;
}

SceneObject* DestructibleManager::DebrisHolder() {
    // The reference empties when the holder is destroyed, for instance with its scene; the next
    // call then finds or creates another.
    if (SceneObject* holder = debrisHolder.Get()) return holder;
    SceneObject* found = SceneObject::Find("Debris");
    SceneObject& holder = found != nullptr ? *found : SceneObject::Create("Debris");
    debrisHolder = holder;
    return &holder;
}

// The result points into the cache, which is emptied as soon as the shared data is replaced, so
// callers should copy the record and not keep the pointer.
const DestructibleData* DestructibleManager::Record(const std::string& aKey) {
    // Other shared data means other records: everything cached from the old set is dropped.
    if (pShared != Data::Shared.get()) {
        pRecords.clear();
        pShared = Data::Shared.get();
    }
    auto found = pRecords.find(aKey);
    if (found == pRecords.end()) {
        std::optional<DestructibleData> record;
        try {
            DestructibleData data;
            data.type = aKey;  // before the mapping, as the record's own key
            GenericFunctionsScript::ParseDictionaryToClass(GenericFunctionsScript::SharedRecord(kSet, aKey),
                                                           data);
            record = std::move(data);
        } catch (const RecordFieldError& error) {
            platform::Log::Error("[DestructibleManager] " +
                                 GenericFunctionsScript::SharedRecordPlace(kSet, aKey) + ": " + error.what());
        } catch (const DataError& error) {
            platform::Log::Error("[DestructibleManager] " + std::string(error.what()));
        }
        // A failed record is stored too, as an empty optional, so its error is logged once and not
        // for each object using the key.
        found = pRecords.emplace(aKey, std::move(record)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// The name wins over the type: "Barrel_02" takes the record "Barrel" if there is one, then the
// record named by aType, then "Default". The type "Dynamic" is never used as a key.
std::string DestructibleManager::RecordKey(std::string_view aName, std::string_view aType) {
    const std::string prefix = Prefix(aName);
    if (HasRecord(prefix)) return prefix;
    if (aType != "Dynamic" && HasRecord(aType)) return std::string(aType);
    return "Default";
}

void DestructibleManager::AddDestructiblesFromChildren(SceneObject* aParent, std::string_view aType,
                                                       std::string_view anExcludeWildCard,
                                                       std::string_view aComponent, bool aReparent) {
    if (!GameData::createDestructibles || aParent == nullptr) return;
    // The objects to register, taken before any of them is registered: re-parenting a prop onto
    // what lies beneath it changes the tree being walked.
    std::vector<platform::Ref<SceneObject>> meshes;
    for (SceneObject* object : aParent->Subtree()) {
        // The parent only groups the objects and is not registered itself; inactive objects are
        // left out.
        if (object == aParent || !object->activeInHierarchy()) continue;
        if (object->GetComponent<platform::MeshRenderer>() != nullptr) meshes.emplace_back(*object);
    }
    for (const auto& mesh : meshes) {
        if (SceneObject* object = mesh.Get())
            AddDestructible(object, aType, anExcludeWildCard, aComponent, aReparent);
    }
}

Destructible* DestructibleManager::AddDestructible(SceneObject* anObject, std::string_view aType,
                                                   std::string_view anExcludeWildCard,
                                                   std::string_view aComponent, bool aReparent) {
    if (!GameData::createDestructibles || anObject == nullptr) return nullptr;
    // Registered once: a second registration would put a second record on the same mesh.
    if (anObject->GetComponent<Destructible>() != nullptr ||
        FindDamageable(anObject, Damageable::Kind::Vehicle) != nullptr)
        return nullptr;
    FindLayers();
    const std::string& name = anObject->name();
    const std::string prefix = Prefix(name);
    // A local copy, because the kind asked for may be replaced below.
    std::string component(aComponent);
    // A mesh under the buildings that is not itself a building is an ordinary prop.
    if (aType == "Building" && name.find("Building") == std::string::npos) component = "Destructible";
    const std::string key = RecordKey(name, aType);
    // The exclusion applies only to objects that fell back to "Default"; one with a record of its
    // own is registered even if its name contains the wild card. An empty wild card is found in
    // every name.
    if (key == "Default" && name.find(anExcludeWildCard) != std::string::npos) return nullptr;
    const DestructibleData* record = Record(key);
    if (record == nullptr) return nullptr;  // logged once
    // A copy for each object, as health and the destroyed flag change during play and must not
    // reach the cached record.
    DestructibleData data = *record;
    data.reParent = aReparent;
    const platform::TypeRegistry::Kind* kind = GenericFunctionsScript::GetType(component);
    if (kind == nullptr || !kind->IsComponent()) {
        platform::Log::Error("[DestructibleManager] No destructible kind named " + component + " for " +
                             name);
        return nullptr;
    }
    platform::Component* added = platform::TypeRegistry::AddComponent(*anObject, component);
    auto* destructible = dynamic_cast<Destructible*>(added);
    if (destructible == nullptr) {
        // A component of the wrong kind has already been attached by now, so it is taken off again
        // before giving up.
        if (added != nullptr) platform::DestroyImmediate(added);
        platform::Log::Error("[DestructibleManager] " + component + " is not a destructible kind (" + name +
                             ")");
        return nullptr;
    }
    destructible->Initialize(data);
    // Sent after Initialize, so listeners meet a finished destructible. They get the name's
    // prefix, even when the record used was "Default".
    onDestructibleAdded.Invoke(*anObject, prefix);
    return destructible;
}

int DestructibleManager::AddDebrisPieces(Vector3 aCentre, Vector3 anExtents, float aLifetime, int aCount) {
    // Unlike TakeOrLoad, this has no fallback to a template: without the pool, or once it is
    // empty, fewer pieces or none appear.
    if (!PoolManager::DoesPoolExist(kDebrisPool)) return 0;
    SceneObject* holder = DebrisHolder();
    int thrown = 0;
    for (int i = 0; i < aCount; ++i) {
        SceneObject* piece = PoolManager::GetObjectFromPool(kDebrisPool);
        if (piece == nullptr) break;
        // Pieces start within 60 percent of the extents: an extent of 0.5 gives offsets from -0.3
        // to 0.3 about the centre.
        const Vector3 offset{platform::Random::Range(-1.0f, 1.0f) * anExtents.x * 0.6f,
                             platform::Random::Range(-1.0f, 1.0f) * anExtents.y * 0.6f,
                             platform::Random::Range(-1.0f, 1.0f) * anExtents.z * 0.6f};
        piece->transform().SetPositionAndRotation(aCentre + offset, platform::Random::Rotation());
        piece->SetParent(holder, true);
        if (auto* body = piece->GetComponent<platform::Rigidbody>()) {
            Vector3 out = offset;
            out.y = 0.0f;
            // The flattened offset is the way outwards, so pieces fly apart from the middle; one
            // starting almost at the centre line takes the x axis.
            out = out.SqrMagnitude() > 1e-6f ? out.Normalized() : Vector3{1.0f, 0.0f, 0.0f};
            body->SetVelocity(out * platform::Random::Range(2.0f, 5.0f) +
                              Vector3{0.0f, platform::Random::Range(4.0f, 8.0f), 0.0f});
            body->SetAngularVelocity(platform::Random::OnUnitSphere() * platform::Random::Range(2.0f, 8.0f));
        }
        Debris* debris = piece->GetComponent<Debris>();
        // A piece may come from the pool with or without this component, so it is added only when
        // missing.
        if (debris == nullptr) debris = &piece->AddComponent<Debris>();
        debris->InitializePiece(aLifetime);
        ++thrown;
    }
    return thrown;
}
