// The registry's managers are made here, where the start-up composes the game: the registry
// itself (game/) sits below every manager it holds.
#include "app/CheatManager.h"
#include "app/InputManager.h"
#include "app/InterfaceScript.h"
#include "audio/AudioManager.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"

void Scripts::Initialize() {
    platform::Log::Info("[Scripts] Initialize()");
    audioManager = std::make_shared<AudioManager>();
    inputManager = std::make_shared<InputManager>();
    cheatManager = std::make_shared<CheatManager>();
}

InterfaceController* Scripts::interfaceController() { return interfaceScript.Get(); }
