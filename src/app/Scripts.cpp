#include "app/Scripts.h"

#include "app/InputManager.h"
#include "economy/MedalsManager.h"
#include "platform/core/Log.h"

void Scripts::Initialize() {
    platform::Log::Info("[Scripts] Initialize()");
    inputManager = std::make_shared<InputManager>();
}

void Scripts::Clear() {
    inputManager.reset();
    medalsManager.reset();
    levelScript = nullptr;
    interfaceScript = nullptr;
}
