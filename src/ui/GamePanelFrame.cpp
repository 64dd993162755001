// The HUD's frame: every element from the running mission, the hero and the game data.
#include "ui/GamePanel.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "economy/PickUpData.h"
#include "economy/PickUpManager.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/KillStreak.h"
#include "missions/MissionManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "tweens/ValueTweens.h"
#include "ui/GamePanelParts.h"
#include "ui/HudRules.h"
#include "ui/Minimap.h"
#include "ui/PanelParts.h"

using platform::Log;
using platform::SceneObject;

using namespace hud;

// ---------------------------------------------------------------------------------------------
// The frame

void GamePanel::Update() {
    // Runs ahead of the checks below, so the touch controls are kept up to date between missions
    // and during the panel's own sequence too.
    UpdateTouchScreen();
    if (gamePanelSequenceInProgress || !MissionManager::missionInProgress || !MissionManager::missionData)
        return;
    const MissionData& running = *MissionManager::missionData;
    Tolvek* hero = Scripts::tolvek.Get();
    if (hero) {
        // Has to come before UpdateCrosshair, which chooses its type from the currentWeapon set
        // here.
        UpdateWeapon(*hero);
        UpdateCrosshair(*hero);
        UpdateExplosive(*hero);
        UpdateGadgets(*hero);
    }
    UpdateTarget(running);
    UpdateScore(running);
    UpdateCash();
    if (hero) {
        UpdatePlayer(*hero);
        UpdateHealth(*hero);
    }
    // Blanks the message on each frame that gets this far, so a text set once does not stay.
    SetText(messageText, std::string());
    UpdateTime(running);
    if (hero) {
        // Runs after UpdateExplosive and has the last word on whether the explosive panel shows.
        UpdateVehicle(*hero);
        UpdateBulletTime(*hero);
    }
}

void GamePanel::UpdateWeapon(Tolvek& aHero) {
    currentWeapon = std::string(WeaponManager::Name(aHero.currentWeapon));
    // The atlas is searched only when the name changes, not on every frame.
    if (weaponIconName != currentWeapon) {
        weaponIconName = currentWeapon;
        SetSprite(weaponIconImage, tolvek2IconsAtlas, currentWeapon, true);
    }
    const Weapon& held = aHero.weapon();
    Show(weaponInfinityIcon, held.unlimitedAmmo);
    if (weaponAmmo) {
        // The count and the infinity icon take turns. With unlimited ammo the count is hidden and
        // its old text left alone.
        Show(ObjectRef(&weaponAmmo->sceneObject()), !held.unlimitedAmmo);
        if (!held.unlimitedAmmo) SetText(weaponAmmo, std::to_string(held.ammo));
    }
    // The tweens mark a change of weapon, so oldWeapon must be updated after this test, or they
    // would never restart.
    if (currentWeapon != oldWeapon) {
        Restart(weaponTween);
        Restart(crosshairTweenScale);
        Restart(crosshairTweenAlpha);
    }
    oldWeapon = currentWeapon;
    // Cycling needs a second weapon to go to, and the hero on foot.
    SetTouchButton("CycleWeaponButton", aHero.amountOfWeapons >= 2 && !aHero.vehicleData.isInVehicle);
}

// Picks the sprite from the weapon or vehicle and from what lies under the pointer. A Remington
// aimed at an object on the Enemies layer gives "ShotgunOn" in yellow, and "ShotgunOff" in white
// otherwise. An empty type, as for a car, hides the crosshair.
void GamePanel::UpdateCrosshair(Tolvek& aHero) {
    const CharacterVehicleData& ride = aHero.vehicleData;
    const std::string_view type = hud::CrosshairType(currentWeapon, ride.isInVehicle, ride.type);
    if (type.empty()) {
        Show(crosshair, false);
        return;
    }
    currentObjectUnderMouse = GameData::currentObjectUnderMouse;
    const SceneObject* under = currentObjectUnderMouse.Get();
    const bool onTarget = under && (under->layer() == platform::NameToLayer("Units") ||
                                    under->layer() == platform::NameToLayer("Enemies"));
    platform::Image* image = crosshairImage.Get();
    if (!image) return;
    const std::string name = std::string(type) + (onTarget ? "On" : "Off");
    if (const auto sprite = SpriteOf(tolvek2CrosshairsAtlas, name); sprite != image->sprite())
        image->SetSprite(sprite);
    platform::Color colour = onTarget ? kAimYellow : platform::Color::White();
    // The image's current alpha is carried over, so setting the colour each frame does not undo a
    // fade in progress.
    colour.a = image->alpha();
    image->SetColor(colour);
}

// An empty kind and "None" both mean that no explosive is carried. UpdateVehicle uses the answer
// to show or hide the panel while the hero is on foot.
bool GamePanel::ExplosiveShown(const Tolvek& aHero) const {
    const std::string& kind = aHero.characterData.explosive;
    if (kind.empty() || kind == "None") return false;
    return aHero.UnlimitedExplosives() || aHero.ExplosiveAmmo() != 0;
}

// Fills in the panel's contents. With no explosive it returns without hiding anything, because
// UpdateVehicle hides the panel later in the same frame through ExplosiveShown.
void GamePanel::UpdateExplosive(Tolvek& aHero) {
    const std::string& kind = aHero.characterData.explosive;
    if (kind.empty() || kind == "None") return;
    if (explosiveIconName != kind) {
        explosiveIconName = kind;
        SetSprite(explosiveIconImage, tolvek2IconsAtlas, kind, false);
    }
    // Unlimited explosives come with the shop's item; the count is the grenades carried.
    if (aHero.UnlimitedExplosives()) {
        Show(explosiveInfinityIcon, true);
        if (explosiveAmmo) Show(ObjectRef(&explosiveAmmo->sceneObject()), false);
    } else if (aHero.ExplosiveAmmo() >= 1) {
        Show(explosiveInfinityIcon, false);
        if (explosiveAmmo) Show(ObjectRef(&explosiveAmmo->sceneObject()), true);
        SetText(explosiveAmmo, std::to_string(aHero.ExplosiveAmmo()));
    } else {
        Show(explosive, false);
    }
}

void GamePanel::UpdateGadgets(Tolvek& aHero) {
    SceneObject* icons = gadgets.Get();
    if (!icons) return;
    for (const auto& gadget : aHero.gadgets) {
        SceneObject* icon = GenericFunctionsScript::FindChildSimple(icons, gadget->type);
        // An active icon has been dealt with already, so gadgetTween restarts when an icon first
        // appears and not on each frame. A gadget with no icon of its name is skipped.
        if (!icon || icon->activeSelf()) continue;
        icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        icon->SetActive(true);
        Restart(gadgetTween);
    }
}

void GamePanel::UpdateTarget(const MissionData& aMission) {
    targetsLeft = aMission.targetsLeft;
    SetText(targetValue, "x " + std::to_string(targetsLeft));
    // An old count of -1 means none has been shown yet, so the first count appears without the
    // tween.
    if (targetsLeft != oldTargetsLeft && oldTargetsLeft != -1) Restart(targetTween);
    oldTargetsLeft = targetsLeft;
}

void GamePanel::UpdateScore(const MissionData& aMission) {
    SetText(scoreValueText, std::to_string(aMission.score));
}

void GamePanel::UpdateCash() { SetText(cashValueText, panel::Money(GameData::cash)); }

void GamePanel::UpdatePlayer(const Tolvek& aHero) {
    // The targets' sprites are named after the vehicles' records ("SwatVan", "Tank"); the kind's
    // class name serves a vehicle without one.
    const CharacterVehicleData& ride = aHero.vehicleData;
    const std::string name =
        hud::PlayerIconName(ride.isInVehicle, ride.name.empty() ? std::string_view(ride.type) : ride.name);
    // Remembers the last name so that the sprite is set only on a change, such as getting into a
    // vehicle.
    if (name == pPlayerIconName) return;
    pPlayerIconName = name;
    SetSprite(playerIcon, tolvek2TargetsAtlas, name, false);
}

// Compares this frame's health with the last one. A fall from 220 to 185 takes 35 and flashes at
// strength 3, and differences of up to 0.01 are ignored. A negative pLastHealth means there is no
// earlier reading, so the first frame cannot flash.
void GamePanel::UpdateHealth(Tolvek& aHero) {
    const float now = aHero.characterData.health;
    healthAsPercentage = hud::HealthShare(now);
    if (platform::Image* bar = healthBar ? healthBar->GetComponent<platform::Image>() : nullptr)
        bar->SetFillAmount(healthAsPercentage);
    // A hit flashes the screen's edge, the harder the more it took.
    if (pLastHealth >= 0.0f && now < pLastHealth - 0.01f) ActivateHit(hud::HitStrength(pLastHealth - now));
    // Stored only after the comparison above, which needs the previous value.
    pLastHealth = now;
    // healthWarning makes each change happen once. At exactly 0.34, which is 74.8 health, neither
    // branch applies and the current state stays. When one hit both flashes and crosses the limit,
    // the loop started here replaces that flash.
    if (healthAsPercentage < hud::kLowHealth && !healthWarning) EnterLowHealth();
    else if (healthAsPercentage > hud::kLowHealth && healthWarning) LeaveLowHealth();
}

void GamePanel::EnterLowHealth() {
    healthWarning = true;
    // Starts the repeating flash, which runs until LeaveLowHealth passes 0.
    ActivateHit(-1);
    if (AudioManager* audio = Scripts::audioManager.get()) audio->PlaySFX("Interface/LowHealth", 1.0f, -1);
    if (VTweener* tween = healthTween.Get()) {
        tween->SetEnabled(true);
        tween->SetPlayStyle(VTweener::Style::PingPong);
        tween->ResetToBegin();
    }
}

void GamePanel::LeaveLowHealth() {
    healthWarning = false;
    // Ends the loop and hides the hit image at once, wherever in its round it was.
    ActivateHit(0);
    if (AudioManager* audio = Scripts::audioManager.get()) audio->StopSFX("LowHealth");
    if (VTweener* tween = healthTween.Get()) {
        // Goes back to the tween's start value before stopping, so the pulse does not freeze
        // partway.
        tween->Sample(0.0f);
        tween->Stop();
        if (auto* graphic = tween->GetComponent<platform::Graphic>())
            graphic->SetColor(platform::Color::White());
    }
    // Set after the white above, so the bar ends in its own colour even if the tween sits on the
    // bar itself.
    if (platform::Graphic* bar = healthBar ? healthBar->GetComponent<platform::Graphic>() : nullptr)
        bar->SetColor(pHealthBarColour);
}

// The mission keeps its time in milliseconds: 83000 becomes 83 seconds before it is formatted.
void GamePanel::UpdateTime(const MissionData& aMission) {
    SetText(timeValueText,
            GenericFunctionsScript::ConvertTimeToStringMSS(static_cast<float>(aMission.time) * 0.001f));
}

// Being in a vehicle takes precedence over being in range of one, so the enter and exit prompts
// are never both shown.
void GamePanel::UpdateVehicle(Tolvek& aHero) {
    const CharacterVehicleData& ride = aHero.vehicleData;
    inVehicleRange = ride.canEnterVehicle;
    inVehicle = ride.isInVehicle;
    if (inVehicle) {
        // Takes the type and not the record's name, because the table of touch buttons is keyed by
        // type.
        inVehicleName = ride.type;
        Show(vehicle, true);
        Show(vehicleEnter, false);
        Show(vehicleExit, true);
    } else if (inVehicleRange) {
        Show(vehicle, true);
        Show(vehicleEnter, true);
        Show(vehicleExit, false);
    } else {
        Show(vehicle, false);
    }
    for (const ObjectRef* part : {&bulletTime, &health, &weapon, &gadgets}) Show(*part, !inVehicle);
    // Kept out of the loop above because on foot it also depends on there being something to
    // throw.
    Show(explosive, !inVehicle && ExplosiveShown(aHero));
    if (inVehicle) {
        const hud::TouchButtons& set = hud::TouchButtonsFor(inVehicleName);
        for (std::string_view name : set.shown) SetTouchButton(name, true);
        for (std::string_view name : set.hidden) SetTouchButton(name, false);
    } else {
        // Vehicles hide different buttons, so on foot the full set is put back. DriftButton is
        // shown only by the car set, which is why it is hidden here.
        for (std::string_view name :
             {"PrimaryFireButton", "SecondaryFireButton", "CrouchButton", "JumpButton", "TolvekTimeButton"})
            SetTouchButton(name, true);
        SetTouchButton("DriftButton", false);
    }
}

// Called for several buttons on every frame, so it touches only a button whose state differs.
// Without the button root, or a child of that name, it does nothing.
void GamePanel::SetTouchButton(std::string_view aName, bool aShown) {
    if (SceneObject* buttons = mobileButtons.Get())
        if (SceneObject* button = panel::Child(*buttons, aName); button && button->activeSelf() != aShown)
            button->SetActive(aShown);
}

// The bar follows the hero's value each frame, while bulletTimeWarning lets the look and the music
// change only on entering and leaving.
void GamePanel::UpdateBulletTime(Tolvek& aHero) {
    bulletTimeAsPercentage = aHero.characterData.bulletTimeAsPercentage;
    if (platform::Image* bar = bulletTimeBar ? bulletTimeBar->GetComponent<platform::Image>() : nullptr)
        bar->SetFillAmount(bulletTimeAsPercentage);
    if (aHero.isInBulletTime && !bulletTimeWarning) EnterBulletTimeLook();
    else if (!aHero.isInBulletTime && bulletTimeWarning) LeaveBulletTimeLook();
}

void GamePanel::EnterBulletTimeLook() {
    bulletTimeWarning = true;
    if (AudioManager* audio = Scripts::audioManager.get()) audio->SetAllMusicVolume(0.1f);
    if (VTweener* tween = bulletTimeTween.Get()) {
        tween->SetEnabled(true);
        tween->SetPlayStyle(VTweener::Style::PingPong);
        tween->ResetToBegin();
    }
    // Order matters: the panel's objects are hidden together first, then the player's part is
    // shown again.
    GamePanelObjectsSetActive(false);
    Show(player, true);
}

void GamePanel::LeaveBulletTimeLook() {
    bulletTimeWarning = false;
    // Goes back to the volume held in Data, so a setting changed during bullet time is respected.
    if (AudioManager* audio = Scripts::audioManager.get()) audio->SetAllMusicVolume(Data::musicVolume);
    if (VTweener* tween = bulletTimeTween.Get()) {
        tween->Sample(0.0f);
        tween->Stop();
        if (auto* graphic = tween->GetComponent<platform::Graphic>())
            graphic->SetColor(platform::Color::White());
    }
    if (platform::Graphic* bar = bulletTimeBar ? bulletTimeBar->GetComponent<platform::Graphic>() : nullptr)
        bar->SetColor(pBulletTimeBarColour);
    GamePanelObjectsSetActive(true);
    if (const Tolvek* hero = Scripts::tolvek.Get()) {
        SceneObject* icons = gadgets.Get();
        // The icons of the gadgets held are switched on directly. UpdateGadgets then finds them
        // active on the next frame and does not restart gadgetTween as if they were new.
        for (const auto& gadget : hero->gadgets)
            if (SceneObject* icon =
                    icons ? GenericFunctionsScript::FindChildSimple(icons, gadget->type) : nullptr)
                icon->SetActive(true);
    }
}
