#include "app/InputManager.h"

#include "app/InterfaceScript.h"
#include "app/LevelScript.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "platform/input/Input.h"

void InputManager::Update() {
    using platform::Input;
    if (!Data::pausingAllowed) return;
    if (!Input::GetKeyUp(platform::Key::Letter('p')) && !Input::GetKeyUp(platform::Key::Escape) &&
        !Input::GetButtonUp("Joystick Pause"))
        return;
    LevelScript* level = Scripts::levelScript.Get();
    if (!level) return;
    // A screen over the pause (settings, help, the quit question) keeps the pause until it is
    // closed, and a back the interface already used this frame is not a pause key as well.
    if (const InterfaceScript* interface = Scripts::interfaceScript.Get();
        interface && interface->OwnsBackInput())
        return;
    if (Data::pause) level->UnPauseGame();
    else level->PauseGame();
}
