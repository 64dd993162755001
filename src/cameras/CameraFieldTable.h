#pragma once
// The fields of a camera record by name, for code that changes one setting of a running camera
// ("lerp", "targetName", "target"). A value carries its own type; a field takes only a value of
// its own type (a float field also takes an integer).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "data/RecordFields.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

enum class CameraStates;

// Object fields (the followed object, the rig objects) hold a scene object; masks an integer.
using CameraSettingValue = std::variant<bool, std::int32_t, float, std::string, platform::Vector2,
                                        platform::Vector3, CameraStates, platform::SceneObject*>;

// "bool", "int", "float", "string", "2-vector", "3-vector", "state" or "scene object".
const char* CameraSettingTypeName(const CameraSettingValue& aValue);

template <class R>
class CameraFieldTable {
public:
    struct Entry {
        std::string name;
        std::function<CameraSettingValue(const R&)> get;
        std::function<bool(R&, const CameraSettingValue&)> set;  // false: a value of another type
    };

    // Every field of the record's mapping table except its enumerations (added with Add).
    CameraFieldTable& AddRecordFields(const RecordFields<R>& aFields) {
        for (const auto& field : aFields.Fields()) {
            if (field.kind == FieldKind::Enum) continue;
            std::visit([&](auto aMember) { AddMember(field.name, aMember); }, field.member);
        }
        return *this;
    }

    template <class V>
    CameraFieldTable& Add(std::string aName, V R::*aMember) {
        AddMember(aName, aMember);
        return *this;
    }

    CameraFieldTable& Add(std::string aName, platform::Ref<platform::SceneObject> R::*aMember) {
        pEntries.push_back(
            Entry{std::move(aName),
                  [aMember](const R& aRecord) -> CameraSettingValue { return (aRecord.*aMember).Get(); },
                  [aMember](R& aRecord, const CameraSettingValue& aValue) {
                      auto* const* object = std::get_if<platform::SceneObject*>(&aValue);
                      if (object == nullptr) return false;
                      aRecord.*aMember = platform::Ref<platform::SceneObject>(*object);
                      return true;
                  }});
        return *this;
    }

    // A layer mask, read and written as an integer.
    CameraFieldTable& Add(std::string aName, std::uint32_t R::*aMember) {
        pEntries.push_back(Entry{std::move(aName),
                                 [aMember](const R& aRecord) -> CameraSettingValue {
                                     return static_cast<std::int32_t>(aRecord.*aMember);
                                 },
                                 [aMember](R& aRecord, const CameraSettingValue& aValue) {
                                     const std::int32_t* mask = std::get_if<std::int32_t>(&aValue);
                                     if (mask == nullptr) return false;
                                     aRecord.*aMember = static_cast<std::uint32_t>(*mask);
                                     return true;
                                 }});
        return *this;
    }

    const Entry* Find(std::string_view aName) const {
        for (const Entry& entry : pEntries) {
            if (entry.name == aName) return &entry;
        }
        return nullptr;
    }

private:
    template <class V>
    void AddMember(const std::string& aName, V R::*aMember) {
        if constexpr (std::is_same_v<V, std::vector<std::string>>) {
            return;  // no camera record holds a list
        } else {
            pEntries.push_back(Entry{aName,
                                     [aMember](const R& aRecord) {
                                         return CameraSettingValue(std::in_place_type<V>, aRecord.*aMember);
                                     },
                                     [aMember](R& aRecord, const CameraSettingValue& aValue) {
                                         if (const V* value = std::get_if<V>(&aValue)) {
                                             aRecord.*aMember = *value;
                                             return true;
                                         }
                                         if constexpr (std::is_same_v<V, float>) {
                                             if (const std::int32_t* number =
                                                     std::get_if<std::int32_t>(&aValue)) {
                                                 aRecord.*aMember = static_cast<float>(*number);
                                                 return true;
                                             }
                                         }
                                         return false;
                                     }});
        }
    }

    std::vector<Entry> pEntries;
};
