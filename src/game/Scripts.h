#pragma once
// The registry of the game's single instances: the managers that live for the whole run, and the
// components of the current game scene that other features reach. Entries are empty until their
// owner fills them (see RegistryEntry.h for the two ways of reading one).
//
// This folder is the bottom of the gameplay layer: the registry names its entries' types without
// including them, so that every feature can reach the registry without reaching up.
#include "game/RegistryEntry.h"

class AdvertisingSample;
class AudioManager;
class CheatManager;
class InputManager;
class InterfaceController;
class InterfaceScript;
class LevelScript;
class Map;
class MedalsManager;
class Tolvek;
class VehicleAccess;

class Scripts {
public:
    Scripts() = delete;

    static inline registry::Owned<AudioManager> audioManager{"audioManager"};
    static inline registry::Owned<InputManager> inputManager{"inputManager"};
    // Filled by the game data's start, after the save is read.
    static inline registry::Owned<MedalsManager> medalsManager{"medalsManager"};
    // The level script of the current game scene; empty when it is gone.
    static inline registry::Linked<LevelScript> levelScript{"levelScript"};
    // The hero of the current game scene; empty before he is created and once he is gone.
    static inline registry::Linked<Tolvek> tolvek{"tolvek"};
    // The map of the current game scene; empty when it is gone.
    static inline registry::Linked<Map> map{"map"};
    // The vehicles as the hero on foot sees them (game/VehicleAccess.h); empty until the vehicle
    // registry sets it.
    static inline registry::Owned<VehicleAccess> vehicleAccess{"vehicleAccess"};
    // The interface controller of the current game scene; empty when it is gone.
    static inline registry::Linked<InterfaceScript> interfaceScript{"interfaceScript"};
    static inline registry::Owned<CheatManager> cheatManager{"cheatManager"};
    // The advertising component of the current game scene (on "MyEdit"); empty when it is gone.
    static inline registry::Linked<AdvertisingSample> advertising{"advertising"};

    // The interface controller as the panels below it see it; nullptr when there is none.
    static InterfaceController* interfaceController();

    // Creates the managers that live for the whole run (the start-up's composition, in app/).
    static void Initialize();
    // Empties every entry (part of the run state's reset).
    static void Clear();
};
