#pragma once
// The field table of a data record: which keys of a record's dictionary fill which members, and
// of what kind. A record type declares its table once; the mapping needs nothing else of it.
//
//     const RecordFields<MissionData>& MissionData::Fields() {
//         static const auto table = RecordFields<MissionData>()
//             .Add("mission", &MissionData::mission)
//             .Add("target", &MissionData::target);
//         return table;
//     }
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "data/DataDictionary.h"
#include "data/DataError.h"
#include "platform/core/Vector.h"

// A value of the wrong kind in a record: names the field it was meant for.
class RecordFieldError : public DataError {
public:
    RecordFieldError(const std::string& aMessage, std::string aField)
        : DataError(aMessage), field(std::move(aField)) {}
    std::string field;
};

enum class FieldKind { Bool, String, Int, Float, StringList, Vector3, Vector2, Enum };

const char* FieldKindName(FieldKind aKind);

// The value of a list entry as a vector; the list needs at least as many FLOAT elements.
platform::Vector3 Vector3FromEntries(const DataList& aList);
platform::Vector2 Vector2FromEntries(const DataList& aList);
std::vector<std::string> StringsFromEntries(const DataList& aList);

template <class R>
class RecordFields {
public:
    using Member =
        std::variant<bool R::*, std::int32_t R::*, float R::*, std::string R::*,
                     std::vector<std::string> R::*, platform::Vector3 R::*, platform::Vector2 R::*>;

    struct Field {
        std::string name;
        FieldKind kind;
        Member member;                                        // unused for enumerations
        std::function<bool(R&, const std::string&)> setEnum;  // false when no enumerator matches
        std::vector<std::string> enumerators;                 // the names an enumeration takes
        bool required = false;                                // every record must give it
    };

    RecordFields& Add(std::string aName, bool R::*aMember) { return Push(aName, FieldKind::Bool, aMember); }
    RecordFields& Add(std::string aName, std::int32_t R::*aMember) {
        return Push(aName, FieldKind::Int, aMember);
    }
    RecordFields& Add(std::string aName, float R::*aMember) { return Push(aName, FieldKind::Float, aMember); }
    RecordFields& Add(std::string aName, std::string R::*aMember) {
        return Push(aName, FieldKind::String, aMember);
    }
    RecordFields& Add(std::string aName, std::vector<std::string> R::*aMember) {
        return Push(aName, FieldKind::StringList, aMember);
    }
    RecordFields& Add(std::string aName, platform::Vector3 R::*aMember) {
        return Push(aName, FieldKind::Vector3, aMember);
    }
    RecordFields& Add(std::string aName, platform::Vector2 R::*aMember) {
        return Push(aName, FieldKind::Vector2, aMember);
    }

    // An enumeration field set from a STRING naming one of its enumerators exactly.
    template <class E>
    RecordFields& AddEnum(std::string aName, E R::*aMember, std::vector<std::pair<std::string, E>> aNames) {
        Field field{std::move(aName), FieldKind::Enum, Member{}, {}, {}, false};
        for (const auto& [name, value] : aNames) field.enumerators.push_back(name);
        field.setEnum = [aMember, names = std::move(aNames)](R& aRecord, const std::string& aText) {
            for (const auto& [name, value] : names) {
                if (name == aText) {
                    aRecord.*aMember = value;
                    return true;
                }
            }
            return false;
        };
        pFields.push_back(std::move(field));
        return *this;
    }

    // Marks the field added last as one every record must give: mapping a record without it is a
    // DataError, as a value of the wrong kind is.
    RecordFields& Required() {
        if (!pFields.empty()) pFields.back().required = true;
        return *this;
    }

    const std::vector<Field>& Fields() const { return pFields; }

    const Field* Find(std::string_view aName) const {
        for (const Field& field : pFields) {
            if (field.name == aName) return &field;
        }
        return nullptr;
    }

    // Sets every field whose name is a key of the dictionary, in declaration order. Keys that
    // name no field are ignored; a required field without its key ends the mapping with a
    // DataError. A value of the wrong kind ends the mapping with a DataError
    // naming the field; fields set before it keep their values.
    void Apply(const DataDictionary& aDictionary, R& aRecord) const {
        for (const Field& field : pFields) {
            const DicEntry* entry = aDictionary.Find(field.name);
            if (entry == nullptr) {
                if (field.required)
                    throw RecordFieldError("The record has no \"" + field.name + "\", which it needs",
                                           field.name);
                continue;
            }
            try {
                Set(field, *entry, aRecord);
            } catch (const DataError& error) {
                throw RecordFieldError(std::string(error.what()) + " (field \"" + field.name + "\")",
                                       field.name);
            }
        }
    }

private:
    RecordFields& Push(std::string& aName, FieldKind aKind, Member aMember) {
        pFields.push_back(Field{std::move(aName), aKind, aMember, {}, {}, false});
        return *this;
    }

    static void Set(const Field& aField, const DicEntry& aEntry, R& aRecord) {
        if (aField.kind == FieldKind::Enum) {
            if (!aField.setEnum(aRecord, aEntry.s())) {
                throw DataError("\"" + aEntry.s() + "\" names no value of this field");
            }
            return;
        }
        std::visit(
            [&](auto aMember) {
                using Value = std::remove_reference_t<decltype(aRecord.*aMember)>;
                if constexpr (std::is_same_v<Value, bool>) aRecord.*aMember = aEntry.b();
                else if constexpr (std::is_same_v<Value, std::int32_t>) aRecord.*aMember = aEntry.i();
                else if constexpr (std::is_same_v<Value, float>) aRecord.*aMember = aEntry.f();
                else if constexpr (std::is_same_v<Value, std::string>) aRecord.*aMember = aEntry.s();
                else if constexpr (std::is_same_v<Value, std::vector<std::string>>)
                    aRecord.*aMember = StringsFromEntries(aEntry.l());
                else if constexpr (std::is_same_v<Value, platform::Vector3>)
                    aRecord.*aMember = Vector3FromEntries(aEntry.l());
                else aRecord.*aMember = Vector2FromEntries(aEntry.l());
            },
            aField.member);
    }

    std::vector<Field> pFields;
};
