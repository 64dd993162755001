#pragma once
// The HUD of play, on the interface's "GamePanel". When the interface controller shows it at the
// start of a mission it plays the opening sequence (the mission's title and its secondary
// objectives, "GET READY !", "GO") and then starts the mission. While the mission runs it shows
// every frame the hero's weapon and ammunition, explosive and gadgets, the crosshair, the targets
// left, the kill streak, score, cash, elapsed time, health and bullet-time bars, the vehicle
// prompt and the touch buttons that fit the vehicle he is in. It pops up what was collected or
// earned, flashes when the hero is hit, warns of low health and shrinks to a reduced look in
// bullet time.
//
// The HUD shows the mission's numbers; it never counts them. Score, cash, the hidden package and
// the medals of pick-ups, kills and streaks are counted below it (the pick-ups, the mission and
// its kill streak), and it hears of them through their events.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/HudControls.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Vector.h"

namespace platform {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace platform
class Atlas;
class Minimap;
class Tolvek;
class VTweener;
class MissionData;

class GamePanel : public platform::Component, public HudControls {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;
    using ImageRef = platform::Ref<platform::Image>;
    using TextRef = platform::Ref<platform::Text>;
    using TweenRef = platform::Ref<VTweener>;

    static constexpr float kKillStreakShown = 3.0f;

    // ---- The panel's parts, found by name below it when it is created ----
    ObjectRef controls;
    ObjectRef weapon, weaponInfinityIcon;
    ImageRef weaponIconImage;
    TextRef weaponAmmo;
    TweenRef weaponTween;
    ObjectRef crosshair;
    ImageRef crosshairImage;
    TweenRef crosshairTweenScale, crosshairTweenAlpha;
    ObjectRef explosive, explosiveInfinityIcon;
    ImageRef explosiveIconImage;
    TextRef explosiveAmmo;
    TweenRef explosiveTween;
    ObjectRef gadgets;
    TweenRef gadgetTween;
    ObjectRef getReady, go, mission, progress;
    ObjectRef score;
    TextRef scoreValueText;
    TweenRef scoreTween;
    ObjectRef killStreak;
    TextRef killStreakText;
    TweenRef killStreakTweenScale, killStreakTweenAlpha;
    ObjectRef target;
    ImageRef targetIcon;
    TextRef targetValue;
    TweenRef targetTween;
    ObjectRef player;
    ImageRef playerIcon;
    ObjectRef health, healthBar;
    TweenRef healthTween;       // the low-health warning's colour
    TweenRef healthTweenScale;  // a health pick-up's punch
    ObjectRef bulletTime, bulletTimeBar;
    TweenRef bulletTimeTween;
    ObjectRef hit;
    ImageRef hitImage;
    ObjectRef cash;
    TextRef cashValueText;
    TweenRef cashTweenScale;
    ObjectRef message;
    TextRef messageText;
    ObjectRef pickUps, pickUpTemplate;
    ObjectRef vehicle, vehicleEnter, vehicleExit;
    ObjectRef time;
    TextRef timeValueText;
    ObjectRef minimap;
    platform::Ref<Minimap> minimapScript;
    ObjectRef mobileButtons, joystickLeft, joystickRight, jumpButton, crouchButton, primaryFireButton,
        secondaryFireButton, ropeFireButton, driftButton, pauseButton, tolvekTimeButton, cycleWeaponButton,
        lookArea;
    std::shared_ptr<Atlas> tolvek2IconsAtlas, tolvek2InterfaceAtlas, tolvek2TargetsAtlas,
        tolvek2CrosshairsAtlas;

    // ---- State ----
    bool gamePanelSequenceInProgress = false;
    std::string currentWeapon, oldWeapon, weaponIconName, explosiveIconName;
    ObjectRef currentObjectUnderMouse;
    std::int32_t killStreakAmount = 0;
    std::int32_t targetsLeft = 0, oldTargetsLeft = -1;
    float healthAsPercentage = 1.0f;
    bool healthWarning = false;
    float bulletTimeAsPercentage = 1.0f;
    bool bulletTimeWarning = false;
    std::int32_t hitAmount = 0, hitTimes = 0;
    bool hitLooping = false;
    std::int32_t cashMultiplier = 1;
    bool inVehicleRange = false, inVehicle = false;
    std::string inVehicleName;
    JoystickSets joystickSet = JoystickSets::Normal;
    JoystickLayout joystickLayout = JoystickLayout::Normal;

    // The HUD of the current game scene (the one on screen or about to be); empty without one.
    static GamePanel* Current();

    // A pop-up for aPickUpName (its "PickUps" record gives the texts and the sound); aScore is what
    // a "Score" pop-up shows, aCash what a cash pick-up paid (-1: its record's value times the
    // cash multiplier). Shows and animates only. A name without a record is a data error: logged,
    // nothing shown.
    void PickUp(std::string_view aPickUpName, std::int32_t aScore = 0, std::int32_t aCash = -1);
    // The kill streak's count on screen ("x3").
    void ShowKillStreak(int aCount);
    // The hit indicator: 1..3 frames once (with the hit sound), -1 looping until 0 stops it.
    void ActivateHit() { ActivateHit(3); }
    void ActivateHit(int anAmount);
    // Shows or hides the HUD's elements; the touch controls' frame (sticks, jump, pause, the look
    // area) stays, and the tutorial comes back while it has not been seen.
    void GamePanelObjectsSetActive(bool aState) override;
    // The touch sticks a vehicle uses: both on foot, the left one in cars and planes, the right one
    // (on the left) for turrets.
    void UpdateJoystickSet(JoystickSets aSet) override;
    void SetJoystick(Joysticks aJoystick, bool aState) override;
    void SetJoystickLayout(JoystickLayout aLayout) override;
    // Fills a progress panel with the running mission's secondary objectives.
    void CheckProgress(platform::SceneObject& aPanel);
    // The rope button: the hero's rope (`RopeRaycast::instance`), when he has one.
    void ShootTheRope();

    // Whether the opening sequence has run to its end (or was cut short and the mission started).
    bool openingDone() const { return pOpeningDone; }
    bool hitSequenceRunning() const { return pHitSequence.IsRunning(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // Plays a tween from its start (a `Once` tween switches itself off at its end).
    static void Restart(const TweenRef& aTween);
    void FindParts();
    void Listen();
    platform::Sequence GamePanelSequence();
    platform::Sequence HitSequence(int anAmount);
    void EndOpening();

    // The per-frame steps, in order.
    void UpdateWeapon(Tolvek& aHero);
    void UpdateCrosshair(Tolvek& aHero);
    void UpdateExplosive(Tolvek& aHero);
    void UpdateGadgets(Tolvek& aHero);
    void UpdateTarget(const MissionData& aMission);
    void UpdateScore(const MissionData& aMission);
    void UpdateCash();
    void UpdatePlayer(const Tolvek& aHero);
    void UpdateHealth(Tolvek& aHero);
    void UpdateTime(const MissionData& aMission);
    void UpdateVehicle(Tolvek& aHero);
    void UpdateBulletTime(Tolvek& aHero);
    void UpdateTouchScreen();

    void EnterLowHealth();
    void LeaveLowHealth();
    void EnterBulletTimeLook();
    void LeaveBulletTimeLook();
    void SetTouchButton(std::string_view aName, bool aShown);
    bool ExplosiveShown(const Tolvek& aHero) const;

    platform::SequenceHandle pSequence{};
    platform::SequenceHandle pHitSequence{};
    bool pOpeningDone = false;
    bool pMissionStartedHere = false;
    bool pListening = false;
    unsigned pScoreListener = 0, pStreakListener = 0, pAwardListener = 0, pPickUpListener = 0;
    float pLastHealth = -1.0f;
    platform::Color pHealthBarColour = platform::Color::White();
    platform::Color pBulletTimeBarColour = platform::Color::White();
    bool pTouchShown = false;
    std::string pPlayerIconName = "Tolvek";
};
