/*
 * Binds the HUD's parts, runs the opening and turns events from missions, kill streaks and
 * pick-ups into pop-ups. Creation hides everything, each enable subscribes to the events and each
 * disable unsubscribes, and Start launches the opening sequence, whose last step shows the HUD.
 * Disabling the panel kills a running sequence, so the next enable compares the progress flag with
 * the sequence handle and finishes a broken opening itself. Both routes end in EndOpening, and
 * pMissionStartedHere tells them whether the mission was already started.
 */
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
#include "ui/PickUpPopUp.h"

using platform::Log;
using platform::SceneObject;

namespace {

// Set on creation and on every enable, so the panel enabled last is the one Current returns.
platform::Ref<GamePanel> pCurrentPanel;

}  // namespace

using namespace hud;

GamePanel* GamePanel::Current() { return pCurrentPanel.Get(); }

// Plays a tween from its beginning whatever state it is in: switching it off and on wakes one that
// has finished, and the reset rewinds one caught half way. An empty reference is ignored, so
// callers need not check that the part has a tween.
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
            // Gadget icons start both at zero scale and inactive, so activating one is not enough
            // to make it visible; its scale has to be raised as well.
            icon->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
            icon->SetActive(false);
        }
    // The mission set up for this showing (the panel is created when play first shows it).
    if (const auto& running = MissionManager::missionData) {
        Log::Info("[GamePanel] InterfacePanel attempting to find target icon: " + running->target);
        SetSprite(targetIcon, tolvek2TargetsAtlas, running->target, false);
    }
    // Read once, when the panel is created, and not looked up again in the steps below.
    cashMultiplier = Bought("ShopItem9") ? 2 : 1;
    // The bars' own colours are kept here before play can tint them. A bar that is missing or has
    // no graphic leaves the stored colour at its white default.
    if (platform::Graphic* bar = healthBar ? healthBar->GetComponent<platform::Graphic>() : nullptr)
        pHealthBarColour = bar->color();
    if (platform::Graphic* bar = bulletTimeBar ? bulletTimeBar->GetComponent<platform::Graphic>() : nullptr)
        pBulletTimeBarColour = bar->color();
    // Only the image is switched off, not its object. GamePanelObjectsSetActive activates the hit
    // object with the rest of the HUD, and without this the indicator would appear with it.
    if (platform::Image* image = hitImage.Get()) image->SetEnabled(false);
    // Only direct children are hidden, so what lies deeper keeps its own active state and returns
    // with its parent.
    for (SceneObject* child : sceneObject().children()) child->SetActive(false);
}

void GamePanel::FindParts() {
    SceneObject& self = sceneObject();
    // These helpers turn a path below the panel into a reference. A part that is not found gives
    // an empty one, which is why the code using the parts tests them first.
    const auto find = [&self](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    const auto text = [&self](std::string_view aPath) { return TextRef(panel::TextOf(self, aPath)); };
    const auto image = [&self](std::string_view aPath) { return ImageRef(panel::ImageOf(self, aPath)); };
    controls = find("Controls");
    weapon = find("Weapon");
    weaponIconImage = image("Weapon/WeaponIcon");
    weaponAmmo = text("Weapon/WeaponAmmo");
    weaponInfinityIcon = find("Weapon/InfinityIcon");
    // FirstOn reads the field assigned just above, so an object has to be found before the
    // components on it are looked up.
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
    // This object carries a scale and an alpha tween, so each is asked for by its exact type;
    // asking for VTweener could give either.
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
    // The colour tween sits on the icon, while the scale tween below is on the whole health group.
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
    // Puts the group's name in front, so "JumpButton" is looked up as "MobileButtons/JumpButton".
    // The name becomes a std::string because a string_view cannot be joined to a literal with +.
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
    // Taken again on each enable, since another panel may have registered while this one was
    // hidden.
    pCurrentPanel = this;
    Listen();
    // Shown again while the opening was under way (a cinematic shot or the pause hid the panel,
    // which stops its sequences): the opening ends here, and a mission it had not started yet
    // starts now, or play would go on with nothing counted.
    if (gamePanelSequenceInProgress && !pSequence.IsRunning()) {
        // The break can come at any step, so all four opening displays are hidden without asking
        // which was up.
        for (const ObjectRef* part : {&getReady, &go, &mission, &progress}) Show(*part, false);
        // Already true if the panel was hidden during the three seconds of "GO"; the music and the
        // mission are then running and must not be started twice.
        if (!pMissionStartedHere) {
            Log::Warning("[GamePanel] Reverting to game but mission has not been started yet!");
            if (AudioManager* audio = Scripts::audioManager.get()) audio->PlayMusic("GameMusic", 1.0f, -1);
            if (MissionManager::missionData && !MissionManager::missionInProgress) {
                pMissionStartedHere = true;
                MissionManager::StartMission();
            }
        }
        // Clears the progress flag too, so the next enable does not take this path again.
        EndOpening();
    }
    // The low-health warning stopped with the panel (its flashing and its sound); it goes on.
    if (healthWarning) {
        // The check keeps a second flashing loop from starting beside one that still runs.
        if (!pHitSequence.IsRunning()) pHitSequence = StartSequence(HitSequence(-1));
        if (AudioManager* audio = Scripts::audioManager.get())
            audio->PlaySFX("Interface/LowHealth", 1.0f, -1);
    }
}

void GamePanel::Listen() {
    // Subscribing twice would show each event twice, and the first set of handles would be
    // overwritten and could no longer be removed.
    if (pListening) return;
    pListening = true;
    // The callbacks hold a reference instead of a raw this, so an event that arrives after the
    // panel is gone finds it empty and does nothing.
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
        // The streak is over once it is awarded, so its count and label are cleared before the
        // award's own pop-up is shown.
        panel->killStreakAmount = 0;
        Show(panel->killStreak, false);
        panel->PickUp(anAward);
    });
    pPickUpListener = PickUpManager::onPickUpCollected.AddListener(
        [self](const PickUpManager::PickUpCollected& aCollected) {
            // Passes on the amounts already counted, so the pop-up shows what was really paid.
            if (GamePanel* panel = self.Get())
                panel->PickUp(aCollected.shown, aCollected.score, aCollected.cash);
        });
}

void GamePanel::OnDisable() {
    // No warning beeps over the pause, the results or the game-over screen.
    if (healthWarning)
        if (AudioManager* audio = Scripts::audioManager.get()) audio->StopSFX("LowHealth");
    // Without a subscription the handles are stale or still 0, so there is nothing to remove.
    // healthWarning is left set above, which lets the next enable resume the warning.
    if (!pListening) return;
    MissionManager::onTargetProcessed.RemoveListener(pScoreListener);
    KillStreak::onKill.RemoveListener(pStreakListener);
    KillStreak::onAwarded.RemoveListener(pAwardListener);
    PickUpManager::onPickUpCollected.RemoveListener(pPickUpListener);
    pListening = false;
}

void GamePanel::OnDestroy() {
    // A newer panel may have registered already; clearing without this test would drop that one.
    if (pCurrentPanel.Get() == this) pCurrentPanel.Reset();
}

// The handle is kept because OnEnable needs it to tell an opening that still runs from one that
// was cut off.
void GamePanel::Start() { pSequence = StartSequence(GamePanelSequence()); }

// ---------------------------------------------------------------------------------------------
// The opening sequence

platform::Sequence GamePanel::GamePanelSequence() {
    Log::Info("[GamePanel] GamePanelSequence started.");
    // Set before the first wait, so a panel hidden at any later point is recognised as having an
    // unfinished opening.
    gamePanelSequenceInProgress = true;
    Data::pausingAllowed = false;
    // Both names start out equal, so the weapon already in hand does not count as a change.
    if (const Tolvek* hero = Scripts::tolvek.Get())
        currentWeapon = oldWeapon = std::string(WeaponManager::Name(hero->currentWeapon));
    AudioManager* audio = Scripts::audioManager.get();
    if (audio) {
        audio->StopAllMusic();
        audio->PlaySFX("Misc/AmbientTraffic", 0.4f, -1);
    }
    // The short path has no waits: the music starts at once, the mission is started further down
    // and the HUD appears in the same step.
    if (GameData::skipGetReady) {
        if (audio) audio->PlayMusic("GameMusic", 1.0f, -1);
    } else {
        // Only the text is set here; the label stays hidden until the mission panel has gone.
        // Adding up the waits, "GET READY !" shows at 5 seconds, "GO" and the mission start at 7,
        // and the full HUD appears at 10.
        SetText(TextRef(getReady ? getReady->GetComponent<platform::Text>() : nullptr), "GET READY !");
        PlaySound("Interface/GetReadyJingle");
        co_await platform::WaitSeconds(1.0f);

        // The mission that is set up takes precedence over the selected number. Its number also
        // forms the text keys: 4 gives Mission4HeaderText and Mission4DescriptionText.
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
        // Fetched again because seconds have passed since the pointer was read, and the manager
        // may have gone in the meantime.
        if (audio = Scripts::audioManager.get(); audio) audio->PlayMusic("GameMusic", 1.0f, -1);
        if (MissionManager::missionData && !MissionManager::missionInProgress) {
            // Set before the call, so an enable that happens during StartMission does not start
            // the mission again.
            pMissionStartedHere = true;
            MissionManager::StartMission();
        }
        co_await platform::WaitSeconds(3.0f);
        Show(go, false);
    }
    // Only for the short path; the full opening has already started the mission at "GO".
    if (GameData::skipGetReady && MissionManager::missionData && !MissionManager::missionInProgress) {
        pMissionStartedHere = true;
        MissionManager::StartMission();
    }
    EndOpening();
}

void GamePanel::EndOpening() {
    // Without a mission set up there is nothing to start; play is the free city.
    if (!MissionManager::missionData) Data::pausingAllowed = true;
    // The HUD comes up with the opening's end, not with the mission's start, which in the full
    // opening is three seconds earlier.
    GamePanelObjectsSetActive(true);
    Log::Info("[GamePanel] GamePanelSequence ended.");
    gamePanelSequenceInProgress = false;
    pOpeningDone = true;
}

void GamePanel::CheckProgress(SceneObject& aPanel) {
    // Two records are used: the stored entry says which objectives were met, the running mission
    // gives the targets to announce. Either may be missing; without a stored entry every row shows
    // as unmet, and without a running mission the time and score targets read 0.
    const std::shared_ptr<MissionData> stored = MissionManager::GetMissionByID(GameData::mission);
    const MissionData* running = MissionManager::missionData.get();
    const bool completed = stored && stored->completed;
    // Fills one row and skips it if the panel has none by that name. Icon and circle are
    // opposites, so one of them shows at a time.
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
    // completed is false when stored is null, so the && keeps the entry from being dereferenced
    // here and in the two tests below.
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
    // Once met, the row carries a fixed text without the number; until then the target follows the
    // text, so 5000 adds " 5000".
    objective("TargetScore", scoreMet,
              scoreMet ? VLocalization::Get("BeatScoreSuccesText")
                       : VLocalization::Get("BeatScoreText") + " " +
                             std::to_string(running ? running->targetScore : 0));
}

// ---------------------------------------------------------------------------------------------
// Showing and hiding the HUD

void GamePanel::GamePanelObjectsSetActive(bool aState) {
    // A missing key reads as 1, so the tutorial opens on a fresh save. This does not depend on
    // aState.
    if (platform::KeyValueStore::GetInt("Tutorial", 1) == 1)
        if (SceneObject* root = sceneObject().parent())
            if (platform::Transform* tutorial = root->transform().Find("TutorialPanel"))
                tutorial->sceneObject().SetActive(true);
    // The explosive, kill streak and vehicle parts are not in this list, so the call leaves them
    // as they are.
    for (const ObjectRef* part :
         {&weapon, &crosshair, &gadgets, &controls, &pickUps, &score, &cash, &message, &target, &time,
          &ropeFireButton, &player, &bulletTime, &health, &hit, &minimap})
        Show(*part, aState);
    // Shown even when aState is false. The rope button lies in the same group but follows aState
    // through the list above.
    for (const ObjectRef* part : {&lookArea, &mobileButtons, &jumpButton, &pauseButton}) Show(*part, true);
    // Has to stay after the loop, which would otherwise leave the controls showing when aState is
    // true.
    Show(controls, false);
    UpdateTouchScreen();
}

// The touch buttons stay out of sight, and let the pointer through, until a touch screen is used.
void GamePanel::UpdateTouchScreen() {
    SceneObject* buttons = mobileButtons.Get();
    if (!buttons) return;
    const platform::TouchControls* touch = platform::Input::touchControls();
    // Without touch controls this is false, the same as a touch screen nobody has used.
    const bool inUse = touch && touch->isTouchScreenInUse();
    auto* group = buttons->GetComponent<platform::CanvasGroup>();
    // A group added just now goes on to the writes below even if nothing changed, since it still
    // has its default values. After that, only a change of state gets past the return.
    if (!group) group = &buttons->AddComponent<platform::CanvasGroup>();
    else if (inUse == pTouchShown) return;
    pTouchShown = inUse;
    // The buttons stay active and are only made transparent, so their raycasts must be switched
    // off too, or unseen buttons would catch clicks.
    group->alpha = inUse ? 1.0f : 0.0f;
    group->blocksRaycasts = inUse;
}
