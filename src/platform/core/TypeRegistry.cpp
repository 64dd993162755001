/*
 * Keeps a table from class names to kinds, so that objects can be created from names held in data.
 * Registration goes through Add(), which fills a map by name for lookup and creation and a second
 * map by type for NameOf(). AddComponent() finds a kind, calls its create function and hands the
 * new component to the object. Pointers from Find() stay valid while more kinds are added, but
 * Clear() ends them.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {

struct Registry {
    // std::less<> allows lookup by string_view without building a string; the map's order also
    // gives ComponentNames() its sorted result.
    std::map<std::string, TypeRegistry::Kind, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string ClassName(const char* aMangledName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(aMangledName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : aMangledName;
    std::free(demangled);
    // "platform::Foo" and "(anonymous namespace)::Foo" read as "Foo".
    const std::size_t templateStart = name.find('<');
    // The search runs backwards from the '<', so scopes inside template arguments are left alone:
    // "platform::Box<platform::Foo>" becomes "Box<platform::Foo>".
    const std::size_t separator = name.rfind("::", templateStart);
    if (separator != std::string::npos) name.erase(0, separator + 2);
    return name;
}

}  // namespace

std::type_index TypeRegistry::ComponentType() { return typeid(Component); }

bool TypeRegistry::Kind::IsComponent() const { return base == std::type_index(typeid(Component)); }

bool TypeRegistry::Add(Kind aKind) {
    Registry& registry = TheRegistry();
    const auto found = registry.byName.find(aKind.name);
    if (found != registry.byName.end()) {
        if (found->second.type == aKind.type) {
            if (aKind.fields) found->second.fields = std::move(aKind.fields);  // a later table wins
            return true;
        }
        Log::Error("[TypeRegistry] The name " + aKind.name + " is taken by another kind; " +
                   ClassName(found->second.type.name()) + " keeps it.");
        return false;
    }
    // emplace keeps an existing entry, so a type registered under two names reports the first.
    registry.nameByType.emplace(aKind.type, aKind.name);
    std::string name = aKind.name;
    registry.byName.emplace(std::move(name), std::move(aKind));
    return true;
}

std::vector<std::string> TypeRegistry::ComponentNames() {
    std::vector<std::string> names;
    for (const auto& [name, kind] : TheRegistry().byName)
        if (kind.IsComponent()) names.push_back(name);
    return names;
}

const TypeRegistry::Kind* TypeRegistry::Find(std::string_view aName) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byName.find(aName);
    return found == registry.byName.end() ? nullptr : &found->second;
}

Component* TypeRegistry::AddComponent(SceneObject& aObject, std::string_view aName) {
    const Kind* kind = Find(aName);
    if (!kind || !kind->IsComponent()) return nullptr;
    // create returns a void pointer made from the kind's base pointer, so this cast is valid only
    // after the IsComponent() check.
    std::unique_ptr<Component> component(static_cast<Component*>(kind->create()));
    return &aObject.AddComponent(std::move(component));
}

std::string TypeRegistry::NameOf(const std::type_info& aType) {
    const Registry& registry = TheRegistry();
    const auto found = registry.nameByType.find(std::type_index(aType));
    return found != registry.nameByType.end() ? found->second : ClassName(aType.name());
}

void TypeRegistry::Clear() {
    TheRegistry().byName.clear();
    TheRegistry().nameByType.clear();
}

}  // namespace platform
