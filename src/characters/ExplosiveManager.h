#pragma once
// The hero's explosive kinds. Each one is the class "Explosive" + its name (ExplosiveGrenade),
// made through the type registry, and reads the "Explosives" record of that name.
#include <memory>
#include <string>
#include <string_view>

class Explosive;

class ExplosiveManager {
public:
    ExplosiveManager() = delete;

    enum class EXPLOSIVES { Grenade = 0 };
    static constexpr std::string_view kExplosiveNames[] = {"Grenade"};
    static constexpr int kCount = 1;
    static std::string_view Name(EXPLOSIVES anExplosive) {
        return kExplosiveNames[static_cast<int>(anExplosive)];
    }
    // The value named aName; false when there is none.
    static bool FromName(std::string_view aName, EXPLOSIVES& anExplosive);
    // An explosive of the kind "Explosive" + Name(anExplosive), not yet initialised; a plain
    // Explosive (which throws nothing) when the kind is not registered (logged).
    static std::unique_ptr<Explosive> Create(EXPLOSIVES anExplosive);

    // Nothing to set up or reset: the explosives live with the hero.
    static void Initialize() {}
    static void Reset() {}
};
