#pragma once
// The fields of every record type of the shared data, with the kind of entry each one needs.
// Record types that are read by record mapping list every field they declare, so that a key
// naming no field (a misspelling, which the game would silently ignore) is caught. Record types
// that have landed give their fields from their own mapping tables; for the others this table is
// their stand-in until they land.
#include <string>
#include <string_view>
#include <vector>

#include "data/DicEntry.h"

namespace content {

enum class Kind { Bool, Int, Float, String, StringList, Vector2, Vector3, Enum, Colour };

struct Field {
    std::string_view name;
    Kind kind;
    std::vector<std::string_view> enumerators = {};
};

struct RecordType {
    std::string_view set;
    std::vector<Field> fields;
    // Keys every record of the set writes: the game reads them without a fallback, or their
    // default breaks at run time (an empty effect name, a health of 0).
    std::vector<std::string_view> required;
    // Keys no record may write: the game overwrites them with something else that matters.
    std::vector<std::string_view> forbidden = {};
};

const std::vector<RecordType>& RecordTypes();

// The problems of one record against its type ("health: needs FLOAT, has INT"); empty when fine.
std::vector<std::string> CheckRecord(const RecordType& aType, const DataDictionary& aRecord);

const char* KindName(Kind aKind);

}  // namespace content
