#pragma once
// Helpers shared by every part of the game. This file holds the ones that turn data entries
// into records and values; the scene-graph lookups and formatters extend the namespace elsewhere.
#include <string>
#include <string_view>

#include "data/DataDictionary.h"
#include "data/RecordFields.h"
#include "platform/core/Vector.h"

namespace GenericFunctionsScript {

// 1/255 as a 32-bit float: integer colour channels are scaled by it.
inline constexpr float COLORINTTOFLOAT = 0.003921568859368563f;

// Fills the record from its dictionary by the record type's field table (R::Fields()) and
// returns the same record.
template <class R>
R& ParseDictionaryToClass(const DataDictionary& aDictionary, R& aClass) {
    R::Fields().Apply(aDictionary, aClass);
    return aClass;
}

// "SharedData.txt, Medals/Medal3" for messages.
std::string SharedRecordPlace(std::string_view aSet, std::string_view aName);

// The record aName of the shared data's set aSet. A missing set or record is a DataError naming the
// document, the set and the record.
const DataDictionary& SharedRecord(std::string_view aSet, std::string_view aName);

// The same record mapped onto R; a value of the wrong kind is a DataError naming the document, the
// set, the record and the field.
template <class R>
R ReadSharedRecord(std::string_view aSet, std::string_view aName) {
    R record;
    try {
        ParseDictionaryToClass(SharedRecord(aSet, aName), record);
    } catch (const RecordFieldError& error) {
        throw RecordFieldError(SharedRecordPlace(aSet, aName) + ": " + error.what(), error.field);
    }
    return record;
}

platform::Vector3 VectorFromList(const DataList& aList);
platform::Vector2 Vector2FromList(const DataList& aList);
// Float channels are taken as they are, integer channels scaled from 0..255. A fourth element,
// when the list does not hold exactly three, is the alpha.
platform::Color ColorFromList(const DataList& aList);

}  // namespace GenericFunctionsScript
