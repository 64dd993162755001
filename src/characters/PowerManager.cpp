/*
 * Turns power names into enum values and enum values into power objects, which the caller owns and
 * initialises.
 */
#include "characters/PowerManager.h"

#include <string>

#include "characters/Power.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

bool PowerManager::FromName(std::string_view aName, POWERS& aPower) {
    for (int i = 0; i < kCount; ++i) {
        if (kPowerNames[i] == aName) {
            aPower = static_cast<POWERS>(i);
            return true;
        }
    }
    // aPower keeps its old value here; the caller picks the fallback.
    return false;
}

std::unique_ptr<Power> PowerManager::Create(POWERS aPower) {
    const std::string name = "Power" + std::string(Name(aPower));
    std::unique_ptr<Power> made = platform::TypeRegistry::Create<Power>(name);
    if (!made) {
        platform::Log::Error("[PowerManager] There is no power " + name + ".");
        // Never null, so the hero can call the result unchecked.
        return std::make_unique<PowerNone>();
    }
    return made;
}
