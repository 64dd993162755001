/*
 * Creates the registry's audio and input managers and empties all its entries; the medals, level
 * and interface entries are left for other code to fill.
 */
#include "app/Scripts.h"

#include "app/InputManager.h"
#include "economy/MedalsManager.h"
#include "platform/core/Log.h"
#include "services/AudioManager.h"

void Scripts::Initialize() {
    platform::Log::Info("[Scripts] Initialize()");
    audioManager = std::make_shared<AudioManager>();
    inputManager = std::make_shared<InputManager>();
}

void Scripts::Clear() {
    audioManager.reset();
    inputManager.reset();
    medalsManager.reset();
    levelScript = nullptr;
    interfaceScript = nullptr;
    settingsDisplay = nullptr;
}
