/*
 * Passes the ownership question to the scene's hero, so without a hero the answer is false, and
 * makes gadgets by class name through the type registry; the caller owns and initialises the
 * result.
 */
#include "characters/GadgetManager.h"

#include "characters/Gadget.h"
#include "characters/Tolvek.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

bool GadgetManager::GadgetOwned(std::string_view aGadgetName) {
    const Tolvek* hero = Scripts::tolvek.Get();
    return hero != nullptr && hero->GadgetOwned(aGadgetName);
}

std::unique_ptr<Gadget> GadgetManager::Create(std::string_view aName) {
    std::unique_ptr<Gadget> made = platform::TypeRegistry::Create<Gadget>(aName);
    if (!made) platform::Log::Error("[GadgetManager] There is no gadget " + std::string(aName) + ".");
    return made;
}
