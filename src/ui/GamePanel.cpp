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
#include "game/RopeShooter.h"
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
#include "ui/HudRules.h"
#include "ui/Minimap.h"
#include "ui/PanelParts.h"
#include "ui/PickUpPopUp.h"

using platform::Log;
using platform::SceneObject;

namespace {

platform::Ref<GamePanel> pCurrentPanel;

constexpr platform::Color kAimYellow{255.0f / 255.0f, 210.0f / 255.0f, 84.0f / 255.0f, 1.0f};
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void Show(const platform::Ref<SceneObject>& anObject, bool aShow) {
    if (SceneObject* object = anObject.Get(); object && object->activeSelf() != aShow)
        object->SetActive(aShow);
}

// Sets a label only when its text changes (the interface rebuilds a label's mesh on a change).
void SetText(const platform::Ref<platform::Text>& aText, const std::string& aValue) {
    if (platform::Text* text = aText.Get(); text && text->text() != aValue) text->SetText(aValue);
}

template <class T>
platform::Ref<T> FirstOn(const platform::Ref<SceneObject>& anObject) {
    SceneObject* object = anObject.Get();
    return object ? platform::Ref<T>(object->GetComponent<T>()) : platform::Ref<T>();
}

std::shared_ptr<const platform::Sprite> SpriteOf(const std::shared_ptr<Atlas>& anAtlas,
                                                 std::string_view aName) {
    return anAtlas ? anAtlas->Get(aName) : nullptr;
}

void SetSprite(const platform::Ref<platform::Image>& anImage, const std::shared_ptr<Atlas>& anAtlas,
               std::string_view aName, bool aNativeSize) {
    platform::Image* image = anImage.Get();
    if (!image) return;
    image->SetSprite(SpriteOf(anAtlas, aName));
    if (aNativeSize) image->SetNativeSize();
}

void PlaySound(std::string_view aName) {
    if (AudioManager* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

bool Bought(std::string_view anItem) {
    const auto& bought = GameData::boughtShopItems;
    return std::find(bought.begin(), bought.end(), anItem) != bought.end();
}

}  // namespace

GamePanel* GamePanel::Current() { return pCurrentPanel.Get(); }

void GamePanel::Restart(const TweenRef& aTween) {
    VTweener* tween = aTween.Get();
    if (!tween) return;
    tween->SetEnabled(false);
    tween->SetEnabled(true);
    tween->ResetToBegin();
}

// ---------------------------------------------------------------------------------------------
// Creation

void GamePanel::OnCreate() {
    pCurrentPanel = this;
    FindParts();
    tolvek2IconsAtlas = AtlasManager::tolvek2IconsAtlas;
    tolvek2InterfaceAtlas = AtlasManager::tolvek2InterfaceAtlas;
    tolvek2TargetsAtlas = AtlasManager::tolvek2TargetsAtlas;
    tolvek2CrosshairsAtlas = AtlasManager::tolvek2CrosshairsAtlas;
    if (SceneObject* icons = gadgets.Get())
        for (SceneObject* icon : icons->children()) {
            icon->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
            icon->SetActive(false);
        }
    // The mission set up for this showing (the panel is created when play first shows it).
    if (const auto& running = MissionManager::missionData) {
        Log::Info("[GamePanel] InterfacePanel attempting to find target icon: " + running->target);
        SetSprite(targetIcon, tolvek2TargetsAtlas, running->target, false);
    }
    cashMultiplier = Bought("ShopItem9") ? 2 : 1;
    if (platform::Graphic* bar = healthBar ? healthBar->GetComponent<platform::Graphic>() : nullptr)
        pHealthBarColour = bar->color();
    if (platform::Graphic* bar = bulletTimeBar ? bulletTimeBar->GetComponent<platform::Graphic>() : nullptr)
        pBulletTimeBarColour = bar->color();
    if (platform::Image* image = hitImage.Get()) image->SetEnabled(false);
    for (SceneObject* child : sceneObject().children()) child->SetActive(false);
}

void GamePanel::FindParts() {
    SceneObject& self = sceneObject();
    const auto find = [&self](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    const auto text = [&self](std::string_view aPath) { return TextRef(panel::TextOf(self, aPath)); };
    const auto image = [&self](std::string_view aPath) { return ImageRef(panel::ImageOf(self, aPath)); };
    controls = find("Controls");
    weapon = find("Weapon");
    weaponIconImage = image("Weapon/WeaponIcon");
    weaponAmmo = text("Weapon/WeaponAmmo");
    weaponInfinityIcon = find("Weapon/InfinityIcon");
    weaponTween = FirstOn<VTweener>(weapon);
    crosshair = find("Crosshair");
    crosshairImage = FirstOn<platform::Image>(crosshair);
    crosshairTweenScale = FirstOn<VTweenScale>(crosshair);
    crosshairTweenAlpha = FirstOn<VTweenAlpha>(crosshair);
    explosive = find("Explosive");
    explosiveIconImage = image("Explosive/ExplosiveIcon");
    explosiveAmmo = text("Explosive/ExplosiveAmmo");
    explosiveInfinityIcon = find("Explosive/InfinityIcon");
    explosiveTween = FirstOn<VTweener>(explosive);
    gadgets = find("Gadgets");
    gadgetTween = FirstOn<VTweener>(gadgets);
    getReady = find("GetReady");
    go = find("Go");
    mission = find("Mission");
    progress = find("Progress");
    score = find("Score");
    scoreValueText = text("Score/ScoreValue");
    scoreTween = FirstOn<VTweener>(score);
    killStreak = find("KillStreak");
    killStreakText = text("KillStreak/KillStreakText");
    killStreakTweenScale = FirstOn<VTweenScale>(killStreak);
    killStreakTweenAlpha = FirstOn<VTweenAlpha>(killStreak);
    target = find("Target");
    targetIcon = image("Target/TargetIcon");
    targetValue = text("Target/TargetValue");
    targetTween = FirstOn<VTweener>(target);
    player = find("Player");
    playerIcon = image("Player/PlayerIcon");
    health = find("Health");
    healthBar = find("Health/BarFill");
    healthTween = FirstOn<VTweenColor>(find("Health/Icon"));
    healthTweenScale = FirstOn<VTweenScale>(health);
    bulletTime = find("BulletTime");
    bulletTimeBar = find("BulletTime/BarFill");
    bulletTimeTween = FirstOn<VTweenColor>(find("BulletTime/Icon"));
    hit = find("Hit");
    hitImage = FirstOn<platform::Image>(hit);
    cash = find("Cash");
    cashValueText = text("Cash/CashValue");
    cashTweenScale = FirstOn<VTweener>(cash);
    message = find("Message");
    messageText = FirstOn<platform::Text>(message);
    pickUps = find("PickUps");
    pickUpTemplate = find("PickUps/PickUpPopUp");
    vehicle = find("Vehicle");
    vehicleEnter = find("Vehicle/VehicleEnter");
    vehicleExit = find("Vehicle/VehicleExit");
    time = find("Time");
    timeValueText = text("Time/Value");
    minimap = find("Minimap");
    minimapScript = FirstOn<Minimap>(minimap);
    mobileButtons = find("MobileButtons");
    const auto button = [&](std::string_view aName) {
        return ObjectRef(panel::Child(self, "MobileButtons/" + std::string(aName)));
    };
    joystickLeft = button("JoystickLeft");
    joystickRight = button("JoystickRight");
    jumpButton = button("JumpButton");
    crouchButton = button("CrouchButton");
    primaryFireButton = button("PrimaryFireButton");
    secondaryFireButton = button("SecondaryFireButton");
    ropeFireButton = button("RopeFireButton");
    driftButton = button("DriftButton");
    pauseButton = button("PauseButton");
    tolvekTimeButton = button("TolvekTimeButton");
    cycleWeaponButton = button("CycleWeaponButton");
    lookArea = button("LookArea");
}

// ---------------------------------------------------------------------------------------------
// Showing, hiding and the events of the features below

void GamePanel::OnEnable() {
    pCurrentPanel = this;
    Listen();
    // Shown again while the opening was under way (a cinematic shot or the pause hid the panel,
    // which stops its sequences): the opening ends here, and a mission it had not started yet
    // starts now, or play would go on with nothing counted.
    if (gamePanelSequenceInProgress && !pSequence.IsRunning()) {
        for (const ObjectRef* part : {&getReady, &go, &mission, &progress}) Show(*part, false);
        if (!pMissionStartedHere) {
            Log::Warning("[GamePanel] Reverting to game but mission has not been started yet!");
            if (AudioManager* audio = Scripts::audioManager.get()) audio->PlayMusic("GameMusic", 1.0f, -1);
            if (MissionManager::missionData && !MissionManager::missionInProgress) {
                pMissionStartedHere = true;
                MissionManager::StartMission();
            }
        }
        EndOpening();
    }
    // The low-health warning stopped with the panel (its flashing and its sound); it goes on.
    if (healthWarning) {
        if (!pHitSequence.IsRunning()) pHitSequence = StartSequence(HitSequence(-1));
        if (AudioManager* audio = Scripts::audioManager.get())
            audio->PlaySFX("Interface/LowHealth", 1.0f, -1);
    }
}

void GamePanel::Listen() {
    if (pListening) return;
    pListening = true;
    const platform::Ref<GamePanel> self = this;
    pScoreListener = MissionManager::onTargetProcessed.AddListener([self](std::string_view, int aScore) {
        if (GamePanel* panel = self.Get()) panel->PickUp("Score", aScore);
    });
    pStreakListener = KillStreak::onKill.AddListener([self](int aCount) {
        if (GamePanel* panel = self.Get()) panel->ShowKillStreak(aCount);
    });
    pAwardListener = KillStreak::onAwarded.AddListener([self](std::string_view anAward) {
        GamePanel* panel = self.Get();
        if (!panel) return;
        panel->killStreakAmount = 0;
        Show(panel->killStreak, false);
        panel->PickUp(anAward);
    });
    pPickUpListener = PickUpManager::onPickUpCollected.AddListener(
        [self](const PickUpManager::PickUpCollected& aCollected) {
            if (GamePanel* panel = self.Get())
                panel->PickUp(aCollected.shown, aCollected.score, aCollected.cash);
        });
}

void GamePanel::OnDisable() {
    // No warning beeps over the pause, the results or the game-over screen.
    if (healthWarning)
        if (AudioManager* audio = Scripts::audioManager.get()) audio->StopSFX("LowHealth");
    if (!pListening) return;
    MissionManager::onTargetProcessed.RemoveListener(pScoreListener);
    KillStreak::onKill.RemoveListener(pStreakListener);
    KillStreak::onAwarded.RemoveListener(pAwardListener);
    PickUpManager::onPickUpCollected.RemoveListener(pPickUpListener);
    pListening = false;
}

void GamePanel::OnDestroy() {
    if (pCurrentPanel.Get() == this) pCurrentPanel.Reset();
}

void GamePanel::Start() { pSequence = StartSequence(GamePanelSequence()); }

// ---------------------------------------------------------------------------------------------
// The opening sequence

platform::Sequence GamePanel::GamePanelSequence() {
    Log::Info("[GamePanel] GamePanelSequence started.");
    gamePanelSequenceInProgress = true;
    Data::pausingAllowed = false;
    if (const Tolvek* hero = Scripts::tolvek.Get())
        currentWeapon = oldWeapon = std::string(WeaponManager::Name(hero->currentWeapon));
    AudioManager* audio = Scripts::audioManager.get();
    if (audio) {
        audio->StopAllMusic();
        audio->PlaySFX("Misc/AmbientTraffic", 0.4f, -1);
    }
    if (GameData::skipGetReady) {
        if (audio) audio->PlayMusic("GameMusic", 1.0f, -1);
    } else {
        SetText(TextRef(getReady ? getReady->GetComponent<platform::Text>() : nullptr), "GET READY !");
        PlaySound("Interface/GetReadyJingle");
        co_await platform::WaitSeconds(1.0f);

        const int number =
            MissionManager::missionData ? MissionManager::missionData->mission : GameData::mission;
        const std::string key = "Mission" + std::to_string(number);
        if (SceneObject* panel = mission.Get()) {
            panel::SetText(*panel, "Header",
                           VLocalization::Get("MissionText") + " " + std::to_string(number) + ": " +
                               VLocalization::Get(key + "HeaderText"));
            panel::SetText(*panel, "Description", VLocalization::Get(key + "DescriptionText"));
        }
        Show(mission, true);
        Show(progress, true);
        if (SceneObject* panel = progress.Get()) CheckProgress(*panel);
        co_await platform::WaitSeconds(3.5f);

        Show(mission, false);
        Show(progress, false);
        co_await platform::WaitSeconds(0.5f);
        PlaySound("Interface/Unlocked");
        Show(getReady, true);
        co_await platform::WaitSeconds(2.0f);

        PlaySound("Interface/Warning");
        Show(getReady, false);
        Show(go, true);
        if (audio = Scripts::audioManager.get(); audio) audio->PlayMusic("GameMusic", 1.0f, -1);
        if (MissionManager::missionData && !MissionManager::missionInProgress) {
            pMissionStartedHere = true;
            MissionManager::StartMission();
        }
        co_await platform::WaitSeconds(3.0f);
        Show(go, false);
    }
    if (GameData::skipGetReady && MissionManager::missionData && !MissionManager::missionInProgress) {
        pMissionStartedHere = true;
        MissionManager::StartMission();
    }
    EndOpening();
}

void GamePanel::EndOpening() {
    // Without a mission set up there is nothing to start; play is the free city.
    if (!MissionManager::missionData) Data::pausingAllowed = true;
    GamePanelObjectsSetActive(true);
    Log::Info("[GamePanel] GamePanelSequence ended.");
    gamePanelSequenceInProgress = false;
    pOpeningDone = true;
}

void GamePanel::CheckProgress(SceneObject& aPanel) {
    const std::shared_ptr<MissionData> stored = MissionManager::GetMissionByID(GameData::mission);
    const MissionData* running = MissionManager::missionData.get();
    const bool completed = stored && stored->completed;
    const auto objective = [&aPanel](std::string_view aName, bool aMet, const std::string& aText) {
        SceneObject* row = panel::Child(aPanel, aName);
        if (!row) return;
        if (platform::Text* text = panel::TextOf(*row, "Text")) {
            text->SetText(aText);
            text->SetColor(aMet ? platform::Color::White() : kGrey);
        }
        panel::Show(*row, "Icon", aMet);
        panel::Show(*row, "Circle", !aMet);
    };
    const bool package = completed && MissionManager::HiddenPackageObjectiveMet(*stored);
    objective("HiddenPackage", package,
              VLocalization::Get(package ? "FindPackageSuccesText" : "FindPackageText"));
    // The time is judged against the time announced here, whether the entry was stored in this
    // session or loaded from the save.
    const bool timeMet = completed && MissionManager::TimeObjectiveMet(*stored);
    objective("TargetTime", timeMet,
              timeMet
                  ? VLocalization::Get("BeatTimeSuccesText")
                  : VLocalization::Get("BeatTimeText") + " " +
                        GenericFunctionsScript::ConvertTimeToStringMSS(running ? running->targetTime : 0));
    const bool scoreMet = completed && MissionManager::ScoreObjectiveMet(*stored);
    objective("TargetScore", scoreMet,
              scoreMet ? VLocalization::Get("BeatScoreSuccesText")
                       : VLocalization::Get("BeatScoreText") + " " +
                             std::to_string(running ? running->targetScore : 0));
}

// ---------------------------------------------------------------------------------------------
// Showing and hiding the HUD

void GamePanel::GamePanelObjectsSetActive(bool aState) {
    if (platform::KeyValueStore::GetInt("Tutorial", 1) == 1)
        if (SceneObject* root = sceneObject().parent())
            if (platform::Transform* tutorial = root->transform().Find("TutorialPanel"))
                tutorial->sceneObject().SetActive(true);
    for (const ObjectRef* part :
         {&weapon, &crosshair, &gadgets, &controls, &pickUps, &score, &cash, &message, &target, &time,
          &ropeFireButton, &player, &bulletTime, &health, &hit, &minimap})
        Show(*part, aState);
    for (const ObjectRef* part : {&lookArea, &mobileButtons, &jumpButton, &pauseButton}) Show(*part, true);
    Show(controls, false);
    UpdateTouchScreen();
}

// The touch buttons stay out of sight, and let the pointer through, until a touch screen is used.
void GamePanel::UpdateTouchScreen() {
    SceneObject* buttons = mobileButtons.Get();
    if (!buttons) return;
    const platform::TouchControls* touch = platform::Input::touchControls();
    const bool inUse = touch && touch->isTouchScreenInUse();
    auto* group = buttons->GetComponent<platform::CanvasGroup>();
    if (!group) group = &buttons->AddComponent<platform::CanvasGroup>();
    else if (inUse == pTouchShown) return;
    pTouchShown = inUse;
    group->alpha = inUse ? 1.0f : 0.0f;
    group->blocksRaycasts = inUse;
}

// ---------------------------------------------------------------------------------------------
// The frame

void GamePanel::Update() {
    UpdateTouchScreen();
    if (gamePanelSequenceInProgress || !MissionManager::missionInProgress || !MissionManager::missionData)
        return;
    const MissionData& running = *MissionManager::missionData;
    Tolvek* hero = Scripts::tolvek.Get();
    if (hero) {
        UpdateWeapon(*hero);
        UpdateCrosshair(*hero);
        UpdateExplosive(*hero);
        UpdateGadgets(*hero);
    }
    UpdateTarget(running);
    UpdateScore(running);
    UpdateCash();
    if (hero) {
        UpdatePlayer();
        UpdateHealth(*hero);
    }
    SetText(messageText, std::string());
    UpdateTime(running);
    if (hero) {
        UpdateVehicle(*hero);
        UpdateBulletTime(*hero);
    }
}

void GamePanel::UpdateWeapon(Tolvek& aHero) {
    currentWeapon = std::string(WeaponManager::Name(aHero.currentWeapon));
    if (weaponIconName != currentWeapon) {
        weaponIconName = currentWeapon;
        SetSprite(weaponIconImage, tolvek2IconsAtlas, currentWeapon, true);
    }
    const Weapon& held = aHero.weapon();
    Show(weaponInfinityIcon, held.unlimitedAmmo);
    if (weaponAmmo) {
        Show(ObjectRef(&weaponAmmo->sceneObject()), !held.unlimitedAmmo);
        if (!held.unlimitedAmmo) SetText(weaponAmmo, std::to_string(held.ammo));
    }
    if (currentWeapon != oldWeapon) {
        Restart(weaponTween);
        Restart(crosshairTweenScale);
        Restart(crosshairTweenAlpha);
    }
    oldWeapon = currentWeapon;
    SetTouchButton("CycleWeaponButton", aHero.amountOfWeapons >= 2 && !aHero.vehicleData.isInVehicle);
}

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
    colour.a = image->alpha();
    image->SetColor(colour);
}

bool GamePanel::ExplosiveShown(const Tolvek& aHero) const {
    const std::string& kind = aHero.characterData.explosive;
    if (kind.empty() || kind == "None") return false;
    return aHero.UnlimitedExplosives() || aHero.ExplosiveAmmo() != 0;
}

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
        if (!icon || icon->activeSelf()) continue;
        icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        icon->SetActive(true);
        Restart(gadgetTween);
    }
}

void GamePanel::UpdateTarget(const MissionData& aMission) {
    targetsLeft = aMission.targetsLeft;
    SetText(targetValue, "x " + std::to_string(targetsLeft));
    if (targetsLeft != oldTargetsLeft && oldTargetsLeft != -1) Restart(targetTween);
    oldTargetsLeft = targetsLeft;
}

void GamePanel::UpdateScore(const MissionData& aMission) {
    SetText(scoreValueText, std::to_string(aMission.score));
}

void GamePanel::UpdateCash() { SetText(cashValueText, panel::Money(GameData::cash)); }

void GamePanel::UpdatePlayer() {
    const std::string name = hud::PlayerIconName(inVehicle, inVehicleName);
    platform::Image* image = playerIcon.Get();
    if (!image) return;
    if (const auto sprite = SpriteOf(tolvek2TargetsAtlas, name); sprite != image->sprite())
        image->SetSprite(sprite);
}

void GamePanel::UpdateHealth(Tolvek& aHero) {
    const float now = aHero.characterData.health;
    healthAsPercentage = hud::HealthShare(now);
    if (platform::Image* bar = healthBar ? healthBar->GetComponent<platform::Image>() : nullptr)
        bar->SetFillAmount(healthAsPercentage);
    // A hit flashes the screen's edge, the harder the more it took.
    if (pLastHealth >= 0.0f && now < pLastHealth - 0.01f) ActivateHit(hud::HitStrength(pLastHealth - now));
    pLastHealth = now;
    if (healthAsPercentage < hud::kLowHealth && !healthWarning) EnterLowHealth();
    else if (healthAsPercentage > hud::kLowHealth && healthWarning) LeaveLowHealth();
}

void GamePanel::EnterLowHealth() {
    healthWarning = true;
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
    ActivateHit(0);
    if (AudioManager* audio = Scripts::audioManager.get()) audio->StopSFX("LowHealth");
    if (VTweener* tween = healthTween.Get()) {
        tween->Sample(0.0f);
        tween->Stop();
        if (auto* graphic = tween->GetComponent<platform::Graphic>())
            graphic->SetColor(platform::Color::White());
    }
    if (platform::Graphic* bar = healthBar ? healthBar->GetComponent<platform::Graphic>() : nullptr)
        bar->SetColor(pHealthBarColour);
}

void GamePanel::UpdateTime(const MissionData& aMission) {
    SetText(timeValueText,
            GenericFunctionsScript::ConvertTimeToStringMSS(static_cast<float>(aMission.time) * 0.001f));
}

void GamePanel::UpdateVehicle(Tolvek& aHero) {
    const CharacterVehicleData& ride = aHero.vehicleData;
    inVehicleRange = ride.canEnterVehicle;
    inVehicle = ride.isInVehicle;
    if (inVehicle) {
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
    Show(explosive, !inVehicle && ExplosiveShown(aHero));
    if (inVehicle) {
        const hud::TouchButtons& set = hud::TouchButtonsFor(inVehicleName);
        for (std::string_view name : set.shown) SetTouchButton(name, true);
        for (std::string_view name : set.hidden) SetTouchButton(name, false);
    } else {
        for (std::string_view name :
             {"PrimaryFireButton", "SecondaryFireButton", "CrouchButton", "JumpButton", "TolvekTimeButton"})
            SetTouchButton(name, true);
        SetTouchButton("DriftButton", false);
    }
}

void GamePanel::SetTouchButton(std::string_view aName, bool aShown) {
    if (SceneObject* buttons = mobileButtons.Get())
        if (SceneObject* button = panel::Child(*buttons, aName); button && button->activeSelf() != aShown)
            button->SetActive(aShown);
}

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
    GamePanelObjectsSetActive(false);
    Show(player, true);
}

void GamePanel::LeaveBulletTimeLook() {
    bulletTimeWarning = false;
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
        for (const auto& gadget : hero->gadgets)
            if (SceneObject* icon =
                    icons ? GenericFunctionsScript::FindChildSimple(icons, gadget->type) : nullptr)
                icon->SetActive(true);
    }
}

// ---------------------------------------------------------------------------------------------
// The kill streak, the hit indicator and the touch layouts

void GamePanel::ShowKillStreak(int aCount) {
    killStreakAmount = aCount;
    Show(killStreak, true);
    SetText(killStreakText, "x" + std::to_string(aCount));
    Restart(killStreakTweenScale);
    Restart(killStreakTweenAlpha);
}

void GamePanel::ActivateHit(int anAmount) {
    hitAmount = anAmount;
    const bool looping = hitLooping && pHitSequence.IsRunning();
    if (anAmount == 0 || !looping) {
        StopSequence(pHitSequence);
        pHitSequence = {};
        if (platform::Image* image = hitImage.Get()) image->SetEnabled(false);
        hitLooping = false;
    }
    if (anAmount >= 1) PlaySound("Interface/Hit");
    if (anAmount != 0 && !looping && sceneObject().activeInHierarchy())
        pHitSequence = StartSequence(HitSequence(anAmount));
}

platform::Sequence GamePanel::HitSequence(int anAmount) {
    if (anAmount == -1) {
        hitLooping = true;
        hitTimes = 9999;
        anAmount = 3;
    } else {
        hitLooping = false;
        hitTimes = 1;
        anAmount = std::clamp(anAmount, 1, 3);
    }
    for (int round = 0; round < hitTimes; ++round) {
        if (platform::Image* image = hitImage.Get()) image->SetEnabled(true);
        for (int frame = 4 - anAmount; frame <= 3; ++frame) {
            SetSprite(hitImage, tolvek2InterfaceAtlas, "Hit" + std::to_string(frame), false);
            co_await platform::WaitSeconds(0.25f);
        }
        if (platform::Image* image = hitImage.Get()) image->SetEnabled(false);
        co_await platform::WaitSeconds(0.25f);
    }
    hitLooping = false;
    Log::Info("HitSequence ended!");
}

void GamePanel::UpdateJoystickSet(JoystickSets aSet) {
    joystickSet = aSet;
    switch (aSet) {
        case JoystickSets::Normal:
            SetJoystick(Joysticks::Left, true);
            SetJoystick(Joysticks::Right, true);
            SetJoystickLayout(JoystickLayout::Normal);
            break;
        case JoystickSets::Car:
        case JoystickSets::Plane: SetJoystick(Joysticks::Right, false); break;
        case JoystickSets::Turret:
            SetJoystick(Joysticks::Left, false);
            SetJoystickLayout(JoystickLayout::Flipped);
            break;
    }
}

void GamePanel::SetJoystick(Joysticks aJoystick, bool aState) {
    Show(aJoystick == Joysticks::Left ? joystickLeft : joystickRight, aState);
}

void GamePanel::SetJoystickLayout(JoystickLayout aLayout) {
    joystickLayout = aLayout;
    const auto place = [](const ObjectRef& aStick, bool aLeftCorner) {
        SceneObject* stick = aStick.Get();
        auto* rect = stick ? stick->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) return;
        const platform::Vector2 at = rect->anchoredPosition();
        const platform::Vector2 corner{aLeftCorner ? 0.0f : 1.0f, 0.0f};
        rect->SetAnchors(corner, corner);
        rect->SetAnchoredPosition({aLeftCorner ? std::fabs(at.x) : -std::fabs(at.x), at.y});
        // The stick's knob goes back to the centre of its new place.
        if (platform::TouchControls* touch = platform::Input::touchControls())
            if (const auto* found = touch->FindJoystick(stick->name()))
                touch->MoveJoystick(stick->name(), found->center);
    };
    const bool normal = aLayout == JoystickLayout::Normal;
    place(joystickLeft, normal);
    place(joystickRight, !normal);
}

void GamePanel::ShootTheRope() {
    Tolvek* hero = Scripts::tolvek.Get();
    RopeShooter* rope = hero ? hero->sceneObject().GetComponentInChildren<RopeShooter>(true) : nullptr;
    if (!rope) {
        Log::Info("[GamePanel] The hero has no rope to shoot.");
        return;
    }
    rope->ShootTheRope();
}
