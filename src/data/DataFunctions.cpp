/*
 * Finds shared records in two steps, set first and then record, and turns lists of numeric entries
 * into vectors and colours. A failed lookup ends in a DataError, never in a null result.
 */
#include "data/DataFunctions.h"

#include "data/Data.h"

namespace GenericFunctionsScript {

std::string SharedRecordPlace(std::string_view aSet, std::string_view aName) {
    return std::string(Data::sharedDocumentName) + ", " + std::string(aSet) + "/" + std::string(aName);
}

const DataDictionary& SharedRecord(std::string_view aSet, std::string_view aName) {
    // A null Data::Shared gives a null set too, so it ends in the same error as an absent set.
    const DicEntry* set = Data::Shared ? Data::Shared->Find(aSet) : nullptr;
    if (!set || set->type() != EntryType::DICT)
        throw DataError(std::string(Data::sharedDocumentName) + ": no set " + std::string(aSet));
    const DicEntry* record = set->d().Find(aName);
    if (!record || record->type() != EntryType::DICT)
        throw DataError(SharedRecordPlace(aSet, aName) + ": no such record");
    return record->d();
}

platform::Vector3 VectorFromList(const DataList& aList) { return Vector3FromEntries(aList); }

platform::Vector2 Vector2FromList(const DataList& aList) { return Vector2FromEntries(aList); }

platform::Color ColorFromList(const DataList& aList) {
    if (aList.size() < 3) {
        throw DataError("A colour needs 3 or 4 values but the list holds " + std::to_string(aList.size()));
    }
    const bool hasAlpha = aList.size() != 3;
    // The first element alone picks the kind, so a list mixing kinds throws in f() or i().
    // Integers {255, 51, 0} give about {1.0, 0.2, 0.0} with alpha 1.
    if (aList[0].type() == EntryType::FLOAT) {
        return {aList[0].f(), aList[1].f(), aList[2].f(), hasAlpha ? aList[3].f() : 1.0f};
    }
    const auto channel = [&](std::size_t aIndex) {
        return static_cast<float>(aList[aIndex].i()) * COLORINTTOFLOAT;
    };
    return {channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 1.0f};
}

}  // namespace GenericFunctionsScript
