#include "game/Scripts.h"

void Scripts::Clear() {
    audioManager.reset();
    inputManager.reset();
    medalsManager.reset();
    levelScript.Reset();
    interfaceScript.Reset();
    cheatManager.reset();
    advertising.Reset();
}
