// The HUD in the shipped game, headless from the menu's play button: the opening sequence and the
// mission it starts (also when a cinematic shot cuts it short), the elements following the running
// mission (and the next mission's own target), the pop-ups, the hit indicator, the low-health
// warning and the reduced look of bullet time.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "app/InterfaceScript.h"
#include "audio/AudioManager.h"
#include "characters/CharacterManager.h"
#include "characters/Enemy.h"
#include "characters/RopeRaycast.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "content/MenusFixture.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "game/HudControls.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AtlasManager.h"
#include "ui/GamePanel.h"

namespace content {
namespace {

// Drives the shipped HUD the way a player reaches it and reads it back through paths below
// "GamePanel". SetUp installs a frame loop that also steps physics, animation and scenes; a test
// then calls StartToMenu and Play, and usually ThroughTheOpening, before it looks at the running
// mission. Inputs go into shared statics such as GameData, MissionManager, Scripts and Data, or
// straight into the hero. The HUD picks most of them up only on a later frame, so nearly every
// change is followed by Frames or Seconds before the check.
struct Hud : MenusFixture {
    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::AnimationWorld animation;

    // The base class goes first because the physics world is built on its world and the loop takes
    // its interfaceInput.
    void SetUp() override {
        MenusFixture::SetUp();
        physics = std::make_unique<platform::PhysicsWorld>(world);
        // The loop receives plain pointers to physics and animation, so both have to outlive it.
        loop = std::make_unique<platform::FrameLoop>(
            world, platform::FrameSystems{.input = interfaceInput.get(),
                                          .physics = physics.get(),
                                          .animation = &animation,
                                          .scenes = &platform::SceneManager::FrameSystem()});
    }
    void TearDown() override {
        // The button state is static and would carry over into the next test if an ASSERT left the
        // bullet-time test before its own release.
        platform::Input::ReleaseVirtualButton("TolvekTime");
        MenusFixture::TearDown();
        // The loop goes before physics because it was given a raw pointer to it. Both are still
        // there while the base class tears down.
        loop.reset();
        physics.reset();
    }
    // From the menu's play button into the HUD (one mission unlocked: straight into it).
    void Play() {
        GameData::unlockedMissions = 1;
        GameData::godMode = true;
        Click("PlayButton");
        DeclineAnyOffer();
        Seconds(1.5);
        // A failed ASSERT returns from Play only; the calling test runs on and reports its own
        // failures after this one.
        ASSERT_TRUE(Shown("GamePanel"));
    }
    std::string Text(const std::string& aPath) const {
        platform::Transform* found = Interface()->transform().Find("GamePanel/" + aPath);
        const auto* text = found ? found->sceneObject().GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    bool HudShows(const std::string& aPart) const { return Shown("GamePanel/" + aPart); }
    // A component of a HUD part (nullptr, and a failure, when there is none).
    template <class T>
    T* PartOf(const std::string& aPath, platform::SceneObject* aFrom = nullptr) const {
        // With aFrom the path is relative to that object, as for a pop-up copy; without it the
        // path starts at the interface and gets the "GamePanel/" prefix.
        platform::Transform* found =
            (aFrom ? aFrom : Interface())->transform().Find(aFrom ? aPath : "GamePanel/" + aPath);
        T* component = found ? found->sceneObject().GetComponent<T>() : nullptr;
        // ADD_FAILURE does not stop the test, so a caller that dereferences the result needs its
        // own check for nullptr.
        if (!component) ADD_FAILURE() << "no part " << aPath;
        return component;
    }
    std::string PopUpText(const std::string& aPath) const {
        platform::SceneObject* popUp = PopUp();
        const platform::Text* text = popUp ? PartOf<platform::Text>(aPath, popUp) : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    // A reference cannot express "none", so a missing HUD throws; GoogleTest reports the exception
    // as a failure of the running test.
    GamePanel& Panel() const {
        GamePanel* panel = GamePanel::Current();
        if (!panel) throw std::logic_error("no HUD");
        return *panel;
    }
    // Takes the first living Enemy in the manager's list. The cast passes over the hero and other
    // characters, and nullptr means that nobody suitable has spawned yet, so callers may have to
    // poll.
    Enemy* AnEnemy() const {
        for (Character* character : CharacterManager::Characters())
            if (auto* enemy = dynamic_cast<Enemy*>(character); enemy && !enemy->isDead()) return enemy;
        return nullptr;
    }
    // The pop-up on screen (a copy of the template), or nullptr.
    platform::SceneObject* PopUp() const {
        platform::Transform* holder = Interface()->transform().Find("GamePanel/PickUps");
        if (!holder) return nullptr;
        // A replaced pop-up can remain a child until its destruction takes effect, so being active
        // and tagged is not enough to count as shown.
        for (platform::SceneObject* child : holder->sceneObject().children())
            if (child->activeSelf() && child->CompareTag("PickUpDynamic") && !child->isDestroying())
                return child;
        return nullptr;
    }
};

// Counted from the end of Play, the checks fall at 1 s (mission title), 5 s (GET READY) and 7 s
// (GO). Changing the length of an opening stage means moving these waits with it.
TEST_F(Hud, TheOpeningShowsTheMissionThenGetReadyAndGoAndStartsTheMission) {
    StartToMenu();
    Play();
    EXPECT_FALSE(MissionManager::missionInProgress) << "the mission waits for the opening";
    EXPECT_FALSE(Data::pausingAllowed);
    EXPECT_FALSE(HudShows("Score"));
    Seconds(1.0);
    ASSERT_TRUE(HudShows("Mission"));
    EXPECT_EQ(Text("Mission/Header"), "Mission 1: Welcome Home");
    EXPECT_TRUE(HudShows("Progress"));
    // rfind with position 0 tries the start of the string only, so this is a prefix test; the time
    // that follows comes from the mission's data and is left open.
    EXPECT_EQ(Text("Progress/TargetTime/Text").rfind("Finish within ", 0), 0u)
        << Text("Progress/TargetTime/Text");
    EXPECT_TRUE(HudShows("Progress/TargetScore/Circle")) << "not yet beaten";
    Seconds(4.0);
    EXPECT_FALSE(HudShows("Mission"));
    EXPECT_TRUE(HudShows("GetReady"));
    EXPECT_EQ(Text("GetReady"), "GET READY !");
    EXPECT_FALSE(MissionManager::missionInProgress);
    Seconds(2.0);
    EXPECT_TRUE(HudShows("Go"));
    EXPECT_TRUE(MissionManager::missionInProgress) << "GO starts the mission";
    EXPECT_TRUE(Data::pausingAllowed);
    ThroughTheOpening();
    EXPECT_FALSE(HudShows("Go"));
    for (const char* part :
         {"Score", "Cash", "Target", "Time", "Health", "BulletTime", "Player", "Weapon", "Minimap"})
        EXPECT_TRUE(HudShows(part)) << part;
    EXPECT_FALSE(HudShows("Controls"));
    EXPECT_TRUE(HudShows("MobileButtons/PauseButton"));
}

// One earlier result mixes met and unmet objectives, so a single opening shows both forms of a
// row: Icon and a finished phrase when met, Circle and the demand when not. The score of 100
// against 1500 is the unmet one.
TEST_F(Hud, TheOpeningTellsTheObjectivesAlreadyMet) {
    StartToMenu();
    auto earlier = std::make_shared<MissionData>();
    earlier->mission = 1;
    earlier->completed = true;
    earlier->totalTime = 1000;    // well within the time announced
    earlier->totalScore = 100;    // short of the score
    earlier->targetScore = 1500;  // mission 1's, as a loaded entry carries it
    earlier->hiddenPackage = true;
    // The entry has to be in the list before Play, because the opening fills its rows from the
    // progress it finds.
    MissionManager::missionProgress.push_back(earlier);
    Play();
    Seconds(1.0);
    ASSERT_TRUE(HudShows("Progress"));
    EXPECT_EQ(Text("Progress/HiddenPackage/Text"), "Hidden package found");
    EXPECT_TRUE(HudShows("Progress/HiddenPackage/Icon"));
    EXPECT_FALSE(HudShows("Progress/HiddenPackage/Circle"));
    EXPECT_EQ(Text("Progress/TargetTime/Text"), "Par time beaten");
    EXPECT_TRUE(HudShows("Progress/TargetTime/Icon"));
    EXPECT_EQ(Text("Progress/TargetScore/Text").rfind("Score at least ", 0), 0u);
    EXPECT_FALSE(HudShows("Progress/TargetScore/Icon"));
    EXPECT_TRUE(HudShows("Progress/TargetScore/Circle"));
}

TEST_F(Hud, ACinematicShotDuringTheOpeningStillStartsTheMission) {
    StartToMenu();
    Play();
    // The marker's name is the trigger's name plus "Camera_Dummy": "OpeningShot" goes with
    // "OpeningShotCamera_Dummy".
    platform::SceneObject& marker = platform::SceneObject::Create("OpeningShotCamera_Dummy", {10, 10, 10});
    // At 1.5 s the title is still up, which the next line confirms, so the shot interrupts the
    // opening instead of following it.
    Seconds(1.5);
    ASSERT_TRUE(HudShows("Mission"));
    Controller().Trigger("OpeningShot");
    EXPECT_FALSE(Shown("GamePanel"));
    // 0.3 s at a tenth of the speed lasts 3 s, and one more second brings the HUD back at about 4
    // s; waiting 4.7 s leaves some 0.7 s to spare.
    Seconds(3.2 + 1.5);  // the shot's 0.3 s at a tenth of the speed, then the HUD back after 1 s
    ASSERT_TRUE(Shown("GamePanel"));
    EXPECT_TRUE(MissionManager::missionInProgress) << "the opening cut short starts the mission";
    EXPECT_TRUE(Data::pausingAllowed);
    EXPECT_TRUE(Panel().openingDone());
    // The interrupted stages must not come back with the HUD: it returns in its running state,
    // with the score and without title or GET READY.
    EXPECT_FALSE(HudShows("Mission"));
    EXPECT_FALSE(HudShows("GetReady"));
    EXPECT_TRUE(HudShows("Score"));
    platform::Destroy(marker);
}

// Follows one mission from its first values through a kill and two pick-ups into the next mission.
// Expected texts are built from the mission's data, so retuning amounts does not break them.
TEST_F(Hud, TheElementsFollowTheMissionAndTheNextMissionShowsItsOwnTarget) {
    StartToMenu();
    Play();
    ThroughTheOpening();
    const MissionData& first = *MissionManager::missionData;
    Frames(2);
    EXPECT_EQ(Text("Target/TargetValue"), "x " + std::to_string(first.targetAmount));
    EXPECT_EQ(Text("Score/ScoreValue"), "0");
    EXPECT_EQ(Text("Cash/CashValue"), "$" + std::to_string(GameData::cash));

    Enemy* enemy = AnEnemy();
    // Polls for at most 60 rounds of 3 frames, 180 in all, and stops as soon as an enemy is found.
    // The frames run in the loop's step, so an enemy already there costs none.
    for (int i = 0; i < 60 && !enemy; ++i, Frames(3)) enemy = AnEnemy();
    ASSERT_NE(enemy, nullptr) << "the squads come from the spawners";
    // An enemy under the crosshair turns it on.
    const auto* crosshair = PartOf<platform::Image>("Crosshair");
    ASSERT_NE(crosshair, nullptr);
    EXPECT_EQ(crosshair->sprite(), AtlasManager::tolvek2CrosshairsAtlas->Get("DefaultOff"));
    // The test writes the target that the hero's aim ray would normally supply. A frame may
    // overwrite it, so it is written again before the second frame.
    GameData::currentObjectUnderMouse = &enemy->sceneObject();
    Frames(1);
    GameData::currentObjectUnderMouse = &enemy->sceneObject();  // the hero's aim ray is not on him
    Frames(1);
    EXPECT_EQ(crosshair->sprite(), AtlasManager::tolvek2CrosshairsAtlas->Get("DefaultOn"));
    // High green with low blue rules out both a white crosshair, whose blue would be 1, and a red
    // one, whose green would be near 0.
    EXPECT_GT(crosshair->color().g, 0.8f);
    EXPECT_LT(crosshair->color().b, 0.4f) << "yellow";
    // Default projectile and hit data are enough here: the kill itself has to move the score, the
    // target count and the streak.
    enemy->Kill(ProjectileData{}, HitData{});
    Frames(2);
    EXPECT_EQ(Text("Score/ScoreValue"), std::to_string(first.score)) << "the mission's score, counted once";
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(Text("Target/TargetValue"), "x " + std::to_string(first.targetAmount - 1));
    ASSERT_NE(PopUp(), nullptr) << "the kill's score pop-up";
    // The pop-up names half of what the mission's score holds after this first kill; a score of
    // 200 would read "+100".
    EXPECT_EQ(PopUpText("Description"), "+" + std::to_string(first.score / 2));
    EXPECT_TRUE(HudShows("KillStreak"));
    EXPECT_EQ(Text("KillStreak/KillStreakText"), "x1");
    Seconds(3.5);
    EXPECT_FALSE(HudShows("KillStreak")) << "a single kill is awarded quietly";

    // A cash pick-up shows what it paid; the pick-up paid it, the HUD only shows it.
    const std::int32_t cash = GameData::cash;
    Panel().PickUp("CashBig", 0, 500);
    EXPECT_EQ(GameData::cash, cash);
    EXPECT_NE(PopUpText("Description").find("$ 500"), std::string::npos) << PopUpText("Description");
    Panel().PickUp("HealthBig");
    // No frame has run since the second PickUp, so the cash pop-up may still be a child awaiting
    // destruction and is left out by isDestroying. Tags are ignored here, unlike in PopUp, so that
    // a stray active child of another kind fails the count too.
    int popUps = 0;
    if (auto* holder = PartOf<platform::RectTransform>("PickUps"))
        for (platform::SceneObject* child : holder->sceneObject().children())
            if (child->activeSelf() && !child->isDestroying()) ++popUps;
    EXPECT_EQ(popUps, 1) << "a new pop-up replaces the one shown";

    // The next mission's HUD shows the next mission's target.
    MissionManager::CompleteMission();
    Seconds(2.5);
    ASSERT_TRUE(Shown("ResultsPanel"));
    WaitForButton("ContinueButton");  // the results' sequence shows its buttons last
    Click("ContinueButton");
    DeclineAnyOffer();
    Seconds(2.5);
    ThroughTheOpening();
    const MissionData& second = *MissionManager::missionData;
    ASSERT_EQ(second.mission, 2);
    Frames(2);
    EXPECT_EQ(Text("Target/TargetValue"), "x " + std::to_string(second.targetAmount));
    const auto* icon = PartOf<platform::Image>("Target/TargetIcon");
    ASSERT_TRUE(icon && AtlasManager::tolvek2TargetsAtlas);
    EXPECT_EQ(icon->sprite(), AtlasManager::tolvek2TargetsAtlas->Get(second.target)) << second.target;
    // If both missions had the same target, a HUD stuck on the first icon would still pass the
    // sprite check above.
    EXPECT_NE(second.target, first.target);
}

// Health is written straight into the hero's data, so the HUD has to notice the change by itself.
// The expected 0.318 is 70 / 220, which puts full health at 220.
TEST_F(Hud, HitsFlashTheScreenLowHealthWarnsAndBulletTimeReducesTheHud) {
    StartToMenu();
    Play();
    ThroughTheOpening();
    Tolvek& hero = *Scripts::tolvek;
    Frames(2);
    EXPECT_FALSE(Panel().hitSequenceRunning());
    // A drop to 180 is about 0.82 of full health: enough to count as a hit, but well above the
    // warning.
    hero.characterData.health = 180.0f;
    Frames(2);
    EXPECT_TRUE(Panel().hitSequenceRunning()) << "a hit flashes";
    Seconds(1.2);
    EXPECT_FALSE(Panel().hitSequenceRunning()) << "once";

    hero.characterData.health = 70.0f;
    Frames(2);
    EXPECT_TRUE(Panel().healthWarning);
    EXPECT_NEAR(Panel().healthAsPercentage, 0.318f, 0.001f);
    const auto* bar = PartOf<platform::Image>("Health/BarFill");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->fillAmount(), 0.318f, 0.001f);
    // A single flash was over within 1.2 s above, so a sequence still running after 2 s must be
    // the looping one.
    Seconds(2.0);
    EXPECT_TRUE(Panel().hitSequenceRunning()) << "the warning flashes on";
    EXPECT_TRUE(Panel().hitLooping);
    AudioManager& audio = *Scripts::audioManager;
    EXPECT_NE(audio.GetSFX("LowHealth"), nullptr) << "and beeps";
    // The same key pauses and resumes. The ASSERTs on Data::pause make sure that each sound check
    // runs in the state it is meant for.
    TapKey(platform::Key::Letter('p'));
    ASSERT_TRUE(Data::pause);
    EXPECT_EQ(audio.GetSFX("LowHealth"), nullptr) << "not over the pause screen";
    TapKey(platform::Key::Letter('p'));
    ASSERT_FALSE(Data::pause);
    EXPECT_NE(audio.GetSFX("LowHealth"), nullptr);
    EXPECT_TRUE(Panel().hitSequenceRunning());
    // 80 / 220 is about 0.364, which ends the warning, while 0.318 raised it; the limit lies
    // between the two. Health going up must not start a flash either.
    hero.characterData.health = 80.0f;
    Frames(2);
    EXPECT_FALSE(Panel().healthWarning);
    EXPECT_FALSE(Panel().hitSequenceRunning());

    // A virtual button stays down until it is released, so bullet time is held across the frames.
    // Asserting isInBulletTime first keeps a failed entry from looking like a HUD fault.
    platform::Input::PressVirtualButton("TolvekTime");
    Frames(6);
    ASSERT_TRUE(hero.isInBulletTime);
    for (const char* part : {"Score", "Cash", "Target", "Time", "Crosshair", "Minimap"})
        EXPECT_FALSE(HudShows(part)) << part << " in bullet time";
    for (const char* part : {"Player", "Health", "BulletTime", "Weapon"}) EXPECT_TRUE(HudShows(part)) << part;
    platform::Input::ReleaseVirtualButton("TolvekTime");
    Frames(6);
    ASSERT_FALSE(hero.isInBulletTime);
    // The six parts hidden above must all return; the others were never switched off.
    for (const char* part : {"Score", "Cash", "Target", "Time", "Crosshair", "Minimap"})
        EXPECT_TRUE(HudShows(part)) << part << " after bullet time";
}

// Touch use, vehicle data and canUseRope are set by hand, so no real touch, car or building in
// reach is needed. What is under test is how the HUD and its buttons respond to them.
TEST_F(Hud, TheTouchControlsWaitForATouchFollowTheVehicleAndTheRopeButtonFiresTheRope) {
    StartToMenu();
    Play();
    ThroughTheOpening();
    Frames(1);
    auto* group = PartOf<platform::CanvasGroup>("MobileButtons");
    ASSERT_NE(group, nullptr);
    // The group is hidden by its alpha while its objects stay active, so HudShows can be true for
    // a button that nobody sees. Raycasts are off as well, so that unseen buttons do not catch the
    // pointer.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "no touch screen yet: out of sight";
    EXPECT_FALSE(group->blocksRaycasts);
    platform::TouchControls* touch = platform::Input::touchControls();
    ASSERT_NE(touch, nullptr);
    touch->SetTouchScreenInUse(true);
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(HudShows("MobileButtons/JumpButton"));
    EXPECT_FALSE(HudShows("MobileButtons/DriftButton")) << "on foot";

    // In a car (the driver's object switched off while he drives): the drift button, no crosshair,
    // no on-foot panels, the way out, the traffic icon.
    Tolvek& hero = *Scripts::tolvek;
    hero.vehicleData.isInVehicle = true;
    hero.vehicleData.type = "Car";
    hero.vehicleData.name = "TrafficTaxi";
    // With the hero's object inactive, the HUD still has to read his vehicleData to choose its
    // panels, buttons and icon.
    hero.sceneObject().SetActive(false);
    Frames(2);
    EXPECT_TRUE(HudShows("MobileButtons/DriftButton"));
    EXPECT_FALSE(HudShows("MobileButtons/JumpButton"));
    EXPECT_FALSE(HudShows("MobileButtons/CycleWeaponButton"));
    EXPECT_FALSE(HudShows("Crosshair"));
    EXPECT_FALSE(HudShows("Health"));
    EXPECT_FALSE(HudShows("Weapon"));
    EXPECT_TRUE(HudShows("Vehicle/VehicleExit"));
    EXPECT_FALSE(HudShows("Vehicle/VehicleEnter"));
    const auto* icon = PartOf<platform::Image>("Player/PlayerIcon");
    ASSERT_TRUE(icon && AtlasManager::tolvek2TargetsAtlas);
    EXPECT_EQ(icon->sprite(), AtlasManager::tolvek2TargetsAtlas->Get("Traffic"));
    // Out again: the vehicle shows the HUD's elements again.
    hero.vehicleData.isInVehicle = false;
    hero.sceneObject().SetActive(true);
    if (HudControls* hud = HudControls::Find()) hud->GamePanelObjectsSetActive(true);
    Frames(2);
    EXPECT_TRUE(HudShows("Crosshair"));
    EXPECT_TRUE(HudShows("Health"));
    EXPECT_FALSE(HudShows("MobileButtons/DriftButton"));
    EXPECT_EQ(icon->sprite(), AtlasManager::tolvek2TargetsAtlas->Get("Tolvek"));

    // The vehicles' controls reach the HUD from below it.
    HudControls* controls = HudControls::Find();
    // The cast to the base yields the address of the HudControls part, which can differ from the
    // panel's own address, so both sides compare like with like.
    ASSERT_EQ(controls, static_cast<HudControls*>(&Panel()));
    auto* left = PartOf<platform::RectTransform>("MobileButtons/JoystickLeft");
    auto* right = PartOf<platform::RectTransform>("MobileButtons/JoystickRight");
    ASSERT_TRUE(left && right);
    // Read before the first switch, because UpdateJoystickSet moves the sticks.
    const float leftX = left->anchoredPosition().x;
    controls->UpdateJoystickSet(HudControls::JoystickSets::Turret);
    EXPECT_FALSE(HudShows("MobileButtons/JoystickLeft"));
    // An anchor of 0 is the left edge and 1 the right edge. The offset's sign has to change with
    // it, positive from the left and negative from the right, or the stick would land off the
    // screen.
    EXPECT_FLOAT_EQ(right->anchorMin().x, 0.0f) << "the aiming stick on the left";
    EXPECT_GT(right->anchoredPosition().x, 0.0f);
    // Normal has to undo everything Turret did: show the left stick again and send the right one
    // back to its own edge.
    controls->UpdateJoystickSet(HudControls::JoystickSets::Normal);
    EXPECT_TRUE(HudShows("MobileButtons/JoystickLeft"));
    EXPECT_TRUE(HudShows("MobileButtons/JoystickRight"));
    EXPECT_FLOAT_EQ(left->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(left->anchoredPosition().x, std::fabs(leftX));
    EXPECT_FLOAT_EQ(right->anchorMin().x, 1.0f);
    EXPECT_LT(right->anchoredPosition().x, 0.0f);
    controls->UpdateJoystickSet(HudControls::JoystickSets::Car);
    EXPECT_FALSE(HudShows("MobileButtons/JoystickRight"));

    // The weapon-cycle button, tapped twice, cycles twice.
    Scripts::tolvek->AddWeapon(WeaponManager::WEAPONS::AK47);
    Frames(2);
    EXPECT_TRUE(HudShows("MobileButtons/CycleWeaponButton")) << "two weapons";
    const auto held = Scripts::tolvek->currentWeapon;
    for (int tap = 0; tap < 2; ++tap) {
        platform::Button* cycle = FindButton("CycleWeaponButton");
        ASSERT_NE(cycle, nullptr);
        // A tap is a pointer-down followed by the button's click, and both are sent. If each of
        // them cycled, two weapons would bring the held one back after a single tap, and tap 0
        // would fail.
        Controller().ButtonOnPointerDown(cycle->sceneObject());
        Frames(2);
        Controller().OnButton("CycleWeaponButton");
        Frames(2);
        // With two weapons the first tap must leave the held one and the second must return to it,
        // so equality is expected for tap 1 alone.
        EXPECT_EQ(Scripts::tolvek->currentWeapon == held, tap == 1) << "tap " << tap;
    }

    // The rope button fires the hero's rope when it can reach a building.
    RopeRaycast* rope = RopeRaycast::instance.Get();
    ASSERT_NE(rope, nullptr) << "the hero wears his rope";
    // No frame runs between setting canUseRope and pressing the button, so the game cannot
    // recompute the value in between.
    rope->canUseRope = false;
    Controller().OnButton("RopeFireButton");
    EXPECT_FALSE(rope->busy()) << "nothing to reach";
    rope->canUseRope = true;
    Controller().OnButton("RopeFireButton");
    EXPECT_TRUE(rope->busy()) << "shot";
    // The touch controls are reached through a static, so the setting is put back for whatever
    // runs next.
    touch->SetTouchScreenInUse(false);
}

}  // namespace
}  // namespace content
