/*
 * Turns names into explosive kinds and kinds into objects, with the name table indexed by the
 * enum's value, so both must keep the same order.
 */
#include "characters/ExplosiveManager.h"

#include "characters/Explosive.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

// The match is exact, and anExplosive is left untouched when nothing fits.
bool ExplosiveManager::FromName(std::string_view aName, EXPLOSIVES& anExplosive) {
    for (int i = 0; i < kCount; ++i) {
        if (kExplosiveNames[i] == aName) {
            anExplosive = static_cast<EXPLOSIVES>(i);
            return true;
        }
    }
    return false;
}

std::unique_ptr<Explosive> ExplosiveManager::Create(EXPLOSIVES anExplosive) {
    const std::string name = "Explosive" + std::string(Name(anExplosive));
    std::unique_ptr<Explosive> made = platform::TypeRegistry::Create<Explosive>(name);
    if (!made) {
        platform::Log::Error("[ExplosiveManager] There is no explosive " + name + ".");
        return std::make_unique<NoneExplosive>();
    }
    return made;
}
