#include "app/InputManager.h"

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
    if (Data::pause) level->UnPauseGame();
    else level->PauseGame();
}
