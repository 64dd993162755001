// The hero in the arena, played through the named inputs: set-up, walking and jumping, aiming along
// the camera ray and firing (keyboard and mouse, gamepad trigger, touch button), auto-aim, the weapon
// inventory, bullet time, damage, death, the pigeon's rescue, falling out of the world, animation
// sounds and the vehicle seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cameras/CameraData.h"
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterArena.h"
#include "characters/CharacterUserInput.h"
#include "characters/HandPosition.h"
#include "characters/Tolvek.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "game/VehicleAccess.h"
#include "platform/animation/Animator.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "services/GenericFunctionsScript.h"

namespace {

using platform::SceneObject;
using platform::Vector3;
using WEAPONS = WeaponManager::WEAPONS;
using test::DamageTarget;

// A stand-in for the vehicle registry: one vehicle, which takes the driver when asked.
class OneVehicle : public VehicleAccess {
public:
    // Empty until a test assigns it, so no vehicle is offered before that.
    platform::Ref<SceneObject> vehicle;
    int entered = 0;
    // No real time scale is negative, so this value shows that nobody has got in yet.
    float timeScaleOnEntry = -1.0f;
    // Ignores the position: the one vehicle is the closest from everywhere, and whether it is in
    // reach is left to the caller.
    SceneObject* GetClosestVehicle(Vector3) override { return vehicle.Get(); }
    std::string VehicleType(SceneObject&) override { return "Car"; }
    bool EnterVehicle(SceneObject&, SceneObject& aDriver) override {
        ++entered;
        // Recorded inside the call, because the hero has to be out of bullet time at this moment
        // and not just some time later.
        timeScaleOnEntry = platform::Time::timeScale();
        // Switches the driver's object off, so the hero is gone from the scene as if he sat
        // inside.
        aDriver.SetActive(false);
        return true;
    }
};

// An enemy soldier as auto-aim sees one.
class Dummy : public Character {
public:
    // The default would not mark this character as an enemy soldier, and auto-aim would have
    // nobody to turn to.
    bool IsEnemySoldier() const override { return true; }
};

// The arena for the hero's own tests. The hero is made by Make and not by SetUp, so that a test
// can set god mode or purchases first; the hero pointer is null until then.
struct Hero : test::CharacterArena {
    Tolvek* hero = nullptr;
    SceneObject* spawn = nullptr;

    void SetUp() override {
        CharacterArena::SetUp();
        spawn = &SceneObject::Create("TolvekSpawn");
        spawn->transform().SetPositionAndRotation({0, 0, 0}, platform::Quaternion::Euler(0, 90, 0));
        // Looking along +z through the hero's body, at chest height.
        camera->transform().SetPositionAndRotation({0.0f, 1.3f, -4.0f}, platform::Quaternion::Identity());
    }

    // Makes him under player control, fetches him through Scripts::tolvek, allows input and lets
    // one frame pass.
    Tolvek& Make() {
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, *spawn);
        hero = Scripts::tolvek.Get();
        EXPECT_NE(hero, nullptr);
        hero->AllowInput(true);
        Step();
        return *hero;
    }
    CharacterUserInput& Input() { return *dynamic_cast<CharacterUserInput*>(hero->controller.Get()); }
    // Puts up a box one unit wide and two high that records the hits it takes in its list. The
    // position is its centre, so a height of 1.3 puts it on the camera's ray.
    DamageTarget& TargetAt(Vector3 aAt, int aLayer = platform::Layer::Enemies) {
        return Target(Box("Target", aLayer, aAt, {1.0f, 2.0f, 1.0f}), Damageable::Kind::Character);
    }
    // Fills in damage and strength and leaves the other fields as constructed.
    ProjectileData Shot(float aDamage) {
        ProjectileData shot;
        shot.damage = aDamage;
        shot.strength = 1.0f;
        return shot;
    }
};

TEST_F(Hero, IsCreatedAtItsSpawnPointAsTheOneHero) {
    // Set before the hero is made, since the flag has to be in his data from the start.
    GameData::godMode = true;
    Tolvek& tolvek = Make();
    SceneObject& body = tolvek.sceneObject();
    EXPECT_EQ(body.name(), "Tolvek_Prefab") << "hit resolution knows the hero by this name";
    EXPECT_EQ(body.parent(), CharacterManager::characterHolder.Get());
    // The template's parts; the weapon and the dust he carries keep their own layers.
    const SceneObject* dust = tolvek.jumpSmoke.Get();
    const SceneObject* gun = tolvek.weapon().weaponModel.Get();
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(gun, nullptr);
    for (SceneObject* part : body.Subtree()) {
        // Skips both objects and whatever hangs below them; the rest of the body has to be on the
        // hero's layer.
        if (part == dust || part->IsDescendantOf(*dust) || part == gun || part->IsDescendantOf(*gun))
            continue;
        EXPECT_EQ(part->layer(), platform::Layer::Tolvek) << part->name();
    }
    EXPECT_TRUE(tolvek.characterData.autoAim);
    EXPECT_TRUE(tolvek.characterData.godMode);
    EXPECT_NEAR(tolvek.transform().eulerAngles().y, 0.0f, 0.01f) << "the spawn's 90 less 90";
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::DesertEagle);
    EXPECT_TRUE(tolvek.weapon().initialized);
    EXPECT_EQ(tolvek.amountOfWeapons, 1);
    EXPECT_TRUE(tolvek.spine.Get() != nullptr) << "the neck bends with the camera";
}

TEST_F(Hero, StartsWithTheMagnumOnceThePistolUpgradeIsBought) {
    GameData::boughtShopItems = {"ShopItem12"};
    // Run again after the purchase is recorded and before the hero is made, so that the weapon he
    // starts with takes it into account.
    WeaponManager::Initialize();
    Tolvek& tolvek = Make();
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::Magnum);
    EXPECT_EQ(tolvek.weapon().type, "DesertEagle") << "the Magnum plays the pistol's animations";
}

TEST_F(Hero, WalksAndJumpsThroughTheNamedInputs) {
    Tolvek& tolvek = Make();
    platform::Animator* animator = tolvek.animator.Get();
    ASSERT_NE(animator, nullptr);
    input().PressKey(platform::Key::Letter('w'));
    // Half a second of walking.
    Step(15);
    EXPECT_GT(tolvek.transform().position().z, 3.0f);
    EXPECT_GT(animator->GetFloat("Vertical"), 0.5f);
    input().ReleaseKey(platform::Key::Letter('w'));
    Step(15);

    input().PressKey(platform::Key::Space);
    // The key is down for a single frame, which is enough to start a full jump.
    Step();
    input().ReleaseKey(platform::Key::Space);
    float highest = 0.0f;
    bool airborne = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        // Height is sampled once a frame and can miss the true peak between two frames, hence the
        // wide tolerance of 0.4 below.
        highest = std::max(highest, tolvek.transform().position().y);
        // Latched, because the flag is off again by the end of the second, when he has landed.
        airborne = airborne || animator->GetBool("Jump");
    }
    EXPECT_NEAR(highest, 3.5f, 0.4f) << "the record's jump height";
    EXPECT_TRUE(airborne);
    EXPECT_FALSE(animator->GetBool("Jump")) << "landed";
    EXPECT_NEAR(tolvek.transform().position().y, 0.0f, 0.05f);
}

TEST_F(Hero, AimsAlongTheCameraRayPastHisOwnBodyAndFiresAtWhatItHits) {
    Tolvek& tolvek = Make();
    DamageTarget& target = TargetAt({0.0f, 1.3f, 20.0f});
    // The hero takes up the new target in his next frame, so his aim is read after this step.
    Step();
    EXPECT_TRUE(tolvek.hitData.result);
    EXPECT_EQ(tolvek.hitData.hitObject.Get(), &target.sceneObject()) << "the ray passes through the hero";
    EXPECT_EQ(GameData::currentObjectUnderMouse.Get(), &target.sceneObject());

    input().PressPointer(0);
    Step(10);
    input().ReleasePointer(0);
    // Shots already fired get time to land before the hits are counted; a late one would otherwise
    // be credited to the next device.
    Step(5);
    ASSERT_FALSE(target.taken.empty());
    EXPECT_FLOAT_EQ(target.taken.front().damage, 25.0f);
    EXPECT_EQ(target.taken.front().sender, &tolvek.sceneObject());
    const std::size_t byMouse = target.taken.size();

    // The gamepad's right trigger and the touch fire button fire the same way.
    input().ConnectController(0, "Pad");
    input().SetGamepadAxis(static_cast<int>(platform::GamepadAxis::TriggerRight), 1.0f);
    Step(10);
    input().SetGamepadAxis(static_cast<int>(platform::GamepadAxis::TriggerRight), 0.0f);
    Step(5);
    EXPECT_GT(target.taken.size(), byMouse);
    const std::size_t byPad = target.taken.size();
    platform::TouchControls* touch = platform::Input::touchControls();
    ASSERT_NE(touch, nullptr);
    touch->AddButton("PrimaryFireButton", "Fire1", {1100, 200}, 60);
    // The finger comes down at the position the button was given. The same finger number has to be
    // used to lift it again.
    input().TouchDown(3, {1100, 200});
    Step(10);
    input().TouchUp(3, {1100, 200});
    Step(5);
    EXPECT_GT(target.taken.size(), byPad);
}

// First leaves the trigger alone and expects the hero to keep facing ahead, then fires and expects
// him to turn towards the enemy.
TEST_F(Hero, TurnsToTheAutoAimEnemyOnlyWhileFiring) {
    Tolvek& tolvek = Make();
    // An enemy ahead of the camera, to its right and a little below it.
    SceneObject* enemy = Loader::LoadSceneObject("Enemies/EnemySoldier_Prefab");
    ASSERT_NE(enemy, nullptr);
    Dummy& dummy = enemy->AddComponent<Dummy>();
    SpawnData at;
    at.position = {5.0f, 0.0f, 20.0f};
    dummy.Initialize("EnemySoldier", 1, CharacterData::FromRecord("EnemySoldier"), at);
    // Put under the same holder as the hero himself, where the game's characters are kept.
    enemy->SetParent(CharacterManager::characterHolder.Get());
    Step(3);
    EXPECT_NEAR(tolvek.transform().eulerAngles().y, 0.0f, 0.01f);
    input().PressKey(platform::Key::LeftControl);
    Step(2);  // the controller reads the trigger after the hero's step: he sees it a frame later
    const Vector3 toEnemy = enemy->transform().position() - camera->transform().position();
    // Angle measures in three dimensions while the hero turns about the vertical. Camera to enemy
    // is (5, -1.3, 24): about 12.1 degrees with the drop in height and 11.8 without, so the
    // tolerance of half a degree covers both.
    EXPECT_NEAR(tolvek.transform().eulerAngles().y, Vector3::Angle(toEnemy, Vector3::Forward()), 0.5f);
}

// Walks through the inventory: a new weapon is taken in hand at once, an owned one adds
// ammunition, and switching moves between owned slots, with a wrap at the upper end but not at the
// lower.
TEST_F(Hero, SwitchesWeaponsAndKeepsWhatHeOwns) {
    Tolvek& tolvek = Make();
    tolvek.NextWeapon();
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::DesertEagle) << "one weapon: nothing to switch to";
    tolvek.AddWeapon(WEAPONS::AK47);
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::AK47);
    EXPECT_EQ(tolvek.amountOfWeapons, 2);
    // Noted while the rifle is in hand, to compare once the second one has been picked up.
    const int ammo = tolvek.weapon().ammo;
    tolvek.AddWeapon(WEAPONS::Rpg);
    tolvek.AddWeapon(WEAPONS::AK47);
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::Rpg) << "an owned weapon does not switch";
    // Looked up by slot, because the rifle is owned but not in hand.
    EXPECT_EQ(tolvek.weapons[static_cast<std::size_t>(tolvek.SlotOf("AK47"))]->ammo, ammo + 180);

    // The named inputs: Tab is the next weapon (wrapping), Q the previous one.
    input().PressKey(platform::Key::Tab);
    Step();
    input().ReleaseKey(platform::Key::Tab);
    Step();
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::DesertEagle) << "past the last owned slot to the first";
    input().PressKey(platform::Key::Letter('q'));
    Step();
    input().ReleaseKey(platform::Key::Letter('q'));
    Step();
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::DesertEagle) << "no wrap backwards from slot 0";
    // Two steps up from the pistol reach the RPG, which shows that the rifle's slot comes between
    // them.
    tolvek.NextWeapon();
    tolvek.NextWeapon();
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::Rpg);
    tolvek.PreviousWeapon();
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::AK47);

    // Running dry throws the weapon away and falls back to the nearest lower owned slot.
    tolvek.weapon().ammo = 0;
    Step();
    // The RPG is still owned, but its slot is higher, so the pistol is chosen.
    EXPECT_EQ(tolvek.currentWeapon, WEAPONS::DesertEagle);
    EXPECT_EQ(tolvek.amountOfWeapons, 2);
    // The slot itself stays in place with a weapon of type "None", so the slots of the other
    // weapons do not move.
    EXPECT_EQ(tolvek.weapons[static_cast<std::size_t>(tolvek.SlotOf("AK47"))]->type, "None");
}

// With nothing owned, a search for the next or previous weapon has no slot to stop at, so both
// calls have to end by themselves and leave him empty-handed.
TEST_F(Hero, WithNoWeaponLeftSwitchingEndsAndFiringDoesNothing) {
    Tolvek& tolvek = Make();
    tolvek.RemoveWeapon(WEAPONS::DesertEagle);
    EXPECT_EQ(tolvek.amountOfWeapons, 0);
    tolvek.NextWeapon();
    tolvek.PreviousWeapon();
    DamageTarget& target = TargetAt({0.0f, 1.3f, 8.0f});
    input().PressPointer(0);
    Step(10);
    EXPECT_TRUE(target.taken.empty());
}

TEST_F(Hero, BulletTimeSlowsTheWorldWhileItsReserveLasts) {
    Tolvek& tolvek = Make();
    // A reference into the hero's data, so the test sees the reserve change and can also set it
    // further down.
    float& reserve = tolvek.characterData.bulletTimeAsPercentage;
    // Placed to the side and high up, so that it falls freely and touches neither the hero nor the
    // ground during the test.
    SceneObject& crate = Box("Crate", platform::Layer::Default, {10.0f, 50.0f, 0.0f});
    crate.AddComponent<platform::Rigidbody>();
    Step(15);
    const float normalFall = 50.0f - crate.transform().position().y;

    input().PressKey(platform::Key::LeftShift);
    Step(2);
    EXPECT_TRUE(tolvek.isInBulletTime);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.1f);
    // The physics step shrinks with the time scale, 0.02 times 0.1, so physics is stepped as often
    // in real time as before.
    EXPECT_FLOAT_EQ(platform::Time::fixedDeltaTime(), 0.002f);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "TolvekBulletTime");
    const float before = crate.transform().position().y;
    Step(15);
    const float slowFall = before - crate.transform().position().y;
    // The crate is already moving when time slows, so its fall is not simply a tenth of the first
    // one; half is a bound it has to stay under.
    EXPECT_LT(slowFall, normalFall * 0.5f) << "the crate falls slowly";
    // Of the 17 frames since the key went down, the first just reads it, so 16 drain: 0.25 times
    // 16/30 is about 0.13, which leaves about 0.87.
    EXPECT_NEAR(reserve, 1.0f - 0.25f * 16 * kFrame, 0.02f) << "the reserve drains in real time";

    input().ReleaseKey(platform::Key::LeftShift);
    Step(2);
    EXPECT_FALSE(tolvek.isInBulletTime) << "releasing ends it in the same frame";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(platform::Time::fixedDeltaTime(), 0.02f);
    const float refilled = reserve;
    Step(30);
    // The reserve was at about 0.87, so a gain of 0.1 stays below full and isn't cut short.
    EXPECT_NEAR(reserve, refilled + 0.1f, 0.01f) << "a tenth a second of real time";

    // It starts only above a tenth and ends by itself below a hundredth.
    input().PressKey(platform::Key::LeftShift);
    // The controller reads the key in this frame and the hero acts on it in the next. Setting the
    // reserve between the two steps makes it the value he decides on.
    Step();
    reserve = 0.1f;
    Step();
    EXPECT_FALSE(tolvek.isInBulletTime);
    input().ReleaseKey(platform::Key::LeftShift);
    Step(2);
    input().PressKey(platform::Key::LeftShift);
    Step();
    // Just over the threshold, where exactly 0.1 was refused.
    reserve = 0.11f;
    Step();
    EXPECT_TRUE(tolvek.isInBulletTime);
    // From 0.11 down to a hundredth takes 0.4 s, or 12 frames. The key is still held, but the
    // other 18 frames refill just 0.06, which stays under the tenth needed to start again.
    Step(30);
    EXPECT_FALSE(tolvek.isInBulletTime) << "the reserve ran out";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(Hero, LeavesBulletTimeWhenHeDiesAndBeforeHeGetsIntoAVehicle) {
    Tolvek& tolvek = Make();
    input().PressKey(platform::Key::LeftShift);
    Step(2);
    ASSERT_TRUE(tolvek.isInBulletTime);
    // No frame passes between the hit and the checks, so the time scale and the physics step have
    // to be restored within the call itself.
    tolvek.Damage(Shot(1000.0f), HitData{});
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(platform::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(Hero, GetsIntoTheVehicleInReachAndNeverInSlowMotion) {
    Tolvek& tolvek = Make();
    Step();
    // No vehicle access is registered yet, so this also covers the hero's check when there is
    // nothing to ask.
    EXPECT_FALSE(tolvek.vehicleData.canEnterVehicle) << "no vehicles yet: none in reach, nothing logged";
    EXPECT_EQ(tolvek.vehicleData.type, "Vehicle");

    auto access = std::make_shared<OneVehicle>();
    SceneObject& car = Box("Car_Prefab", platform::Layer::Vehicles, {0.0f, 1.0f, 2.5f}, {2.0f, 2.0f, 2.0f});
    access->vehicle = car;
    // From here on the hero can find the car; he looks for it in his next frame.
    Scripts::vehicleAccess = access;
    Step();
    EXPECT_TRUE(tolvek.vehicleData.canEnterVehicle);
    EXPECT_EQ(tolvek.vehicleData.name, "Car");
    EXPECT_EQ(tolvek.vehicleData.type, "Car");

    input().PressKey(platform::Key::LeftShift);
    Step(2);
    // He has to be in slow motion beforehand, or the normal time scale recorded on entry would
    // prove nothing.
    ASSERT_TRUE(tolvek.isInBulletTime);
    input().PressKey(platform::Key::Letter('e'));
    Step(2);
    EXPECT_EQ(access->entered, 1);
    EXPECT_FLOAT_EQ(access->timeScaleOnEntry, 1.0f);
    EXPECT_TRUE(tolvek.vehicleData.isInVehicle);
    // The hero's own object is switched off by now, so whoever asks for a target must be given the
    // car.
    EXPECT_EQ(CharacterManager::GetTargetData(SceneObject::Create("Asker")).targetObject.Get(), &car)
        << "enemies aim at the vehicle he drives";
}

TEST_F(Hero, TakesDamageAndDies) {
    Tolvek& tolvek = Make();
    // Taken now, because the hero component is removed from the body after his death and can't be
    // asked for its object later.
    SceneObject& body = tolvek.sceneObject();
    std::vector<CharacterManager::CharacterKilled> kills;
    // The listener writes into a local list and is removed again as soon as the kill has been
    // reported.
    const auto id = CharacterManager::onCharacterKilled.AddListener(
        [&](const CharacterManager::CharacterKilled& aKill) { kills.push_back(aKill); });

    EXPECT_FALSE(tolvek.DamageCharacter(Shot(55.0f), HitData{}));
    // He starts with 220: less 55 is 165, and 165 of 220 is 0.75.
    EXPECT_FLOAT_EQ(tolvek.characterData.health, 165.0f);
    EXPECT_FLOAT_EQ(tolvek.characterData.healthAsPercentage, 0.75f);
    platform::Animator* animator = tolvek.animator.Get();
    ASSERT_NE(animator, nullptr);
    // Just the beginning is compared, so the check does not depend on which hit animation was
    // played.
    EXPECT_EQ(animator->currentStateName(0).substr(0, 3), "Hit");

    tolvek.characterData.godMode = true;
    EXPECT_FALSE(tolvek.DamageCharacter(Shot(500.0f), HitData{}));
    EXPECT_FLOAT_EQ(tolvek.characterData.health, 165.0f) << "god mode takes nothing";
    tolvek.characterData.godMode = false;

    // True means this hit killed him; the earlier calls gave false for a wound and for god mode.
    EXPECT_TRUE(tolvek.DamageCharacter(Shot(500.0f), HitData{}));
    CharacterManager::onCharacterKilled.RemoveListener(id);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_TRUE(kills[0].hero);
    EXPECT_EQ(animator->currentStateName(0).substr(0, 11), "TolvekDeath");
    // With its weight at zero, layer 1 no longer covers the death animation on layer 0.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    Step();
    // By the next frame the body has lost its hero, and Scripts::tolvek is empty too. The tolvek
    // reference must not be used from here on.
    EXPECT_EQ(body.GetComponent<Tolvek>(), nullptr);
    EXPECT_EQ(Scripts::tolvek.Get(), nullptr);
    // The body is still animated, so something has to receive the animation's events in the hero's
    // place.
    EXPECT_NE(body.GetComponent<CharacterAnimationEventCatcher>(), nullptr);
    EXPECT_NE(body.GetComponent<platform::Rigidbody>(), nullptr) << "the body drops to the ground";
    Step(60);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 0.1f);
}

TEST_F(Hero, ThePigeonSavesHimFromALethalHit) {
    Tolvek& tolvek = Make();
    tolvek.AddGadget("Pigeon");
    int flashes = 0;
    const auto id = Tolvek::onTeleported.AddListener([&] { ++flashes; });
    // False although the damage is far above his 220 health: the rescue counts as surviving, with
    // health refilled and the hero moved 100 units up.
    EXPECT_FALSE(tolvek.DamageCharacter(Shot(1000.0f), HitData{}));
    EXPECT_FLOAT_EQ(tolvek.characterData.health, 220.0f);
    EXPECT_FLOAT_EQ(tolvek.characterData.healthAsPercentage, 1.0f);
    EXPECT_NEAR(tolvek.transform().position().y, 100.0f, 0.01f);

    // He falls back down; under a roof he stops two units below it.
    Step(120);
    EXPECT_NEAR(tolvek.transform().position().y, 0.0f, 0.05f);
    Box("Roof", platform::Layer::Buildings, {0.0f, 30.0f, 0.0f}, {20.0f, 1.0f, 20.0f});
    Step();
    EXPECT_FALSE(tolvek.DamageCharacter(Shot(1000.0f), HitData{}));
    // The roof is centred at 30 and is 1 thick, so its underside is at 29.5, and two units below
    // that is 27.5.
    EXPECT_NEAR(tolvek.transform().position().y, 27.5f, 0.1f);
    // One flash for each rescue: the gadget is not used up by the first.
    EXPECT_EQ(flashes, 2);
    // The event is static and the listener refers to a local counter, so it has to go before the
    // test ends.
    Tolvek::onTeleported.RemoveListener(id);
    EXPECT_FALSE(tolvek.isDead());
}

TEST_F(Hero, FallingOutOfTheWorldTakesHimBackToHisSpawnPoint) {
    Tolvek& tolvek = Make();
    tolvek.transform().SetPosition({300.0f, -5.0f, 300.0f});  // off the ground
    // One second is enough for the fall to be noticed and the hero to be set back, facing as he
    // did at the start.
    Step(30);
    EXPECT_LT(Vector3::Distance(tolvek.transform().position(), {0.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_NEAR(tolvek.transform().eulerAngles().y, 0.0f, 0.01f);
}

TEST_F(Hero, ChangesHisOutfitAndKeepsItWhenTheSkinIsMissing) {
    Tolvek& tolvek = Make();
    platform::MeshRenderer* outfit = nullptr;
    // Takes the first renderer that has a textured material; ones without a material or texture
    // can't show a change of skin.
    for (platform::MeshRenderer* renderer :
         tolvek.sceneObject().GetComponentsInChildren<platform::MeshRenderer>(true))
        if (!outfit && renderer->material() && renderer->material()->mainTexture) outfit = renderer;
    ASSERT_NE(outfit, nullptr);
    // Holds on to the original material, so it can still be looked at after the renderer has been
    // given another.
    const std::shared_ptr<platform::Material> shared = outfit->material();
    const auto before = shared->mainTexture;
    tolvek.ChangeSkin("Brizo");
    // The new texture has to go onto a material of the renderer's own; changing the shared one
    // would alter whatever else is drawn with it.
    EXPECT_NE(outfit->material()->mainTexture, before);
    EXPECT_EQ(shared->mainTexture, before) << "the shared material is left as it was";
    const auto brizo = outfit->material()->mainTexture;
    // Begins before the call whose message it should catch.
    platform::LogCapture log;
    tolvek.ChangeSkin("Nobody");
    EXPECT_TRUE(log.Contains("[Tolvek] Could not load the new skin! Check the path and the file."));
    // A failed load leaves the outfit he was wearing, not the one he started with.
    EXPECT_EQ(outfit->material()->mainTexture, brizo);
}

TEST_F(Hero, StandsStillWhileTheGameIsPaused) {
    Tolvek& tolvek = Make();
    Data::pause = true;
    input().PressKey(platform::Key::Letter('w'));
    Step(20);
    // This is a squared length, so 0.01 allows a drift of a tenth of a unit.
    EXPECT_LT(tolvek.transform().position().SqrMagnitude(), 0.01f);
    const platform::CharacterMotor* motor = tolvek.motor.Get();
    ASSERT_NE(motor, nullptr);
    // Pausing switches the motor itself off, so he can't be carried on by speed he already had.
    EXPECT_FALSE(motor->enabled());
    // The walking key is still down, so he must set off without a new press.
    Data::pause = false;
    Step(20);
    EXPECT_GT(tolvek.transform().position().z, 1.0f);
}

TEST_F(Hero, TheBoneFollowerSteersHisBonesFromASecondRig) {
    Tolvek& tolvek = Make();
    // A rig of its own steers the spine bone (the model's own spine marker hangs under the spine).
    SceneObject* own =
        GenericFunctionsScript::FindChild(&tolvek.sceneObject(), "Final:Final:Character1_Spine2");
    ASSERT_NE(own, nullptr);
    // The model's own marker is renamed so that the object created below is the one with that
    // name. This comes before the follower is added, so it has no chance to pick up the old one.
    own->SetName("Tolvek Spine2");
    SceneObject& rig = SceneObject::Create("Final:Final:Character1_Spine2");
    rig.transform().SetPositionAndRotation({3, 4, 5}, platform::Quaternion::Euler(0, 45, 0));
    tolvek.sceneObject().AddComponent<HandPosition>();
    platform::LogCapture log;
    Step(2);
    SceneObject* spine = GenericFunctionsScript::FindChild(&tolvek.sceneObject(), "Tolvek Spine1");
    ASSERT_NE(spine, nullptr);
    // The spine takes over the position of the separate rig.
    EXPECT_LT(Vector3::Distance(spine->transform().position(), {3, 4, 5}), 0.01f);
    // The model's own hand marker hangs under the hand: the hand stays where the clips put it.
    EXPECT_TRUE(log.Contains(
        "[HandPosition] Tolvek R Hand Mine hangs under Tolvek R Hand: the bone is left where it is."));
    // A bone that copied the pose of its own child would carry the child along with it, so such a
    // pair is skipped. The hand still moves, but just as far as the spine takes it.
    SceneObject* hand = GenericFunctionsScript::FindChild(&tolvek.sceneObject(), "Tolvek R Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_LT(Vector3::Distance(hand->transform().position(), {3, 4, 5}), 2.0f)
        << "it hangs off the moved spine";
}

TEST_F(Hero, AnAnimationSoundWithACountPicksOneBelowIt) {
    std::vector<std::string> picked;
    // With 4 as the count, the choice is among 1, 2 and 3. If they are equally likely, 60 draws
    // miss one of them about once in twelve billion runs.
    for (int i = 0; i < 60; ++i) picked.push_back(Tolvek::SoundOfEvent("TolvekStep_4"));
    for (const char* name : {"TolvekStep1", "TolvekStep2", "TolvekStep3"})
        EXPECT_NE(std::find(picked.begin(), picked.end(), name), picked.end()) << name;
    EXPECT_EQ(std::find(picked.begin(), picked.end(), "TolvekStep4"), picked.end());
    EXPECT_EQ(Tolvek::SoundOfEvent("TolvekJump"), "TolvekJump");
    // What follows the underscore is not a number, so the name is passed on whole.
    EXPECT_EQ(Tolvek::SoundOfEvent("Odd_x"), "Odd_x");
    EXPECT_EQ(Tolvek::SoundOfEvent("One_1"), "One_1") << "nothing below 1 to pick";
}

}  // namespace
