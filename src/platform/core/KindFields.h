#pragma once
// The field table of a component kind: which fields a template or scene document may set on it,
// of what type, and which member each one fills. A kind declares its table when it is registered:
//
//     TypeRegistry::RegisterComponent<Tank>("Tank", KindFields<Tank>()
//         .Add("mass", &Tank::mass)
//         .Add("turret", &Tank::turret));          // Ref<SceneObject>: another object of the tree
//
// Documents set exactly these fields (any other name is an error), and cloning an object copies
// them (and whatever else the kind's CopyAlso copies). References name objects of the same document by path
// and are resolved after the whole tree is built; a clone's references into its own subtree point at the
// clone's objects.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {

class SceneObject;

enum class FieldType {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    StringList,
    Curve,
    Enum,
    ObjectRef
};

const char* FieldTypeName(FieldType aType);

// A field's value: an Enum is held by the enumerator's name, an ObjectRef by its object.
using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Color,
                                std::vector<std::string>, AnimationCurve, SceneObject*>;

struct KindField {
    std::string name;
    FieldType type;
    std::vector<std::string> enumerators;  // Enum only, in declaration order
    std::function<void(Component&, const FieldValue&)> set;
    std::function<FieldValue(const Component&)> get;
};

class KindFieldTable {
public:
    const std::vector<KindField>& fields() const { return pFields; }
    const KindField* Find(std::string_view aName) const;
    // Copies what a clone needs beyond the fields (meshes, materials, runtime settings); may be empty.
    const std::function<void(const Component&, Component&)>& copyRest() const { return pCopyRest; }

protected:
    std::vector<KindField> pFields;
    std::function<void(const Component&, Component&)> pCopyRest;
};

template <class T>
class KindFields : public KindFieldTable {
public:
    KindFields& Add(std::string aName, bool T::*aMember) {
        return Plain(std::move(aName), FieldType::Bool, aMember);
    }
    KindFields& Add(std::string aName, int T::*aMember) {
        return Plain(std::move(aName), FieldType::Int, aMember);
    }
    KindFields& Add(std::string aName, float T::*aMember) {
        return Plain(std::move(aName), FieldType::Float, aMember);
    }
    KindFields& Add(std::string aName, std::string T::*aMember) {
        return Plain(std::move(aName), FieldType::String, aMember);
    }
    KindFields& Add(std::string aName, Vector2 T::*aMember) {
        return Plain(std::move(aName), FieldType::Vector2, aMember);
    }
    KindFields& Add(std::string aName, Vector3 T::*aMember) {
        return Plain(std::move(aName), FieldType::Vector3, aMember);
    }
    KindFields& Add(std::string aName, Color T::*aMember) {
        return Plain(std::move(aName), FieldType::Color, aMember);
    }
    KindFields& Add(std::string aName, std::vector<std::string> T::*aMember) {
        return Plain(std::move(aName), FieldType::StringList, aMember);
    }
    KindFields& Add(std::string aName, AnimationCurve T::*aMember) {
        return Plain(std::move(aName), FieldType::Curve, aMember);
    }

    // A field behind a getter and a setter (kinds that react to a change: a collider's size).
    template <class Get, class Set>
    KindFields& AddProperty(std::string aName, Get aGetter, Set aSetter) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        KindField field{std::move(aName), TypeOf<V>(), {}, {}, {}};
        field.set = [aSetter](Component& aComponent, const FieldValue& aValue) {
            std::invoke(aSetter, static_cast<T&>(aComponent), std::get<V>(aValue));
        };
        field.get = [aGetter](const Component& aComponent) -> FieldValue {
            return std::invoke(aGetter, static_cast<const T&>(aComponent));
        };
        pFields.push_back(std::move(field));
        return *this;
    }

    // A reference to another object of the tree, or to a component of kind C on it (empty when
    // that object carries none).
    template <class C>
    KindFields& Add(std::string aName, Ref<C> T::*aMember) {
        KindField field{std::move(aName), FieldType::ObjectRef, {}, {}, {}};
        field.set = [aMember](Component& aComponent, const FieldValue& aValue) {
            SceneObject* object = std::get<SceneObject*>(aValue);
            if constexpr (std::is_same_v<C, SceneObject>) {
                static_cast<T&>(aComponent).*aMember = Ref<SceneObject>(object);
            } else {
                static_cast<T&>(aComponent).*aMember =
                    Ref<C>(object ? object->template GetComponent<C>() : nullptr);
            }
        };
        field.get = [aMember](const Component& aComponent) -> FieldValue {
            C* target = (static_cast<const T&>(aComponent).*aMember).Get();
            if constexpr (std::is_same_v<C, SceneObject>) {
                return target;
            } else {
                return target ? &target->sceneObject() : static_cast<SceneObject*>(nullptr);
            }
        };
        pFields.push_back(std::move(field));
        return *this;
    }

    // An enumeration written as the name of one of its values.
    template <class E>
    KindFields& AddEnum(std::string aName, E T::*aMember, std::vector<std::pair<std::string, E>> aNames) {
        KindField field{std::move(aName), FieldType::Enum, {}, {}, {}};
        for (const auto& entry : aNames) field.enumerators.push_back(entry.first);
        field.set = [aMember, aNames](Component& aComponent, const FieldValue& aValue) {
            const std::string& text = std::get<std::string>(aValue);
            for (const auto& [name, value] : aNames) {
                if (name == text) static_cast<T&>(aComponent).*aMember = value;
            }
        };
        field.get = [aMember, aNames](const Component& aComponent) -> FieldValue {
            const E current = static_cast<const T&>(aComponent).*aMember;
            for (const auto& [name, value] : aNames) {
                if (value == current) return name;
            }
            return std::string();
        };
        pFields.push_back(std::move(field));
        return *this;
    }

    // What a clone copies besides the fields: aCopy(original, copy) runs after the fields are set
    // and before the copy's OnCreate.
    KindFields& CopyAlso(std::function<void(const T&, T&)> aCopy) {
        pCopyRest = [copy = std::move(aCopy)](const Component& aFrom, Component& aTo) {
            copy(static_cast<const T&>(aFrom), static_cast<T&>(aTo));
        };
        return *this;
    }

private:
    template <class V>
    static constexpr FieldType TypeOf() {
        if constexpr (std::is_same_v<V, bool>) return FieldType::Bool;
        else if constexpr (std::is_same_v<V, int>) return FieldType::Int;
        else if constexpr (std::is_same_v<V, float>) return FieldType::Float;
        else if constexpr (std::is_same_v<V, std::string>) return FieldType::String;
        else if constexpr (std::is_same_v<V, Vector2>) return FieldType::Vector2;
        else if constexpr (std::is_same_v<V, Vector3>) return FieldType::Vector3;
        else if constexpr (std::is_same_v<V, Color>) return FieldType::Color;
        else if constexpr (std::is_same_v<V, AnimationCurve>) return FieldType::Curve;
        else {
            static_assert(std::is_same_v<V, std::vector<std::string>>,
                          "a property of a type documents cannot hold");
            return FieldType::StringList;
        }
    }

    template <class V>
    KindFields& Plain(std::string aName, FieldType aType, V T::*aMember) {
        KindField field{std::move(aName), aType, {}, {}, {}};
        field.set = [aMember](Component& aComponent, const FieldValue& aValue) {
            static_cast<T&>(aComponent).*aMember = std::get<V>(aValue);
        };
        field.get = [aMember](const Component& aComponent) -> FieldValue {
            return static_cast<const T&>(aComponent).*aMember;
        };
        pFields.push_back(std::move(field));
        return *this;
    }
};

}  // namespace platform
