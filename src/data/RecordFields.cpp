/*
 * Converts list entries to vectors and string lists for the record mapping, and gives each field
 * kind a readable name.
 */
#include "data/RecordFields.h"

const char* FieldKindName(FieldKind aKind) {
    switch (aKind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::String: return "string";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::StringList: return "list of strings";
        case FieldKind::Vector3: return "3-vector";
        case FieldKind::Vector2: return "2-vector";
        case FieldKind::Enum: return "enumeration";
    }
    return "unknown";
}

namespace {

// Checks just the minimum, so surplus elements pass and the vector conversions ignore them.
void RequireLength(const DataList& aList, std::size_t aLength, const char* aWhat) {
    if (aList.size() < aLength) {
        throw DataError(std::string("A ") + aWhat + " needs " + std::to_string(aLength) +
                        " values but the list holds " + std::to_string(aList.size()));
    }
}

}  // namespace

platform::Vector3 Vector3FromEntries(const DataList& aList) {
    RequireLength(aList, 3, "3-vector");
    // Integers are not converted: an INT 2 in [1.0, 2, 3.0] makes f() throw.
    return {aList[0].f(), aList[1].f(), aList[2].f()};
}

platform::Vector2 Vector2FromEntries(const DataList& aList) {
    RequireLength(aList, 2, "2-vector");
    return {aList[0].f(), aList[1].f()};
}

std::vector<std::string> StringsFromEntries(const DataList& aList) {
    std::vector<std::string> strings;
    strings.reserve(aList.size());
    // One element of another kind throws and the partly filled result is discarded, so the record
    // member being set stays as it was.
    for (const DicEntry& entry : aList) strings.push_back(entry.s());
    return strings;
}
