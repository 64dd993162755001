/*
 * Places pick-ups in the level, keeps the list of those lying there and pays out what a collected
 * one gives. Initialize listens to kills, destroyed objects and gadgets; drops pass through
 * AddPickUps to AddPickUp, which reads the record, takes an object from a pool and sets up its
 * PickUp component. That component later calls PickUpReward and then Remove. The state is static,
 * and Reset clears it and detaches the listeners. Records that cannot be read are logged here
 * instead of stopping the game.
 */
#include "economy/PickUpManager.h"

#include <algorithm>
#include <limits>

#include "characters/CharacterManager.h"
#include "characters/GadgetManager.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "combat/DestructibleManager.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "economy/PickUp.h"
#include "game/Scripts.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "pools/PoolManager.h"

using platform::Ref;
using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr const char* kFolder = "PickUps/";
constexpr int kPoolSize = 2;  // copies made when a template is first asked for; pools grow on demand

std::int32_t SaturatingAdd(std::int32_t aLeft, std::int64_t aRight) {
    // The sum is formed in 64 bits so that it can be clamped before it is narrowed: 2147483647
    // plus 100 stays at 2147483647 instead of wrapping to a negative amount.
    const std::int64_t sum = static_cast<std::int64_t>(aLeft) + aRight;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// An instance of the template from its pool, the pool made the first time the template is asked
// for. A pooled pick-up keeps its model and its trigger when it goes back.
SceneObject* TakeFromPool(const std::string& aTemplate) {
    // The settings below are made only together with the pool. One that already exists under the
    // template's name is used as it is.
    if (!PoolManager::DoesPoolExist(aTemplate)) {
        if (!PoolManager::poolHolder) PoolManager::Initialize();
        const auto pool = PoolManager::CreatePool(kFolder, aTemplate, kPoolSize);
        pool->allowNew = true;
        pool->forceReturn = false;
        for (const char* kind : {"SphereCollider", "BoxCollider", "CapsuleCollider", "MeshCollider"})
            pool->ignoreComponents.emplace_back(kind);
    }
    return PoolManager::GetObjectFromPool(aTemplate);
}

// The record's value of a name the pop-up shows; a name without a record shows 0.
std::int32_t ValueOf(std::string_view aName, std::int32_t aFallback) {
    // A missing set or record quietly gives aFallback. Only a record that is there but cannot be
    // read is logged as an error.
    const DicEntry* set = Data::Shared ? Data::Shared->Find("PickUps") : nullptr;
    if (!set || set->type() != EntryType::DICT || !set->d().Contains(aName)) return aFallback;
    try {
        return PickUpData::FromRecord(aName).value;
    } catch (const DataError& error) {
        platform::Log::Error(std::string("[PickUpManager] ") + error.what());
        return aFallback;
    }
}

// The grenade's ammunition a pick-up gives: the "ammo" of "Explosives"/"Grenade".
struct GrenadeAmmo {
    std::string type;
    std::int32_t ammo = 0;
    bool unlimitedAmmo = false;
    static const RecordFields<GrenadeAmmo>& Fields() {
        // Only ammo must be present; the other two fields keep their initial values when the
        // record lacks them.
        static const auto fields = RecordFields<GrenadeAmmo>()
                                       .Add("type", &GrenadeAmmo::type)
                                       .Add("ammo", &GrenadeAmmo::ammo)
                                       .Required()
                                       .Add("unlimitedAmmo", &GrenadeAmmo::unlimitedAmmo);
        return fields;
    }
};

std::int32_t GrenadeAmmoGift() {
    try {
        return GenericFunctionsScript::ReadSharedRecord<GrenadeAmmo>("Explosives", "Grenade").ammo;
    } catch (const DataError& error) {
        platform::Log::Error(std::string("[PickUpManager] ") + error.what());
        // The pick-up is still collected in this case, but it adds no ammunition.
        return 0;
    }
}

// The match is exact, so a new cash kind must be added to this list, or PickUpReward will not pay
// it out as cash.
bool IsCashKind(std::string_view aType) {
    for (const char* kind :
         {"CashSmall", "CashMedium", "CashBig", "CashBriefcase", "Silver", "Gold", "Ruby", "Diamond"})
        if (aType == kind) return true;
    return false;
}

}  // namespace

void PickUpManager::Initialize() {
    if (SceneObject* found = SceneObject::Find("PickUps")) {
        pickupHolder = found;
    } else {
        pickupHolder = &SceneObject::Create("PickUps");
    }
    pickupLayer = platform::Layer::PickUps;
    pickUpMagnetActive = false;
    // An id below zero means that nothing is registered. Removing the old listener first lets
    // Initialize run again, as AddPickUp may cause, without one kill dropping its pick-ups twice.
    if (pGadgetListener >= 0) GadgetManager::onGadgetInitialized.RemoveListener(pGadgetListener);
    // The flag latches: once "Magnet" has been initialized, another gadget does not switch it off.
    pGadgetListener = static_cast<int>(GadgetManager::onGadgetInitialized.AddListener(
        [](std::string_view aGadget) { pickUpMagnetActive = pickUpMagnetActive || aGadget == "Magnet"; }));
    if (pKillListener >= 0) CharacterManager::onCharacterKilled.RemoveListener(pKillListener);
    pKillListener = static_cast<int>(
        CharacterManager::onCharacterKilled.AddListener([](const CharacterManager::CharacterKilled& aKill) {
            if (!aKill.pickUps.empty()) AddPickUps(aKill.position, aKill.pickUps);
        }));
    if (pDestructibleListener >= 0)
        DestructibleManager::onDestructibleDestroyed.RemoveListener(pDestructibleListener);
    // A destroyed object brings its own scatter radius, while a kill leaves it at the default.
    pDestructibleListener = static_cast<int>(
        DestructibleManager::onDestructibleDestroyed.AddListener([](const DestructibleDestroyed& aDestroyed) {
            if (!aDestroyed.pickUps.empty())
                AddPickUps(aDestroyed.position, aDestroyed.pickUps, aDestroyed.pickUpRadius);
        }));
}

// Only forgets the pick-ups: their objects are neither returned to their pools nor destroyed here.
// With the holder gone, the next AddPickUp calls Initialize again.
void PickUpManager::Reset() {
    pickUpCounter = 0;
    pickUps.clear();
    pickupHolder.Reset();
    pickUpMagnetActive = false;
    if (pGadgetListener >= 0) GadgetManager::onGadgetInitialized.RemoveListener(pGadgetListener);
    pGadgetListener = -1;
    if (pKillListener >= 0) CharacterManager::onCharacterKilled.RemoveListener(pKillListener);
    pKillListener = -1;
    if (pDestructibleListener >= 0)
        DestructibleManager::onDestructibleDestroyed.RemoveListener(pDestructibleListener);
    pDestructibleListener = -1;
}

SceneObject* PickUpManager::AddPickUp(std::string_view aType, Vector3 aPosition, bool aFallingPickup) {
    // Counts requests, not placed objects: "None" and unreadable records raise it too, and Remove
    // does not lower it.
    ++pickUpCounter;
    if (aType == "None" || aType.empty()) return nullptr;
    PickUpData data;
    try {
        data = PickUpData::FromRecord(aType);
    } catch (const DataError& error) {
        platform::Log::Error(std::string("[PickUpManager] ") + error.what());
        return nullptr;
    }
    // Such a record only serves the pop-up, so there is no model to place.
    if (data.templateName.empty()) {
        platform::Log::Warning("[PickUpManager] " + std::string(aType) +
                               " has no template; nothing to pick up.");
        return nullptr;
    }
    SceneObject* object = TakeFromPool(data.templateName);
    if (!object) return nullptr;
    // This has to come before the component's Initialize, which puts the object on the pickupLayer
    // that is set here.
    if (!pickupHolder) Initialize();
    // A pool that grows copies an object in use, its pick-up component with it: that one is set anew.
    PickUp* existing = object->GetComponent<PickUp>();
    PickUp& pickUp = existing ? *existing : object->AddComponent<PickUp>();
    pickUp.Initialize(data, aPosition, aFallingPickup);
    object->SetParent(pickupHolder.Get(), true);
    pickUps.emplace_back(object);
    // Published last, so listeners get a pick-up that is already placed and listed. The kind
    // passed on is the one derived from the template, not aType; the reward is later chosen by
    // that kind as well.
    onPickUpAdded.Invoke(*object, pickUp.pickUp);
    return object;
}

void PickUpManager::AddPickUps(Vector3 aPosition, std::vector<std::string> aPickups, float aRadius) {
    if (aPickups.empty()) return;
    // "Random" anywhere in the list turns it from a set of drops into a choice: "Random",
    // "CashSmall", "Gold" drops either the cash or the gold, at the exact position.
    if (std::find(aPickups.begin(), aPickups.end(), "Random") != aPickups.end()) {
        const std::string kind = GetRandomPickupFromList(aPickups);
        if (kind.empty()) {
            platform::Log::Warning("[PickUpManager] A random drop names nothing to choose from.");
            return;
        }
        AddPickUp(kind, aPosition);
        return;
    }
    for (const std::string& kind : aPickups) {
        Vector3 position = aPosition;
        // A single pick-up stays where it was asked for. Several are scattered over a flat disc
        // whose y becomes the world's z: with a radius of 2, the point (0.5, -0.25) moves a
        // pick-up by 1 in x and by -0.5 in z.
        if (aPickups.size() > 1) {
            const platform::Vector2 disc = platform::Random::InsideUnitCircle() * aRadius;
            position += Vector3(disc.x, 0.0f, disc.y);
        }
        AddPickUp(kind, position);
    }
}

std::string PickUpManager::GetRandomPickupFromList(std::vector<std::string>& aPickups) {
    // The marker is taken out of the caller's own list, which is why AddPickUps works on a copy.
    // Repeated kinds keep their places and so weigh more: "Gold", "Gold", "Ruby" gives gold two
    // chances in three.
    aPickups.erase(std::remove(aPickups.begin(), aPickups.end(), "Random"), aPickups.end());
    if (aPickups.empty()) return {};
    return aPickups[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(aPickups.size())))];
}

std::string PickUpManager::GetRandomPickup() {
    const DicEntry* set = Data::Shared ? Data::Shared->Find("PickUps") : nullptr;
    // "None" is a kind that AddPickUp accepts quietly, so the result can be passed on without a
    // check.
    if (!set || set->type() != EntryType::DICT || set->d().empty()) return "None";
    const DataDictionary& kinds = set->d();
    // The choice runs over all records of the set, including those without a template, for which
    // AddPickUp places nothing.
    const int index = platform::Random::Range(0, static_cast<int>(kinds.size()));
    return (kinds.begin() + index)->first;
}

// The bought items are searched on each call, so a purchase counts from the next cash pick-up on.
int PickUpManager::CashMultiplier() {
    const auto& bought = GameData::boughtShopItems;
    return std::find(bought.begin(), bought.end(), "ShopItem9") != bought.end() ? 2 : 1;
}

// Fills in one PickUpCollected, branch by branch, then publishes it and returns the name to show.
// Cash is added to GameData here, while a score is only reported in the event. Without a hero the
// gifts to him are skipped, but the event still goes out.
std::string PickUpManager::PickUpReward(SceneObject*, std::string_view aType, const PickUpData& aPickupData) {
    PickUpCollected collected;
    collected.kind = std::string(aType);
    collected.shown = std::string(aType);
    collected.value = aPickupData.value;
    Tolvek* hero = Scripts::tolvek.Get();
    if (aType == "HealthSmall" || aType == "HealthBig") {
        if (hero) {
            CharacterData& data = hero->characterData;
            // A small pack adds 25 up to the maximum: with a maximum of 100, 40 becomes 65 and 90
            // becomes 100.
            data.health =
                aType == "HealthBig" ? data.maxHealth : std::min(data.maxHealth, data.health + 25.0f);
            // Despite its name this is a fraction, 0.65 for 65 of 100. It is renewed here to stay
            // in step with health, and a maximum of zero gives 0 instead of a division by zero.
            data.healthAsPercentage = data.maxHealth > 0.0f ? data.health / data.maxHealth : 0.0f;
        }
    } else if (IsCashKind(aType)) {
        // The product is formed in 64 bits before it is clamped: 2000000000 doubled would not fit
        // in 32 bits and becomes 2147483647.
        collected.cash = SaturatingAdd(0, static_cast<std::int64_t>(aPickupData.value) * CashMultiplier());
        GameData::cash = SaturatingAdd(GameData::cash, collected.cash);
    } else if (aType == "Weapon") {
        // Any weapon the hero can hold but the first (the pistol he always has).
        if (hero && hero->availableWeapons.size() > 1) {
            const std::size_t pick = static_cast<std::size_t>(
                platform::Random::Range(1, static_cast<int>(hero->availableWeapons.size())));
            const std::string& name = hero->availableWeapons[pick];
            // The position in kWeaponNames is used as the enum value, so the names must stand in
            // the order of WEAPONS. A name not found there gives no weapon, and the pop-up keeps
            // showing "Weapon".
            const auto* found = std::find(std::begin(WeaponManager::kWeaponNames),
                                          std::end(WeaponManager::kWeaponNames), name);
            if (found != std::end(WeaponManager::kWeaponNames)) {
                hero->AddWeapon(
                    static_cast<WeaponManager::WEAPONS>(found - std::begin(WeaponManager::kWeaponNames)));
                collected.shown = name;
            }
        }
        // By now shown may be the name of the weapon, whose own record then decides the value. The
        // pick-up's value is used when there is no such record.
        collected.value = ValueOf(collected.shown, aPickupData.value);
        collected.score = collected.value;
    } else if (aType == "Explosive") {
        if (hero) hero->AddExplosiveAmmo(GrenadeAmmoGift());
        collected.score = collected.value;
    } else if (aType == "Gadget") {
        // Gathers the gadgets the hero does not own yet, so that he is not given one twice.
        // Without a hero all of them count as missing.
        std::vector<std::string> missing;
        for (const std::string& gadget : kGadgetNames)
            if (!hero || !hero->GadgetOwned(gadget)) missing.push_back(gadget);
        if (missing.empty()) {
            // With nothing left to give, the value of the "GadgetBonus" record is reported as
            // score instead.
            collected.shown = "GadgetBonus";
        } else {
            collected.shown = missing[static_cast<std::size_t>(
                platform::Random::Range(0, static_cast<int>(missing.size())))];
            if (hero) hero->AddGadget(collected.shown);
        }
        collected.value = ValueOf(collected.shown, aPickupData.value);
        collected.score = collected.value;
    } else if (aType == "HiddenPackage") {
        collected.hiddenPackage = true;
        // This may complete the medal, and the medal is then announced before the pick-up's own
        // event below.
        if (MedalsManager* medals = Scripts::medalsManager.get())
            medals->UpdateMedal(MedalsManager::POSTMAN, 1);
    } else if (aType == "ColdOne") {
        if (MedalsManager* medals = Scripts::medalsManager.get())
            medals->UpdateMedal(MedalsManager::THEPROFESSIONAL, 1);
    } else if (aType.size() > 4 && aType.substr(0, 4) == "Skin") {
        // The test for more than four characters ensures that a name is left after the prefix:
        // "SkinBlue" passes on "Blue".
        if (hero) hero->ChangeSkin(aType.substr(4));
    }
    // Reached for each kind, even one that no branch above knows, so listeners hear of every
    // collection.
    onPickUpCollected.Invoke(collected);
    return collected.shown;
}

// An inactive pick-up skips its Update: it does not fall, get collected or use up its lifetime.
// One added later starts active whatever was set here.
void PickUpManager::SetPickupsActive(bool aBool) {
    for (SceneObject* object : PickUps())
        if (PickUp* pickUp = object->GetComponent<PickUp>()) pickUp->pickUpActive = aBool;
}

// Returns a new list without objects that are gone or being destroyed, so a caller can loop over
// it while Remove changes pickUps.
std::vector<SceneObject*> PickUpManager::PickUps() {
    std::vector<SceneObject*> live;
    for (const Ref<SceneObject>& object : pickUps)
        if (SceneObject* found = object.Get(); found && !found->isDestroying()) live.push_back(found);
    return live;
}

void PickUpManager::Remove(SceneObject& aPickUp) {
    pickUps.erase(std::remove(pickUps.begin(), pickUps.end(), &aPickUp), pickUps.end());
    PickUp* pickUp = aPickUp.GetComponent<PickUp>();
    // The pools are named after their templates, so the component's record tells where the object
    // came from.
    const std::string pool = pickUp ? pickUp->pickUpData.templateName : std::string();
    const auto found = PoolManager::availablePools.find(pool);
    if (found != PoolManager::availablePools.end()) {
        const auto& inUse = found->second->inUseObjects;
        // Only an object the pool counts as in use goes back to it; one that did not come from a
        // pool is destroyed below.
        if (std::find(inUse.begin(), inUse.end(), &aPickUp) != inUse.end()) {
            found->second->ReturnObject(&aPickUp);
            return;
        }
    }
    platform::Destroy(&aPickUp);
}
