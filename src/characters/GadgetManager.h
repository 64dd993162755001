#pragma once
// The hero's gadget kinds, and what others ask about them. A gadget that takes effect in a
// feature above the hero (the pick-ups' magnet) is published when it is made: that feature
// listens to onGadgetInitialized.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

class Gadget;

class GadgetManager {
public:
    GadgetManager() = delete;

    // The gadgets a pick-up can give. RabbitsFoot is a gadget kind too, but none of these.
    enum class GADGETS { TimeFreeze = 0, Pigeon = 1, Magnet = 2, CashForKills = 3, RapidFire = 4 };
    static constexpr std::string_view kGadgetNames[] = {"TimeFreeze", "Pigeon", "Magnet", "CashForKills",
                                                        "RapidFire"};
    static std::string_view Name(GADGETS aGadget) { return kGadgetNames[static_cast<int>(aGadget)]; }

    // A gadget was made for the hero (its type).
    static inline platform::Event<std::string_view> onGadgetInitialized;

    // True when the hero of the scene owns a gadget of type aGadgetName.
    static bool GadgetOwned(std::string_view aGadgetName);
    // A gadget of the class aName, not yet initialised; nullptr (logged) for an unknown name.
    static std::unique_ptr<Gadget> Create(std::string_view aName);

    static void Initialize() {}
    static void Reset() {}
};
