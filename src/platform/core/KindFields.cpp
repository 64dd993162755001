/*
 * Gives each field type a readable phrase for what a document must hold, and looks up a kind's
 * fields by name.
 */
#include "platform/core/KindFields.h"

namespace platform {

const char* FieldTypeName(FieldType aType) {
    switch (aType) {
        case FieldType::Bool: return "a boolean";
        case FieldType::Int: return "an integer";
        case FieldType::Float: return "a number";
        case FieldType::String: return "a string";
        case FieldType::Vector2: return "an array of 2 numbers";
        case FieldType::Vector3: return "an array of 3 numbers";
        case FieldType::Color: return "an array of 3 or 4 numbers";
        case FieldType::StringList: return "an array of strings";
        case FieldType::Curve:
            return "an array of keys [time, value] or [time, value, inTangent, outTangent]";
        case FieldType::Enum: return "the name of a value";
        case FieldType::ObjectRef: return "an object path or null";
    }
    // Reached only by a value that matches no enumerator.
    return "a value";
}

const KindField* KindFieldTable::Find(std::string_view aName) const {
    // Exact, case-sensitive scan in the order of registration, so the first of two equal names
    // wins. The pointer aims into pFields and goes stale when a later Add makes the vector grow.
    for (const KindField& field : pFields)
        if (field.name == aName) return &field;
    return nullptr;
}

}  // namespace platform
