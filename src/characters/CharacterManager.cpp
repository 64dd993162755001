/*
 * Creates characters under one holder object and answers questions about those present.
 * AddCharacter turns a type name into a record, a kind, a prefab and a component, and parents the
 * object only after its set-up succeeds. The holder's children serve as the list of characters:
 * the cap counts them, and Characters() walks them for auto-aim and input switching. GetTargetData
 * instead takes the hero from Scripts::tolvek.
 */
#include "characters/CharacterManager.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "characters/Tolvek.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "services/Loader.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

bool Bought(std::string_view anItem) {
    return std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), anItem) !=
           GameData::boughtShopItems.end();
}

// Reuses the remembered holder, then a scene object named "Characters", and creates one only when
// both fail, so callers always get an object.
SceneObject& Holder() {
    if (SceneObject* holder = CharacterManager::characterHolder.Get()) return *holder;
    SceneObject* found = SceneObject::Find("Characters");
    SceneObject& holder = found ? *found : SceneObject::Create("Characters");
    CharacterManager::characterHolder = holder;
    return holder;
}

}  // namespace

void CharacterManager::Initialize() {
    // Dropping the reference first makes Holder() search again instead of returning the holder
    // remembered from before.
    characterHolder.Reset();
    Holder();
    maximumAllowedCharacters = 21;
}

void CharacterManager::Reset() {
    // No new holder is made here; until the next AddCharacter or Initialize, Characters() returns
    // an empty list.
    characterHolder.Reset();
    maximumAllowedCharacters = 250;
}

CharacterManager::Kind CharacterManager::KindOf(std::string_view aType) {
    if (aType == "Tolvek") return Kind::Hero;
    if (aType == "EnemySuit" || aType == "EnemySwat" || aType == "EnemyArmored" || aType == "EnemySoldier")
        return Kind::Enemy;
    if (aType == "EnemyKatie" || aType == "EnemyJuggernaut" || aType == "EnemyBigBoss") return Kind::Boss;
    return Kind::None;
}

void CharacterManager::AddCharacter(std::string_view aType, CONTROLLER aController,
                                    SceneObject& aSpawnObject) {
    // The result is dropped, so a caller that must know whether the character was refused needs
    // the other overload.
    static_cast<void>(AddCharacter(aType, aController, SpawnData::At(aSpawnObject)));
}

bool CharacterManager::AddCharacter(std::string_view aType, CONTROLLER aController,
                                    const SpawnData& aSpawnData) {
    SceneObject& holder = Holder();
    // The hero and inactive children count too. With a cap of 21, a character is accepted while
    // there are 20 children and refused at 21, without a log entry.
    if (holder.childCount() >= maximumAllowedCharacters) return false;
    CharacterData record;
    try {
        record = CharacterData::FromRecord(aType);
    } catch (const DataError& error) {
        platform::Log::Error(std::string("[CharacterManager] ") + error.what());
        return false;
    }
    const Kind kind = KindOf(aType);
    // A type that has a record but no kind returns true with nothing created, so true does not
    // prove that a character exists.
    if (kind == Kind::None) return true;

    std::string path;
    std::string component;
    if (kind == Kind::Hero) {
        // These overrides change the local copy of the record and must come before Initialize,
        // which receives it.
        record.godMode = GameData::godMode;
        record.autoAim = true;
        if (Bought("ShopItem12")) record.weapon = "Magnum";
        path = "Tolvek/" + record.templateName + "_Prefab";
        component = "Tolvek";
    } else {
        if (!GameData::buildAI) return false;
        path = "Enemies/" + record.templateName + "_Prefab";
        component = kind == Kind::Enemy ? "Enemy" : "Boss";
    }
    // Checked before the prefab is loaded, so no object is made for a component that cannot be
    // attached.
    if (platform::TypeRegistry::Find(component) == nullptr) {
        platform::Log::Warning("[CharacterManager] " + std::string(aType) + " is a " + component +
                               ", which this build cannot create yet.");
        return false;
    }
    SceneObject* object = Loader::LoadSceneObject(path);
    if (object == nullptr) return false;
    auto* character = dynamic_cast<Character*>(platform::TypeRegistry::AddComponent(*object, component));
    if (character == nullptr) {
        platform::Destroy(*object);
        return false;
    }
    try {
        character->Initialize(aType, static_cast<int>(aController), record, aSpawnData);
    } catch (const DataError& error) {
        // The object exists by now but has not joined the holder, so it is destroyed here;
        // otherwise it would stay behind where Characters() cannot find it.
        platform::Log::Error("[CharacterManager] " + std::string(aType) + ": " + error.what());
        platform::Destroy(*object);
        return false;
    }
    object->SetParent(&holder, true);
    // Raised after parenting, so a listener that calls Characters() can already find the newcomer
    // if it is active. The hero is not announced.
    if (kind != Kind::Hero) onCharacterAdded.Invoke(*object, aType);
    return true;
}

std::vector<Character*> CharacterManager::Characters() {
    // Reads the reference directly instead of calling Holder(), so a query never creates the
    // holder.
    SceneObject* holder = characterHolder.Get();
    if (holder == nullptr) return {};
    // Characters are the holder's own children; their bodies are not walked.
    std::vector<Character*> characters;
    for (SceneObject* child : holder->children()) {
        if (!child->activeInHierarchy()) continue;
        if (Character* character = child->GetComponent<Character>()) characters.push_back(character);
    }
    return characters;
}

Character* CharacterManager::AutoAimEnemy(const SceneObject& anObject, float aMaxSqrMagnitude,
                                          float aMaxAngle) {
    const Vector3 origin = anObject.transform().position();
    const Vector3 forward = anObject.transform().forward().Normalized();
    Character* best = nullptr;
    // The argument is squared here, so it acts as a plain distance: 20 becomes 400 and admits
    // enemies up to 20 units away.
    float bestDistance = aMaxSqrMagnitude * aMaxSqrMagnitude;
    for (Character* character : Characters()) {
        if (!character->IsEnemySoldier() || character->isDead()) continue;
        const Vector3 position = character->transform().position();
        if (Vector3::Angle(position - origin, forward) > aMaxAngle) continue;
        const float height = anObject.transform().InverseTransformPoint(position).y;
        // Height is measured in anObject's local space and must lie from -2 up to but not
        // including 0: a position at -1 passes, one level with the object does not.
        if (height < -2.0f || height >= 0.0f) continue;
        const float distance = (position - origin).SqrMagnitude();
        // Shrinking the limit leaves the nearest candidate at the end; of two at equal distance
        // the later child wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = character;
        }
    }
    return best;
}

void CharacterManager::AllowInputEnemies(bool aState) {
    for (Character* character : Characters()) {
        if (character->IsEnemySoldier()) character->AllowInput(aState);
    }
}

TargetData CharacterManager::GetTargetData(const SceneObject& anAsker) {
    TargetData data;
    Tolvek* hero = Scripts::tolvek.Get();
    // Without a living hero the default TargetData goes back, so callers test its target flag
    // before using the rest.
    if (hero == nullptr || hero->isDead()) return data;
    SceneObject* target = hero->TargetObject();
    if (target == nullptr) return data;
    const Vector3 from = anAsker.transform().position();
    const Vector3 to = target->transform().position();
    data.target = true;
    data.targetObject = *target;
    data.position = to;
    data.distance = Vector3::Distance(from, to);
    data.distanceLeveled = Vector3::Distance({from.x, 0.0f, from.z}, {to.x, 0.0f, to.z});
    // Positive when the asker stands higher. From (0, 12, 0) to (3, 0, 4) the distance is 13, the
    // levelled distance 5 and the offset 12.
    data.verticalOffset = from.y - to.y;
    return data;
}
