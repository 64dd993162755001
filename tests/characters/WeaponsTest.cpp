// Weapons in the arena, held by a stand-in holder: rate of fire, bursts, spread, ammunition,
// rapid fire, the model in the hand, empty slots, throwing a weapon away, broken records, and the
// same shots for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "characters/AK47.h"
#include "characters/CharacterKinds.h"
#include "characters/DesertEagle.h"
#include "characters/EnemyWeapon.h"
#include "characters/Magnum.h"
#include "characters/Remington.h"
#include "characters/Rpg.h"
#include "characters/WeaponManager.h"
#include "characters/WeaponOwner.h"
#include "combat/CombatArena.h"
#include "combat/Projectile.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/WorldHash.h"
#include "platform/physics/Rigidbody.h"
#include "services/GenericFunctionsScript.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// Holds a weapon as a character will: a template name, a record, player or computer.
class Holder : public platform::Component, public WeaponOwner {
public:
    // The name ties the holder to its scene objects: SetUp names the hand "Tolvek R Hand", and the
    // spread test names the carried model "TolvekWeapon".
    std::string characterTemplate = "Tolvek";
    std::string record = "None";
    // Tests that need a computer holder set this and record before they call Make, because
    // Initialize is the point where the weapon is handed its holder.
    bool ai = false;
    std::map<std::string, bool> flags;
    int restarts = 0;

    // The holder is itself the component on the body, so it returns itself. The interface method
    // is const yet hands out a mutable reference, hence the const_cast.
    platform::Component& ownerComponent() const override { return const_cast<Holder&>(*this); }
    std::string ownerTemplate() const override { return characterTemplate; }
    std::string weaponRecord() const override { return record; }
    bool isAI() const override { return ai; }
    // Keeps the last value set for a name. A test that reads a name that was not set gets false,
    // since the map's operator[] inserts a default entry.
    void SetAnimatorFlag(std::string_view aName, bool aValue) override { flags[std::string(aName)] = aValue; }
    void RestartFiringAnimation() override { ++restarts; }
};

// Fixture that puts one holder with a hand into the combat arena. Both pointers refer to objects
// made in SetUp, so they are null until it has run. Make builds a weapon for the holder, Fire
// steps it together with the arena, and BulletDirections reads back what was shot.
struct Weapons : test::CombatArena {
    Holder* holder = nullptr;
    SceneObject* hand = nullptr;

    // The order matters. The weapon kinds are registered before Make asks the registry for them,
    // and the shop items are cleared before WeaponManager::Initialize, which picks the pistol by
    // them.
    void SetUp() override {
        CombatArena::SetUp();
        RegisterCharacterKinds();
        GameData::boughtShopItems.clear();
        WeaponManager::Initialize();
        // Gives a model two child points named after it: AK47 gets AK47Fire1_Dummy, the muzzle,
        // 0.05 up and 0.3 forward of the model, and AK47Shell1_Dummy for the shells. The muzzle is
        // off the model's origin, so a shot leaving from the wrong point would show.
        for (const char* model : {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg"}) {
            const std::string name = model;
            WriteTemplate("Weapons/" + name, R"("children": [{"name": ")" + name +
                                                 R"(Fire1_Dummy", "position": [0, 0.05, 0.3]}, {"name": ")" +
                                                 name + R"(Shell1_Dummy"}])");
        }
        // The effects neither start by themselves nor loop, so a flash found playing after a shot
        // was started by that shot.
        for (const char* effect : {"PistolMuzzleFlash", "ShotgunMuzzleFlash", "RifleMuzzleFlash",
                                   "RocketMuzzleFlash", "PistolShell", "ShotgunShell", "RifleShell"}) {
            WriteTemplate(
                "Effects/" + std::string(effect),
                R"("components": [{"kind": "ParticleSystem", "playOnAwake": false, "looping": false}])");
        }
        SceneObject& body = Box("Tolvek_Prefab", platform::Layer::Tolvek, {0, 1, 0}, {0.6f, 2.0f, 0.6f});
        SceneObject& handObject = SceneObject::Create("Tolvek R Hand");
        handObject.SetParent(&body, false);
        handObject.transform().SetLocalPosition({0.3f, 0.4f, 0.2f});
        hand = &handObject;
        holder = &body.AddComponent<Holder>();
        Frames(1);
    }

    // Creates the weapon by its class name and initializes it with the holder's present values, so
    // changes to ai or record must come first. A null result from the registry is passed on for
    // the test to check. The caller owns the weapon.
    std::unique_ptr<Weapon> Make(std::string_view aClass) {
        std::unique_ptr<Weapon> weapon = platform::TypeRegistry::Create<Weapon>(aClass);
        if (weapon) weapon->Initialize(*holder);
        return weapon;
    }

    // Frames (numbered from 1) in which the weapon fired, the trigger held in the frames aTrigger says.
    std::vector<int> Fire(Weapon& aWeapon, int aFrames, const std::function<bool(int)>& aTrigger,
                          const HitData& anAim = HitData{}) {
        std::vector<int> fired;
        // The weapon is updated before the arena moves on, once a frame, so a difference between
        // two returned numbers is the count of frames between two shots. Numbering restarts at 1
        // with a new call.
        for (int frame = 1; frame <= aFrames; ++frame) {
            if (aWeapon.Update(aTrigger(frame), &anAim)) fired.push_back(frame);
            Frames(1);
        }
        return fired;
    }
    static bool Held(int) { return true; }

    // Collects the directions of the bullets now in flight, whichever shot they came from. At
    // least one bullet must have been fired before, because at() throws when the pool does not
    // exist. Empty references and objects without a Projectile are skipped.
    std::vector<Vector3> BulletDirections() {
        std::vector<Vector3> directions;
        for (const auto& object : PoolManager::availablePools.at("DefaultBullet")->inUseObjects) {
            if (object) {
                if (auto* shot = object->GetComponent<Projectile>())
                    directions.push_back(shot->projectileData.direction);
            }
        }
        return directions;
    }
};

// Measures the gaps between shots in frames and compares them with the weapon's rate, then checks
// the projectiles made and the rounds spent.
TEST_F(Weapons, EachWeaponFiresAtItsRateAndSpendsARoundAShot) {
    struct Case {
        const char* weapon;
        float rof;
        // Projectiles that leave with one shot; a shot costs one round whatever this number is.
        int amount;
        bool unlimited;
        int ammo;
    };
    // The Remington shows the difference between pellets and rounds. Its 0.9 s is 27 frames, so it
    // fires 4 times within the 100 frames: 32 projectiles, but ammunition falls only from 24 to
    // 20.
    const Case cases[] = {{"DesertEagle", 0.35f, 1, true, 12},
                          {"Magnum", 0.5f, 1, true, 6},
                          {"Remington", 0.9f, 8, false, 24},
                          {"AK47", 0.1f, 1, false, 180},
                          {"Rpg", 1.5f, 1, false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        std::unique_ptr<Weapon> weapon = Make(c.weapon);
        ASSERT_TRUE(weapon && weapon->initialized);
        EXPECT_EQ(weapon->ammo, c.ammo);
        // The counter is static and goes on from weapon to weapon, so the test works with the
        // difference.
        const int shotsBefore = ProjectileManager::projectileCounter;
        // The holder steps its weapon every frame; the trigger is pulled from frame 2 on.
        const std::vector<int> fired = Fire(*weapon, 100, [](int f) { return f >= 2; });
        ASSERT_GE(fired.size(), 2u);
        EXPECT_EQ(fired.front(), 2) << "the first pull fires at once";
        // The rate in frames. The DesertEagle's 0.35 s gives 10.5 at 30 frames a second, and as a
        // shot can only fall on a whole frame, its gap must be 11.
        const float frames = c.rof / kFrame;
        for (std::size_t i = 1; i < fired.size(); ++i) {
            const int gap = fired[i] - fired[i - 1];
            // The two bounds differ only when the rate is a whole number of frames. The Magnum's
            // 0.5 s is 15 frames, and rounding in the countdown may push the shot to the next one,
            // so 15 and 16 both pass: ceil(14.999) and ceil(15.001).
            EXPECT_GE(gap, static_cast<int>(std::ceil(frames - 1e-3f)));
            EXPECT_LE(gap, static_cast<int>(std::ceil(frames + 1e-3f)));
        }
        const int shots = static_cast<int>(fired.size());
        EXPECT_EQ(ProjectileManager::projectileCounter - shotsBefore, shots * c.amount);
        EXPECT_EQ(weapon->ammo, c.unlimited ? c.ammo : c.ammo - shots);
        weapon->Destroy();
        Frames(100);  // the shots fly out and the models go
    }
}

// A released trigger clears the way for a player's next shot, while a computer holder must wait
// out the countdown, or it could fire faster than its record says by tapping.
TEST_F(Weapons, APlayerFiresAgainAtOnceAfterLettingGoAnAIKeepsItsCountdown) {
    std::unique_ptr<Weapon> pistol = Make("DesertEagle");
    // Pulled on frames 2 and 4, released in between: both fire although 0.35 s have not passed.
    EXPECT_EQ(Fire(*pistol, 5, [](int f) { return f == 2 || f == 4; }), (std::vector<int>{2, 4}));

    // Turned into a computer holder after the pistol was made and before the rifle is, so the
    // rifle reads the EnemyRifle record.
    holder->ai = true;
    holder->record = "EnemyRifle";
    std::unique_ptr<Weapon> rifle = Make("EnemyWeapon");
    ASSERT_EQ(rifle->type, "EnemyRifle");
    rifle->burst = rifle->sourceBurst = 1;  // single shots: only the countdown matters
    // With no countdown left over, the pull on frame 1 fires, and the 1.4 s start there.
    rifle->rof = 0.0f;
    // The countdown runs only while the trigger is held, and is not cut short by letting go.
    const std::vector<int> fired = Fire(*rifle, 100, [](int f) { return f == 1 || f == 3 || f >= 50; });
    EXPECT_EQ(fired, (std::vector<int>{1, 90}));  // 42 frames of 1.4 s: one on frame 3, 41 from frame 50
}

// One pull on frame 1 must give the whole burst, on frames 1, 5 and 9, although the trigger is up
// from frame 2 on.
TEST_F(Weapons, AStartedBurstCompletesWithoutTheTrigger) {
    holder->ai = true;
    holder->record = "EnemyRifle";  // 3 shots 0.12 s apart, 1.4 s between bursts
    std::unique_ptr<Weapon> rifle = Make("EnemyWeapon");
    rifle->rof = 0.0f;
    const std::vector<int> fired = Fire(*rifle, 80, [](int f) { return f == 1; });
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], 1);
    // 0.12 s is 3.6 frames, so the next shot falls on the 4th frame.
    EXPECT_EQ(fired[1] - fired[0], 4);  // 0.12 s at 30 frames a second
    EXPECT_EQ(fired[2] - fired[1], 4);
    EXPECT_FALSE(rifle->burstFire);
    // The burst count is back at its full value, ready for the next pull.
    EXPECT_EQ(rifle->burst, 3);
    // The pause is still whole although 71 frames, more than 2 s, have passed since the last shot:
    // it does not run while the trigger is up.
    EXPECT_FLOAT_EQ(rifle->rof, 1.4f - 0.0f);
    // The firing animation starts anew with a shot, not once for the burst.
    EXPECT_EQ(holder->restarts, 3);
}

// Fires six rounds a weapon and takes the widest angle between a bullet and the weapon's own
// direction. That angle must stay within the limit and, for a weapon that spreads, must also come
// near enough to it.
TEST_F(Weapons, ShotsSpreadByAccuracy) {
    struct Case {
        const char* weapon;
        const char* record;  // for an enemy weapon
        float widest;        // degrees
        bool spreads;
    };
    for (const Case& c : {Case{"DesertEagle", "", 0.0f, false}, Case{"Remington", "", 3.5f, true},
                          Case{"EnemyWeapon", "EnemyWild", 34.65f, true}}) {
        SCOPED_TRACE(c.weapon);
        // Both values are set for the case before Make, since the holder is reused from case to
        // case.
        holder->ai = *c.record != 0;
        holder->record = c.record;
        if (holder->ai) {
            // The enemy's model is not created from a template but hangs in the hand already. Its
            // muzzle follows the same naming as the templates in SetUp: the model's name plus
            // Fire1_Dummy.
            SceneObject& carried = SceneObject::Create("TolvekWeapon");  // a model the character carries
            carried.SetParent(hand, false);
            SceneObject& muzzle = SceneObject::Create("TolvekWeaponFire1_Dummy");
            muzzle.SetParent(&carried, false);
        }
        std::unique_ptr<Weapon> weapon = Make(c.weapon);
        float widest = 0.0f;
        for (int round = 0; round < 6; ++round) {
            // Dropping the countdown makes the very next Update fire, so a round needs no waiting
            // for the rate.
            weapon->rof = 0.0f;
            const HitData aim;
            ASSERT_TRUE(weapon->Update(true, &aim));
            for (Vector3 d : BulletDirections())
                widest = std::max(widest, Vector3::Angle(d, weapon->direction));
            // 40 frames, about 1.3 s, for the bullets to fly on before the next round is measured.
            Frames(40);
        }
        EXPECT_LE(widest, c.widest + 0.01f);
        if (c.spreads) {
            // The lower bound catches a spread that is lost or far too small. The Remington must
            // reach more than 1.05 degrees and the EnemyWild record more than about 10.4, which
            // random shots reach easily in six rounds.
            EXPECT_GT(widest, c.widest * 0.3f);
        } else {
            EXPECT_LT(widest, 0.01f);
        }
        weapon->Destroy();
    }
}

TEST_F(Weapons, TheLastRoundsFireWhatIsLeftAndARefillAddsAMagazine) {
    std::unique_ptr<Weapon> shotgun = Make("Remington");
    // Fewer rounds than the 8 pellets of a full shot.
    shotgun->ammo = 3;
    const int before = ProjectileManager::projectileCounter;
    const HitData aim;
    shotgun->Update(false, &aim);  // the holder's frame without the trigger
    ASSERT_TRUE(shotgun->Update(true, &aim));
    EXPECT_EQ(ProjectileManager::projectileCounter - before, 3) << "3 pellets for 3 rounds";
    // The short shot still costs one round, 3 - 1 = 2, though it sent out 3 pellets.
    EXPECT_EQ(shotgun->ammo, 2);
    shotgun->ammo = 0;
    // Without this the countdown of the last shot could be what holds the weapon back, and the
    // check would say nothing about the empty magazine.
    shotgun->rof = 0.0f;
    EXPECT_FALSE(shotgun->Update(true, &aim));
    EXPECT_FALSE(holder->flags["Fire1"]);
    EXPECT_FALSE(shotgun->Update(true, nullptr)) << "no aim this frame";
    shotgun->ammo = 5;
    // With false the magazine of 24 is added to what is left, 5 + 24 = 29; with true, below, the
    // count goes back to 24 whatever it was.
    shotgun->ResetWeapon(false);
    EXPECT_EQ(shotgun->ammo, 29);
    shotgun->ResetWeapon(true);
    EXPECT_EQ(shotgun->ammo, 24);

    // Set before Make, as the weapon takes over the purchase when it is made.
    GameData::boughtShopItems = {"ShopItem2"};  // unlimited ammunition
    std::unique_ptr<Weapon> rifle = Make("AK47");
    EXPECT_TRUE(rifle->unlimitedAmmo);
    // At 0.1 s a shot, ten frames are enough for several shots, so a rifle that counted its rounds
    // would be below 180.
    Fire(*rifle, 10, Held);
    EXPECT_EQ(rifle->ammo, 180);
}

// The launcher's wait of 45 frames shrinks to a quarter. The enemy rifle fires with the same
// switch still on and must keep its 1.4 s, which is 42 frames.
TEST_F(Weapons, RapidFireQuartersThePlayersCountdownOnly) {
    std::unique_ptr<Weapon> launcher = Make("Rpg");  // 1.5 s between shots
    WeaponManager::rapidFire = true;
    const std::vector<int> fired = Fire(*launcher, 30, Held);
    ASSERT_GE(fired.size(), 2u);
    EXPECT_EQ(fired[1] - fired[0], 12);  // 1.5 / 4 s at 30 frames a second (11.25 frames)

    holder->ai = true;
    holder->record = "EnemyRifle";
    std::unique_ptr<Weapon> rifle = Make("EnemyWeapon");
    rifle->burst = rifle->sourceBurst = 1;
    rifle->rof = 0.0f;
    const std::vector<int> enemyShots = Fire(*rifle, 50, Held);
    // 50 frames hold exactly two shots 42 frames apart; a shortened countdown would give more.
    ASSERT_EQ(enemyShots.size(), 2u);
    EXPECT_EQ(enemyShots[1] - enemyShots[0], 42);
}

// Follows one shot from the model in the hand to the projectile in the pool, then hides the
// weapon.
TEST_F(Weapons, TheModelSitsInTheHandAndShotsLeaveItsMuzzle) {
    std::unique_ptr<Weapon> rifle = Make("AK47");
    SceneObject* model = rifle->weaponModel.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), hand);
    EXPECT_NEAR(model->transform().localPosition().x, -0.205f, 1e-5f);
    EXPECT_TRUE(holder->flags["AK47"]) << "the player's weapon is shown";
    ASSERT_TRUE(rifle->muzzleFlashAvailable);
    ASSERT_EQ(rifle->muzzleFlashEmitters.size(), 1u);
    EXPECT_TRUE(rifle->shellAvailable);
    const Vector3 muzzle = rifle->muzzleObject->transform().position();
    // The muzzle's world position, so the origin moves along with hand and body.
    EXPECT_EQ(rifle->bulletOrigin(), muzzle);

    const HitData aim;
    rifle->Update(false, &aim);
    ASSERT_TRUE(rifle->Update(true, &aim));
    const platform::ParticleSystem* flash = rifle->muzzleFlashEmitters[0].Get();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isPlaying());
    const auto& inUse = PoolManager::availablePools.at("DefaultBullet")->inUseObjects;
    // A single shot has been fired in this arena, so the pool's first object in use is that
    // bullet.
    ASSERT_EQ(inUse.size(), 1u);
    SceneObject* bullet = inUse[0].Get();
    ASSERT_NE(bullet, nullptr);
    const Projectile* shot = bullet->GetComponent<Projectile>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->projectileData.startPosition, muzzle);
    // The shot carries the object of its shooter, not that of the weapon model.
    EXPECT_EQ(shot->projectileData.sender.Get(), &holder->sceneObject());

    // Putting a weapon away hides its model and clears its animator flag together; the model
    // object itself stays.
    rifle->SetWeaponActive(false);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(holder->flags["AK47"]);

    // Two names are kept apart here: type picks the animator flag, templateName the model. They
    // differ for the Magnum.
    std::unique_ptr<Weapon> magnum = Make("Magnum");
    EXPECT_EQ(magnum->type, "DesertEagle") << "the Magnum uses the pistol's animations";
    EXPECT_TRUE(holder->flags["DesertEagle"]);
    EXPECT_EQ(magnum->templateName, "Magnum");
}

TEST_F(Weapons, AnEmptySlotNeverFiresAndAThrownWeaponDropsAndGoes) {
    // A weapon that was not initialized stands for an empty slot. Update and Destroy must cope
    // with it, without a holder or a model.
    Weapon empty;
    const HitData aim;
    EXPECT_FALSE(empty.Update(true, &aim));
    empty.Destroy();  // nothing to throw
    EXPECT_FALSE(empty.initialized);

    std::unique_ptr<Weapon> pistol = Make("DesertEagle");
    // Taken before Destroy, as the test still has to follow the model afterwards. The reference
    // turns false once the object is gone, which a plain pointer could not show.
    platform::Ref<SceneObject> model = *pistol->weaponModel;
    pistol->Destroy();
    EXPECT_FALSE(pistol->initialized);
    EXPECT_FALSE(pistol->Update(true, &aim));
    EXPECT_FALSE(holder->flags["DesertEagle"]);
    SceneObject* thrown = model.Get();
    ASSERT_NE(thrown, nullptr);
    // Out of the hand and with a body of its own, the model falls by physics and no longer follows
    // the character.
    EXPECT_EQ(thrown->parent(), nullptr);
    EXPECT_NE(thrown->GetComponent<platform::Rigidbody>(), nullptr);
    // 95 frames are about 3.17 s, a little past the 3 s after which the model is removed.
    Frames(95);
    EXPECT_FALSE(model) << "removed 3 s after it was thrown";
}

// One record exists but lacks a key, the other does not exist. Both must end in a DataError that
// names the document and the record.
TEST_F(Weapons, ABrokenRecordNamesItsKey) {
    holder->ai = true;
    for (const auto& [record, message] :
         {std::pair{"NoAmmoKey", "SharedData.txt, Weapons/NoAmmoKey: The record has no \"Ammo\""},
          std::pair{"Laser", "SharedData.txt, Weapons/Laser: no such record"}}) {
        holder->record = record;
        EnemyWeapon weapon;
        try {
            weapon.Initialize(*holder);
            // Reached only if Initialize did not throw.
            ADD_FAILURE() << record << " was accepted";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        // A failed Initialize leaves the weapon in the state of an empty slot.
        EXPECT_FALSE(weapon.initialized);
    }
}

// The purchase replaces the DesertEagle in the first place of the list and leaves the others
// alone. The list is rebuilt by Initialize, so it has to run again after the items change.
TEST_F(Weapons, TheHeroHasThePistolHeBought) {
    WeaponManager::Initialize();
    EXPECT_EQ(WeaponManager::availableWeapons,
              (std::vector<std::string>{"DesertEagle", "Remington", "AK47", "Rpg"}));
    GameData::boughtShopItems = {"ShopItem12"};
    WeaponManager::Initialize();
    EXPECT_EQ(WeaponManager::availableWeapons,
              (std::vector<std::string>{"Magnum", "Remington", "AK47", "Rpg"}));
    // The names in the list are also class names for the registry, so a name that nobody
    // registered would show up here.
    for (const std::string& name : WeaponManager::availableWeapons)
        EXPECT_NE(platform::TypeRegistry::Create<Weapon>(name), nullptr) << name;
}

// The same seed gives the same shots, frame by frame.
struct ShotsRun : Weapons {
    int explosions = 0;
    // GoogleTest's Test leaves this pure virtual. The empty body lets the fixture be created by
    // hand, several times within one test.
    void TestBody() override {}
    // Plays one 90-frame fight and returns a hash of the world's transforms after each frame.
    // GoogleTest does not drive this object, so SetUp and TearDown are called here.
    std::vector<std::uint64_t> Run(std::uint64_t aSeed) {
        SetUp();
        // Seeded after SetUp and before the targets and weapons are made, so the run starts from
        // the same random state whatever SetUp drew.
        platform::Random::Seed(aSeed);
        SceneObject& enemy = Box("Enemy", platform::Layer::Enemies, {4, 1, 30}, {3, 2, 1});
        Target(enemy, Damageable::Kind::Character);
        // Six crates side by side from x = -3 to 2, with bodies so that blasts can move them and
        // the motion enters the hashes.
        for (int i = 0; i < 6; ++i) {
            SceneObject& crate =
                Box("Crate", platform::Layer::Destructibles, {-3.0f + i, 1.0f, 20}, {0.8f, 2.0f, 0.8f});
            crate.AddComponent<platform::Rigidbody>().SetMass(10.0f);
        }
        std::unique_ptr<Weapon> shotgun = Make("Remington");
        std::unique_ptr<Weapon> rifle = Make("AK47");
        std::unique_ptr<Weapon> launcher = Make("Rpg");
        std::vector<std::uint64_t> hashes;
        const HitData aim;
        for (int frame = 0; frame < 90; ++frame) {
            // Letting go between pulls cuts a player's countdown short, so the shotgun and the
            // launcher fire more often than their rates allow.
            shotgun->Update(frame % 2 == 0, &aim);
            rifle->Update(true, &aim);
            launcher->Update(frame % 3 == 0, &aim);  // rockets into the crates: blasts push them about
            Frames(1);
            hashes.push_back(platform::HashTransforms(world));
        }
        explosions = ExplosionManager::explosionCounter;
        TearDown();
        return hashes;
    }
};

// Repeats the fight with one seed and once with another. The scopes end one arena before the next
// begins, as the runs share static pools and counters.
TEST(WeaponShots, TheSameSeedGivesTheSameShots) {
    std::vector<std::uint64_t> first, second, other;
    int explosions = 0;
    {
        ShotsRun run;
        first = run.Run(42);
        explosions = run.explosions;
    }
    {
        ShotsRun run;
        second = run.Run(42);
    }
    {
        ShotsRun run;
        other = run.Run(43);
    }
    // Compares all 90 frames, so a run that drifts and comes back is caught too.
    EXPECT_EQ(first, second);
    // Shows that the seed reaches the shots; otherwise equal hashes would prove little.
    EXPECT_NE(first.back(), other.back());
    EXPECT_GT(explosions, 0) << "the rockets exploded";
}

}  // namespace
