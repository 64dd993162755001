/*
 * Copies the state of the named inputs into the controller's fields once a frame. Update hands
 * over to ReadInput unless the game is paused, and then the fields keep their last values. The
 * turn is the exception: it goes straight to the transform. The digital pad latches carry over
 * from frame to frame.
 */
#include "characters/CharacterUserInput.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"

using platform::Input;

namespace {

bool Bought(std::string_view anItem) {
    return std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), anItem) !=
           GameData::boughtShopItems.end();
}

}  // namespace

void CharacterUserInput::Update() {
    if (Data::pause) return;
    ReadInput();
}

void CharacterUserInput::ReadInput() {
    horAxis = Input::GetAxis("Horizontal");
    verAxis = Input::GetAxis("Vertical");
    transform().Rotate(platform::Vector3::Up(), Input::GetAxis("Mouse X") * GameData::mouseSensitivity * 0.6f,
                       platform::Space::World);
    // A click pressed and released within one frame (a quick click on a slow frame) is a shot too.
    primaryFire = Input::GetButton("Fire1") || Input::GetButtonDown("Fire1") ||
                  Input::GetAxis("Fire1 Joystick Trigger") > 0.0f;
    secondaryFire = Input::GetButton("Fire2") || Input::GetButtonDown("Fire2") ||
                    Input::GetAxis("Fire2 Joystick Trigger") > 0.0f;

    // The pad is an axis without a "pressed this frame" of its own, so the latches make one. Held
    // right for three frames it reads 1, 1, 1, but padRight is true in the first alone.
    const float pad = Input::GetAxis("D-Pad Horizontal");
    bool padLeft = false;
    bool padRight = false;
    if (pad > 0.0f && !dpadRight) padRight = dpadRight = true;
    if (pad < 0.0f && !dpadLeft) padLeft = dpadLeft = true;
    if (pad == 0.0f) dpadLeft = dpadRight = false;

    const float scroll = Input::GetAxis("Mouse ScrollWheel");
    nextPrimary = padLeft || scroll < 0.0f || Input::GetButtonDown("NextPrimaryWeapon");
    previousPrimary = padRight || scroll > 0.0f || Input::GetButtonDown("PreviousPrimaryWeapon");

    if (Bought("ShopItem5")) {
        // Clearing both first makes a key's release count for a single frame.
        buildVehicle = false;
        selectedVehicle = -1;
        bool zero = false;
        for (int n = 0; n <= 9; ++n) {
            if (!Input::GetKeyUp(platform::Key::Digit(n))) continue;
            if (n == 0) zero = true;
            else selectedVehicle = n;
        }
        // Of several digits released together the highest wins, except that 0 beats them all: 3
        // and 7 give 7, 0 and 7 give 0.
        if (zero) selectedVehicle = 0;
        if (zero || selectedVehicle > 0) {
            buildVehicle = true;
            if (AudioManager* audio = Scripts::audioManager.get()) audio->PlaySFX("Interface/Equip");
        }
    }

    use = Input::GetButtonDown("Use");
    jump = Input::GetButtonDown("Jump");
    bulletTime = Input::GetButton("TolvekTime") || Input::GetButton("LeftAnalogButton");
}

void CharacterUserInput::Reset() {
    previousPrimary = false;
    horAxis = verAxis = 0.0f;
    primaryFire = secondaryFire = powerOn = use = jump = dive = bulletTime = nextPrimary = false;
}
