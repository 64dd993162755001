// The hero's kit in the arena: the grenades he throws (their cadence, their ammunition, the
// explosive belt, exploding on impact or on the fuse), the gadgets he collects, the powers that
// bend time and charge the jump, the jetpack the shop fits and the grappling rope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterArena.h"
#include "characters/CharacterUserInput.h"
#include "characters/GadgetManager.h"
#include "characters/Jetpack.h"
#include "characters/RopeRaycast.h"
#include "characters/Tolvek.h"
#include "combat/Grenade.h"
#include "economy/ShopItemManager.h"
#include "game/Scripts.h"
#include "platform/animation/Animator.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/render/ParticleSystem.h"
#include "services/GenericFunctionsScript.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// Pointers here are good for one arena. SetUp makes the spawn point and places the camera but no
// hero, so a test can still record purchases or put up walls before Make creates him. After Again
// the hero, user and walker pointers are stale until Make runs once more.
struct Kit : test::CharacterArena {
    Tolvek* hero = nullptr;
    SceneObject* spawn = nullptr;
    CharacterUserInput* user = nullptr;
    platform::CharacterMotor* walker = nullptr;

    // The base class sets up first, because the camera moved below belongs to it.
    void SetUp() override {
        CharacterArena::SetUp();
        spawn = &SceneObject::Create("TolvekSpawn");
        // The yaw of 90 leaves the hero facing +z, the way the camera looks: he is turned to the
        // spawn's yaw less 90.
        spawn->transform().SetPositionAndRotation({0, 0, 0}, platform::Quaternion::Euler(0, 90, 0));
        // Four units behind the hero and 1.3 up, so the view ray along +z passes through his body
        // and meets whatever a test puts ahead of him.
        camera->transform().SetPositionAndRotation({0.0f, 1.3f, -4.0f}, platform::Quaternion::Identity());
    }

    // Creates the hero at the spawn point, then reads him back through Scripts::tolvek, which his
    // creation fills. Shop purchases and walls that should count from his first frame have to be
    // in place before this call.
    Tolvek& Make() {
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, *spawn);
        hero = Scripts::tolvek.Get();
        EXPECT_NE(hero, nullptr);
        // The jetpack and the rope refuse to work while input is off, so it is switched on before
        // a test takes over.
        hero->AllowInput(true);
        // The cast gives null if the hero was given another kind of controller, which the check
        // below reports.
        user = dynamic_cast<CharacterUserInput*>(hero->controller.Get());
        walker = hero->motor.Get();
        EXPECT_TRUE(user && walker);
        // One frame passes here, so frame counts in the tests start after the hero's first frame.
        Step();
        return *hero;
    }
    // A fresh arena for the next case of a table.
    void Again() {
        // The framework has already run SetUp once before the test body and runs TearDown once
        // after it. Tearing down first and setting up last keeps the calls paired, so a table of
        // three cases uses four arenas, the first of them empty. Scene objects go in between, so
        // that walls and grenades of one case can't reach the next.
        TearDown();
        world.DestroySceneObjects();
        SetUp();
    }
    // The hero's player input and walking motor (both are made with him).
    CharacterUserInput& Input() { return *user; }
    platform::CharacterMotor& Motor() { return *walker; }

    // Frames until the hero stands on the ground (at most aLimit); -1 when he never does.
    int Land(int aLimit) {
        // The check comes before the step, so a hero already standing gives 0 and no time passes.
        // With a limit of 300, landing during the last step still gives 300 from the check after
        // the loop, and callers just test for 0 or more.
        for (int i = 0; i < aLimit; ++i) {
            if (Motor().grounded) return i;
            Step();
        }
        return Motor().grounded ? aLimit : -1;
    }

    // The grenades flying now.
    std::vector<Grenade*> Grenades() {
        std::vector<Grenade*> live;
        // Without a projectile holder there is nothing in flight, and the list stays empty.
        if (SceneObject* holder = ProjectileManager::projectileHolder.Get()) {
            for (SceneObject* child : holder->Subtree()) {
                Grenade* grenade = child->GetComponent<Grenade>();
                // The holder can keep grenades that have gone off, switched off for reuse, so
                // being under it isn't enough: a grenade counts while it is active and has not
                // exploded.
                if (grenade && child->activeInHierarchy() && !grenade->exploded()) live.push_back(grenade);
            }
        }
        return live;
    }
};

// Holds the key for a number of frames and compares throws with ammunition. In 100 frames the
// throws at 1, 46 and 91 leave 2 of 5 grenades. In 300 frames there is time for seven (136, 181,
// 226 and 271 follow), but the supply ends it at five unless the belt is worn.
TEST_F(Kit, HoldingTheSecondaryFireThrowsAtOnceThenEveryPauseUntilTheGrenadesRunOut) {
    struct Case {
        bool belt;  // the explosive belt, "ShopItem3"
        int frames;
        int thrown;
        int left;
    };
    // Throws at frames 1, 46, 91, ... (1.5 s at 30 frames a second); five grenades in the record.
    for (const Case& c : {Case{false, 100, 3, 2}, Case{false, 300, 5, 0}, Case{true, 300, 7, 5}}) {
        Again();
        // Recorded after the arena is fresh and before the hero is made, since the belt is
        // expected to count from his first throw.
        if (c.belt) GameData::boughtShopItems = {"ShopItem3"};
        Make();
        ASSERT_NE(hero->explosive, nullptr);
        EXPECT_EQ(hero->explosive->className(), "ExplosiveGrenade");
        EXPECT_EQ(hero->explosive->explosiveData.sourceRof, 1.5f);
        // The counter is static and may not start at zero, so the test compares how far it moves.
        const int before = ProjectileManager::projectileCounter;
        input().PressKey(platform::Key::LeftAlt);
        Step(c.frames + 1);  // the controller reads the button a frame after it is pressed
        input().ReleaseKey(platform::Key::LeftAlt);
        // The extra frames can't add a throw: after 100 frames the next one is due at 136, and
        // after 300 at 316.
        Step();
        EXPECT_EQ(ProjectileManager::projectileCounter - before, c.thrown)
            << c.frames << " frames, belt " << c.belt;
        // With the belt the count stays at 5 even after seven throws, because unlimited ammunition
        // is not used up.
        EXPECT_EQ(hero->explosive->explosiveData.ammo, c.left);
        EXPECT_EQ(hero->explosive->explosiveData.unlimitedAmmo, c.belt);
    }
}

// The pause binds a held button and not a fresh press. The second throw comes about 15 frames
// after the first, half a second, where holding on would have taken 45 frames.
TEST_F(Kit, LettingGoAndPressingAgainThrowsAtOnce) {
    Make();
    const int before = ProjectileManager::projectileCounter;
    input().PressKey(platform::Key::LeftAlt);
    // One frame for the controller to read the key and ten more, well short of the second throw
    // that holding would bring.
    Step(11);
    EXPECT_EQ(ProjectileManager::projectileCounter - before, 1);
    input().ReleaseKey(platform::Key::LeftAlt);
    // Two frames, so that the release is read before the key goes down again; otherwise the two
    // presses could look like one long hold.
    Step(2);
    input().PressKey(platform::Key::LeftAlt);
    Step(2);
    EXPECT_EQ(ProjectileManager::projectileCounter - before, 2) << "well before the 1.5 s pause";
    input().ReleaseKey(platform::Key::LeftAlt);
}

// Throws one grenade and follows it to its explosion, then uses the fuse left and the height to
// tell which of the two causes set it off.
TEST_F(Kit, AGrenadeExplodesWhereItLandsOrInTheAirWhenItsFuseRunsOut) {
    struct Case {
        const char* name;
        bool straightUp;
        // Above 0.5 rules out the fuse as the cause. The -1 lets the second case pass with a fuse
        // at zero or slightly past it.
        float fuseLeftAbove;  // the fuse still running when it went off
        // A positive value is the height the explosion must exceed; a negative one asks for an
        // explosion near the ground, below 2.
        float heightAbove;
    };
    for (const Case& c : {Case{"lobbed ahead: on impact", false, 0.5f, -1.0f},
                          Case{"straight up: on the fuse", true, -1.0f, 5.0f}}) {
        Again();
        Make();
        // The lobbed case passes this as constructed; the straight-up case fills in a target.
        HitData aim;
        if (c.straightUp) {
            aim.result = true;
            // 40 units straight up: up and down takes longer than the 5 s fuse.
            aim.position = hero->transform().position() + Vector3{0.0f, 41.0f, 0.3f};
            // Set by hand and not measured: the point itself is about 41 units away, which would
            // be past that limit.
            aim.distance = 34.0f;  // within the 35 the grenade aims at
        }
        // Calls the weapon directly with the trigger down, so the grenade exists as soon as the
        // call returns, with no key and no frame of delay.
        ASSERT_TRUE(hero->explosive->Update(true, aim)) << c.name;
        std::vector<Grenade*> flying = Grenades();
        ASSERT_EQ(flying.size(), 1u) << c.name;
        // Pooled or destroyed once it has gone off: followed by its handle.
        platform::Ref<Grenade> grenade(flying.front());
        // The handle is tested first, because a destroyed grenade can't be asked whether it
        // exploded.
        const auto done = [&grenade] { return !grenade || grenade->exploded(); };
        float fuse = grenade->lifeTime;
        Vector3 at = grenade->transform().position();
        // Fuse and position are read before each step, since the grenade may be gone after it.
        // When the loop ends they hold the values from the start of the frame in which it went
        // off. The limit of 300 frames is 10 s, twice the fuse.
        for (int i = 0; i < 300 && !done(); ++i) {
            fuse = grenade->lifeTime;
            at = grenade->transform().position();
            Step();
        }
        EXPECT_TRUE(done()) << c.name;
        EXPECT_GT(fuse, c.fuseLeftAbove) << c.name;
        if (c.heightAbove > 0.0f) {
            EXPECT_GT(at.y, c.heightAbove) << c.name;
        } else {
            EXPECT_LT(at.y, 2.0f) << c.name << ": on the ground";
        }
    }
}

// Adds six kinds of gadget, then an unknown name and a repeat, and expects the list to stay at six
// through both.
TEST_F(Kit, GadgetsAreMadeOncePerKindAndWorkWhileOwned) {
    Make();
    for (const char* name : {"TimeFreeze", "Pigeon", "Magnet", "CashForKills", "RapidFire", "RabbitsFoot"}) {
        hero->AddGadget(name);
        EXPECT_TRUE(GadgetManager::GadgetOwned(name)) << name;
        EXPECT_TRUE(hero->gadgets.back()->gadgetActive) << name;
        EXPECT_EQ(hero->gadgets.back()->type, name);
    }
    // Rapid fire is a static flag of WeaponManager, not state held by the hero, which is why it
    // has to be taken back separately at the end of this test.
    EXPECT_TRUE(WeaponManager::rapidFire);
    hero->AddGadget("NoSuchGadget");
    EXPECT_EQ(hero->gadgets.size(), 6u);
    EXPECT_FALSE(GadgetManager::GadgetOwned("NoSuchGadget"));

    // A second time freeze is the first one again, switched back on.
    Gadget& freeze = *hero->gadgets.front();
    // Switched off first, so that finding it active afterwards proves the second AddGadget
    // switched it on.
    freeze.SetGadgetActive(false);
    hero->AddGadget("TimeFreeze");
    EXPECT_EQ(hero->gadgets.size(), 6u);
    // Comparing addresses shows the same object was kept and not replaced by an equal one. The
    // list holds pointers, so the reference stays good even if the list grows.
    EXPECT_EQ(hero->gadgets.front().get(), &freeze);
    EXPECT_TRUE(freeze.gadgetActive);

    // The next mission start takes rapid fire back.
    WeaponManager::Initialize();
    EXPECT_FALSE(WeaponManager::rapidFire);
}

// Holds bullet time past the length of a full reserve. Draining a quarter a second, it is empty
// after about 120 of the 180 frames unless the time freeze keeps filling it.
TEST_F(Kit, TheTimeFreezeKeepsBulletTimeFull) {
    struct Case {
        bool freeze;
        bool stillSlowed;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        Again();
        Make();
        if (c.freeze) hero->AddGadget("TimeFreeze");
        input().PressKey(platform::Key::LeftShift);
        // 6 s of real time: a full reserve lasts 4.
        for (int i = 0; i < 180; ++i) Step();
        EXPECT_EQ(hero->isInBulletTime, c.stillSlowed) << "freeze " << c.freeze;
        if (c.freeze) {
            EXPECT_GT(hero->characterData.bulletTimeAsPercentage, 0.95f);
        }
        // Bullet time is left before the next case, because the time scale is static and does not
        // belong to one arena.
        input().ReleaseKey(platform::Key::LeftShift);
        Step(2);
    }
}

// FastMo works between 1 and 3 and SlowMo between 0.3 and 1. A time scale from elsewhere is pulled
// to the nearer end, so bullet time's 0.1 becomes 1 under FastMo and 0.3 under SlowMo.
TEST_F(Kit, TheTimePowersHoldTheTimeScaleWithinTheirRanges) {
    struct Case {
        Tolvek::POWERS power;
        float held;      // after 20 frames held
        float released;  // after 20 frames let go
        float inBulletTime;
    };
    for (const Case& c :
         {Case{Tolvek::POWERS::FastMo, 3.0f, 1.0f, 1.0f}, Case{Tolvek::POWERS::SlowMo, 0.3f, 1.0f, 0.3f}}) {
        Again();
        Make();
        hero->currentPower = c.power;
        // The hero swaps his power object to match currentPower during a frame, so hero->power is
        // read after this step.
        Step();
        EXPECT_EQ(hero->power->type, "Power" + std::string(PowerManager::Name(c.power)));
        // Set on the controller itself and not through a key. It keeps its value over the 20
        // frames, which are enough for the scale to reach its limit.
        Input().powerOn = true;
        Step(20);
        EXPECT_NEAR(platform::Time::timeScale(), c.held, 1e-4f) << hero->power->type;
        Input().powerOn = false;
        Step(20);
        EXPECT_NEAR(platform::Time::timeScale(), c.released, 1e-4f) << hero->power->type;
        // Bullet time's 0.1 is brought within range in the frame it starts.
        input().PressKey(platform::Key::LeftShift);
        // Stops at the first frame with bullet time on, so the check below sees the very frame in
        // which it starts. The limit of 5 keeps a failure from looping.
        for (int i = 0; i < 5 && !hero->isInBulletTime; ++i) Step();
        EXPECT_TRUE(hero->isInBulletTime);
        EXPECT_NEAR(platform::Time::timeScale(), c.inBulletTime, 1e-4f) << hero->power->type;
        input().ReleaseKey(platform::Key::LeftShift);
        Step(2);
        // Another power gives the world its own speed back.
        hero->currentPower = Tolvek::POWERS::None;
        // The button is held on purpose: with no power chosen it must have no effect on the time
        // scale.
        Input().powerOn = true;
        Step();
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    }
}

// Follows the charge up to its cap, then the release. It grows faster the longer it is held: 60
// frames bring about 29, and the nine after that bring the rest of the 100.
TEST_F(Kit, TheSuperJumpChargesWhileHeldAndJumpsWhenLetGo) {
    Make();
    hero->currentPower = Tolvek::POWERS::SuperJump;
    Step();
    // The cast to a reference throws if the step above did not make a super jump, which fails the
    // test here.
    auto& jump = dynamic_cast<PowerSuperJump&>(*hero->power);
    EXPECT_EQ(jump.parentScript.Get(), hero);
    // Starts from zero so that the frame counts below are exact.
    jump.jumpboost = 0.0f;
    Input().powerOn = true;
    Step(60);
    EXPECT_NEAR(jump.jumpboost, 29.2f, 0.05f);
    Step(8);
    EXPECT_LT(jump.jumpboost, 100.0f) << "68 frames";
    Step();
    EXPECT_FLOAT_EQ(jump.jumpboost, 100.0f) << "the 69th frame";
    // The charge is added to the motor's ordinary jump height: 3.5 plus 100 gives 103.5.
    EXPECT_FLOAT_EQ(Motor().jumping.baseHeight, 3.5f + 100.0f);
    // Charging by itself must not lift him, or the height measured from here would be wrong.
    ASSERT_TRUE(Motor().grounded);
    const float ground = hero->transform().position().y;

    Input().powerOn = false;
    Step();
    // Letting go sets off the jump and starts the decay: 100 less a tenth is 90.
    EXPECT_FLOAT_EQ(jump.jumpboost, 90.0f) << "a tenth less a frame";
    float top = ground;
    // Keeps the highest point over one second, so it does not matter whether he is still rising at
    // the end.
    for (int i = 0; i < 30; ++i) {
        Step();
        top = std::max(top, hero->transform().position().y);
    }
    EXPECT_GT(top - ground, 20.0f) << "far above an ordinary jump of 3.5";
}

TEST_F(Kit, TheJetpackLiftsAtMost15UnitsASecondAndLandsWhenLetGo) {
    Make();
    // A purchase named twice fits one jetpack.
    GameData::boughtShopItems = {"ShopItem1", "ShopItem1"};
    // Fits what is recorded as bought onto the hero, so he has to exist and the list has to be
    // filled before this call.
    ShopItemManager::InitializeShopItems();
    std::vector<Jetpack*> packs = hero->sceneObject().GetComponents<Jetpack>();
    ASSERT_EQ(packs.size(), 1u);
    Jetpack& pack = *packs.front();
    SceneObject* model = pack.jetpack.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), hero->spine.Get());
    // True as soon as one particle system under the model emits; the checks use it as the sign
    // that the jet is burning.
    const auto emitting = [model] {
        for (auto* particles : model->GetComponentsInChildren<platform::ParticleSystem>(true))
            if (particles->emissionEnabled()) return true;
        return false;
    };
    EXPECT_FALSE(emitting());

    const float ground = hero->transform().position().y;
    input().PressKey(platform::Key::Space);
    float previous = ground;
    float fastest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Step();
        const float y = hero->transform().position().y;
        // Speed taken from the distance really covered, next to the motor's own velocity checked
        // below. At 15 units a second he may rise half a unit a frame.
        fastest = std::max(fastest, (y - previous) / kFrame);
        previous = y;
        EXPECT_LE(Motor().velocity.y, 15.0f + 1e-4f);
    }
    EXPECT_TRUE(pack.jetpackState);
    EXPECT_TRUE(emitting());
    // The tolerance is wider than for the motor's velocity, because dividing a small difference of
    // heights by the frame time magnifies rounding.
    EXPECT_LE(fastest, 15.0f + 0.01f) << "3 s of thrust";
    EXPECT_GT(fastest, 12.0f);
    // The cap allows 45 units in 3 s; 30 leaves room for gathering speed.
    EXPECT_GT(previous - ground, 30.0f);

    input().ReleaseKey(platform::Key::Space);
    Step(2);
    EXPECT_FALSE(pack.jetpackState);
    EXPECT_FALSE(emitting());
    EXPECT_GE(Land(300), 0) << "he falls back to the ground";
    EXPECT_NEAR(hero->transform().position().y, ground, 0.1f);

    // No lift while the hero takes no input.
    hero->AllowInput(false);
    input().PressKey(platform::Key::Space);
    Step(20);
    EXPECT_FALSE(pack.jetpackState);
    EXPECT_NEAR(hero->transform().position().y, ground, 0.1f);
    input().ReleaseKey(platform::Key::Space);
}

// Runs the same shot at walls that differ in distance or tag. Asking for readiness, the result of
// the shot and the busy state shows that a refused shot leaves no rope under way.
TEST_F(Kit, TheRopeReachesOnlyABuildingWithin240Units) {
    struct Case {
        const char* name;
        float distance;
        const char* tag;
        bool usable;
    };
    for (const Case& c : {Case{"a building at 60", 60.0f, "Building", true},
                          Case{"a building at 250", 250.0f, "Building", false},
                          Case{"a wall that is no building", 60.0f, "Untagged", false}}) {
        Again();
        // Put up after Again, which would destroy it, and before the hero. It is 2 deep, so its
        // face is one unit nearer than its centre: 59 or 249 units from him, clearly on either
        // side of the limit.
        SceneObject& wall =
            Box("Wall", platform::Layer::Buildings, {0.0f, 10.0f, c.distance}, {40.0f, 20.0f, 2.0f});
        wall.SetTag(c.tag);
        Make();
        Step(2);
        // Looked up again for each case, since the rope belongs to the hero, who is new.
        RopeRaycast* rope = RopeRaycast::instance.Get();
        ASSERT_NE(rope, nullptr) << "the hero's template carries the rope";
        EXPECT_EQ(rope->canUseRope, c.usable) << c.name;
        EXPECT_EQ(rope->TryShootTheRope(), c.usable) << c.name;
        EXPECT_EQ(rope->busy(), c.usable) << c.name;
    }
    // Nor while the hero takes no input (before the mission starts, once it has ended).
    Again();
    Box("Wall", platform::Layer::Buildings, {0.0f, 10.0f, 60.0f}, {40.0f, 20.0f, 2.0f}).SetTag("Building");
    Make();
    hero->AllowInput(false);
    Step(2);
    RopeRaycast* idle = RopeRaycast::instance.Get();
    ASSERT_NE(idle, nullptr);
    // The building is in reach, so the refusal below can come from the input alone.
    ASSERT_TRUE(idle->canUseRope);
    EXPECT_FALSE(idle->TryShootTheRope());
}

TEST_F(Kit, TheRopePullsTheHeroToTheBuildingAndRefusesASecondShotOnTheWay) {
    Box("Tower", platform::Layer::Buildings, {0.0f, 10.0f, 60.0f}, {40.0f, 20.0f, 2.0f}).SetTag("Building");
    Make();
    Step(2);
    RopeRaycast* made = RopeRaycast::instance.Get();
    platform::CharacterController* capsule = hero->characterController.Get();
    ASSERT_TRUE(made && capsule);
    RopeRaycast& rope = *made;
    ASSERT_TRUE(rope.canUseRope);
    // Kept as a copy, so that later distances are measured to the point chosen at the shot.
    const Vector3 point = rope.hitPoint;
    // The tower's centre is at 60 and it is 2 deep, which puts its near face at 59.
    EXPECT_NEAR(point.z, 59.0f, 0.01f) << "the wall's face";

    input().PressKey(platform::Key::Letter('f'));  // the keyboard's rope button
    Step();
    input().ReleaseKey(platform::Key::Letter('f'));
    ASSERT_TRUE(rope.busy());
    EXPECT_FALSE(rope.TryShootTheRope()) << "one shot at a time";
    SceneObject* line = rope.currentRope.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "Rope_Prefab");
    // Hero, capsule, motor and player input are switched off for the ride, so that none of them
    // moves him against the rope. They have to be back on once he arrives.
    EXPECT_FALSE(hero->enabled());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(Motor().enabled());
    EXPECT_FALSE(Input().enabled());
    const Vector3 start = hero->transform().position();

    // The rope flies out (400 units a second) while the hero stands; the pull starts at 0.6 s.
    Step(10);
    EXPECT_FALSE(rope.movingRope);
    EXPECT_LT(Vector3::Distance(line->transform().position(), point), 0.5f);
    EXPECT_EQ(hero->transform().position(), start);
    EXPECT_FALSE(rope.TryShootTheRope()) << "still under way before the pull";
    // Now 20 frames after the shot, past the 18 that make 0.6 s.
    Step(10);
    EXPECT_TRUE(rope.moving);
    EXPECT_EQ(hero->animator->GetBool("RopeSwing"), true);

    // 60 units a second over about 60 units.
    int frames = 0;
    // The ride should take about 30 frames, and a few may already have passed. The limit of 60
    // ends the loop if he never arrives.
    while (rope.moving && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(rope.moving);
    EXPECT_GT(frames, 25);
    // One frame of travel is 2 units, so he may stop up to 2.5 from the point.
    EXPECT_LT(Vector3::Distance(hero->transform().position(), point), 0.5f + 60.0f * kFrame);
    EXPECT_TRUE(hero->enabled());
    EXPECT_TRUE(capsule->enabled());
    EXPECT_TRUE(Motor().enabled());
    EXPECT_TRUE(Input().enabled());
    EXPECT_FALSE(hero->animator->GetBool("RopeSwing"));
    // He drops from the wall, and the spent rope fades away.
    EXPECT_GE(Land(200), 0);
    Step(120);
    EXPECT_EQ(SceneObject::Find("Rope_Prefab"), nullptr);
}

TEST_F(Kit, AHeroKilledOnTheRopeDropsFromIt) {
    Box("Tower", platform::Layer::Buildings, {0.0f, 10.0f, 60.0f}, {40.0f, 20.0f, 2.0f}).SetTag("Building");
    Make();
    Step(2);
    RopeRaycast* rope = RopeRaycast::instance.Get();
    ASSERT_NE(rope, nullptr);
    ASSERT_TRUE(rope->TryShootTheRope());
    // 25 frames are about 0.83 s: the pull began at 0.6 s and has most of its second still to go,
    // so he is hit in mid-air.
    Step(25);
    ASSERT_TRUE(rope->moving);
    ProjectileData lethal;
    lethal.damage = 10000.0f;
    // True means the hit killed him.
    EXPECT_TRUE(hero->DamageCharacter(lethal, HitData{}));
    Step(3);
    EXPECT_FALSE(rope->busy());
    EXPECT_EQ(SceneObject::Find("Rope_Prefab"), nullptr);
    // Read through the rope, because the dead hero's own component is taken off his body and the
    // hero pointer must not be used any more.
    const Vector3 at = rope->transform().position();
    Step(5);
    EXPECT_LE(rope->transform().position().y, at.y) << "no longer pulled up";
    EXPECT_FALSE(rope->TryShootTheRope()) << "nor shot again";
}

}  // namespace
