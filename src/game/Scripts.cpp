#include "game/Scripts.h"

#include "game/VehicleAccess.h"

void Scripts::Clear() {
    audioManager.reset();
    inputManager.reset();
    medalsManager.reset();
    levelScript.Reset();
    interfaceScript.Reset();
    cheatManager.reset();
    tolvek.Reset();
    map.Reset();
    vehicleAccess.reset();
}
