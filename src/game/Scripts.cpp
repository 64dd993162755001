/*
 * Empties all ten entries of the registry, so an entry added there needs its own line here.
 */
#include "game/Scripts.h"

#include "game/VehicleAccess.h"

void Scripts::Clear() {
    audioManager.reset();
    inputManager.reset();
    medalsManager.reset();
    levelScript.Reset();
    tolvek.Reset();
    map.Reset();
    vehicleAccess.reset();
    interfaceScript.Reset();
    cheatManager.reset();
    advertising.Reset();
}
