/*
 * Maps the keys of the character and enemy AI records to class members and reads the records
 * through those maps. Each Fields() table is a function-local static, built on the first call and
 * handed out by reference afterwards. FromRecord passes the set's name and the record's key to the
 * shared reader and lets its DataError travel to the caller, which CharacterManager::AddCharacter
 * catches. The enemy record gets one more step after reading, because its base attack radius is
 * derived.
 */
#include "characters/CharacterData.h"

#include "data/DataFunctions.h"

// Required() takes no argument and applies to the field added just before it, so its place in the
// chain matters. The key "template" goes to templateName, as the word is reserved in C++.
const RecordFields<CharacterData>& CharacterData::Fields() {
    static const auto fields = RecordFields<CharacterData>()
                                   .Add("AI", &CharacterData::AI)
                                   .Add("AIData", &CharacterData::AIData)
                                   .Add("playerDead", &CharacterData::playerDead)
                                   .Add("template", &CharacterData::templateName)
                                   .Required()
                                   .Add("weapon", &CharacterData::weapon)
                                   .Required()
                                   .Add("explosive", &CharacterData::explosive)
                                   .Add("power", &CharacterData::power)
                                   .Add("health", &CharacterData::health)
                                   .Required()
                                   .Add("maxHealth", &CharacterData::maxHealth)
                                   .Required()
                                   .Add("healthAsPercentage", &CharacterData::healthAsPercentage)
                                   .Add("bulletTimeAsPercentage", &CharacterData::bulletTimeAsPercentage)
                                   .Add("godMode", &CharacterData::godMode)
                                   .Add("autoAim", &CharacterData::autoAim)
                                   .Add("speed", &CharacterData::speed)
                                   .Add("jumpHeight", &CharacterData::jumpHeight)
                                   .Add("score", &CharacterData::score)
                                   .Required()
                                   .Add("spawners", &CharacterData::spawners)
                                   .Add("pickUps", &CharacterData::pickUps);
    return fields;
}

CharacterData CharacterData::FromRecord(std::string_view aType) {
    return GenericFunctionsScript::ReadSharedRecord<CharacterData>("Characters", aType);
}

const RecordFields<CharacterEnemyData>& CharacterEnemyData::Fields() {
    static const auto fields = RecordFields<CharacterEnemyData>()
                                   .Add("homeRadius", &CharacterEnemyData::homeRadius)
                                   .Required()
                                   .Add("attackRadius", &CharacterEnemyData::attackRadius)
                                   .Required()
                                   .Add("sourceAttackRadius", &CharacterEnemyData::sourceAttackRadius);
    return fields;
}

CharacterEnemyData CharacterEnemyData::FromRecord(std::string_view aKey) {
    CharacterEnemyData data =
        GenericFunctionsScript::ReadSharedRecord<CharacterEnemyData>("CharactersAIData", aKey);
    // Overwrites whatever the record held under sourceAttackRadius. The copy has to follow the
    // read: CheckFutureVerticalOffset restores attackRadius from it, so a configured 10 can become
    // 30 at a ledge and return to 10.
    data.sourceAttackRadius = data.attackRadius;
    return data;
}
