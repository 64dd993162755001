#pragma once
// Kinds created from class names held in data and documents: component kinds ("Car",
// "TankAIController") and plain gameplay classes (weapons, powers, gadgets). Every kind is entered
// by an explicit registration list that the program calls at start-up; nothing registers itself
// during static initialisation.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;
class SceneObject;
class KindFieldTable;
template <class T>
class KindFields;

class TypeRegistry {
public:
    struct Kind {
        std::string name;
        std::type_index type;
        std::type_index base;           // Component for component kinds
        std::function<void*()> create;  // a new instance, as a pointer to base
        // The fields documents may set and clones copy (component kinds; may be null: none).
        std::shared_ptr<const KindFieldTable> fields;
        bool IsComponent() const;
    };

    // Registers T under aName. Registering the same kind again is harmless; another kind under a
    // taken name is refused (logged, false).
    template <class T>
    static bool RegisterComponent(std::string aName) {
        static_assert(std::is_base_of_v<Component, T>, "a component kind derives from Component");
        return Add(Kind{std::move(aName), typeid(T), ComponentType(),
                        [] { return static_cast<void*>(static_cast<Component*>(new T())); }, nullptr});
    }
    // The same, with the fields the kind reads from documents (KindFields.h).
    template <class T>
    static bool RegisterComponent(std::string aName, KindFields<T> aFields) {
        static_assert(std::is_base_of_v<Component, T>, "a component kind derives from Component");
        return Add(Kind{std::move(aName), typeid(T), ComponentType(),
                        [] { return static_cast<void*>(static_cast<Component*>(new T())); },
                        std::make_shared<const KindFields<T>>(std::move(aFields))});
    }
    template <class Base, class T>
    static bool RegisterClass(std::string aName) {
        static_assert(std::is_base_of_v<Base, T>, "the class derives from the base it is created as");
        return Add(Kind{std::move(aName), typeid(T), typeid(Base),
                        [] { return static_cast<void*>(static_cast<Base*>(new T())); }, nullptr});
    }

    // nullptr when no kind has that name.
    static const Kind* Find(std::string_view aName);
    // Adds a component of the named kind (hooks run as with AddComponent); nullptr when the name
    // is not a registered component kind.
    static Component* AddComponent(SceneObject& aObject, std::string_view aName);
    // A new instance of the named class; nullptr when the name is unknown or was registered with
    // another base.
    template <class Base>
    static std::unique_ptr<Base> Create(std::string_view aName) {
        const Kind* kind = Find(aName);
        if (!kind || kind->base != std::type_index(typeid(Base))) return nullptr;
        return std::unique_ptr<Base>(static_cast<Base*>(kind->create()));
    }
    // The registered name of a type, or its class name without namespaces.
    static std::string NameOf(const std::type_info& aType);
    // The names of every registered component kind, in name order.
    static std::vector<std::string> ComponentNames();
    // Forgets every kind (tests).
    static void Clear();

private:
    static bool Add(Kind aKind);
    static std::type_index ComponentType();
};

}  // namespace platform
