// Shots in the arena: the instant hit of a near target, the flight of a far one, hit resolution by
// layer, the decay of a shot's push, pause, the end of a flight and unknown kinds.
#include <gtest/gtest.h>

#include "combat/CombatArena.h"
#include "combat/Projectile.h"
#include "platform/core/Layers.h"

namespace {

using platform::SceneObject;
using platform::Vector3;
namespace Layer = platform::Layer;

// Fires shots into an arena of boxes and reads back what they did. A shot enters either through
// AddProjectile, which may hit at once or launch a bullet that Frames then moves, or straight
// through ProjectileDamage, which resolves a ready hit without any flight. Damage is read from the
// list each DamageTarget records, impacts from the children of the Effects object, and bullet
// reuse from the free count of the DefaultBullet pool. Tests that launch bullets run one frame
// first, so that a frame time is in place when the shot is made.
struct Projectiles : test::CombatArena {
    // Builds a successful aim result by hand. The position is the object's own origin, not a point
    // on its surface, so a box at z 60 gives an aim distance of 60 from z 0 although a bullet
    // meets its face at 59.5.
    HitData AimAt(SceneObject& anObject, Vector3 aFrom) {
        HitData hit;
        hit.result = true;
        hit.hitObject = anObject;
        hit.position = anObject.transform().position();
        hit.distance = Vector3::Distance(aFrom, hit.position);
        return hit;
    }
    // The tests expect 100 free bullets when none is in the air, so 99 means one is flying and a
    // return to 100 means it came back exactly once.
    int FreeBullets() {
        return static_cast<int>(PoolManager::availablePools.at("DefaultBullet")->freeObjects.size());
    }
    // Takes the last child as the newest effect, which relies on new effects being added at the
    // end. An absent or childless Effects object gives an empty name instead of a crash.
    std::string LastEffect() {
        SceneObject* effects = SceneObject::Find("Effects");
        if (effects == nullptr || effects->childCount() == 0) return "";
        return effects->GetChild(effects->childCount() - 1)->name();
    }
};

TEST_F(Projectiles, ANearTargetIsHitInTheSameCallAndNoBulletFlies) {
    Frames(1);  // a frame time of 1/30 s: a bullet of speed 300 covers 10 units a frame
    SceneObject& enemy = Box("Enemy", Layer::Enemies, {0, 1, 5});
    test::DamageTarget& target = Target(enemy, Damageable::Kind::Character);
    // The aim distance is 5, less than the 10 units a bullet covers in one frame, so the damage is
    // dealt inside AddProjectile and there is no bullet to return.
    const HitData aim = AimAt(enemy, {0, 1, 0});

    EXPECT_EQ(ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, aim), nullptr);

    // Has to be a fatal check, because the next line indexes the first entry.
    ASSERT_EQ(target.taken.size(), 1u);
    EXPECT_FLOAT_EQ(target.taken[0].damage, 10.0f);
    EXPECT_EQ(FreeBullets(), 100);
    // The counter goes up for an instant hit too, although no bullet left the pool.
    EXPECT_EQ(ProjectileManager::projectileCounter, 1);
}

TEST_F(Projectiles, AFarTargetIsHitWhenTheBulletArrivesAndTheBulletGoesBackOnce) {
    Frames(1);
    SceneObject& enemy = Box("Enemy", Layer::Enemies, {0, 1, 60});
    test::DamageTarget& target = Target(enemy, Damageable::Kind::Character);
    SceneObject* bullet =
        ProjectileManager::AddProjectile("DefaultBullet", {0, 1, 0}, {0, 0, 1}, AimAt(enemy, {0, 1, 0}));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->layer(), Layer::Projectiles);
    EXPECT_NEAR(bullet->transform().position().z, 2.2f, 1e-4f);  // starts 2.2 ahead of the muzzle
    EXPECT_NEAR(Vector3::Dot(bullet->transform().up(), {0, 0, 1}), 1.0f,
                1e-4f);  // model's up along the flight
    EXPECT_EQ(FreeBullets(), 99);

    // Starting at 2.2 and moving 10 units a frame, the bullet is no further than about 32.2 after
    // three frames. The face at 59.5 is 57.3 units from the start and is crossed on the sixth
    // step, so the four further frames are enough.
    Frames(3);
    EXPECT_TRUE(target.taken.empty()) << "still in flight";
    Frames(4);
    ASSERT_EQ(target.taken.size(), 1u);
    EXPECT_NEAR(target.taken[0].position.z, 59.5f, 1e-3f);  // the box's near face
    EXPECT_EQ(FreeBullets(), 100);
    EXPECT_FALSE(bullet->activeSelf());
    // The pooled object stays alive but inactive and gives up its Projectile component, so a later
    // shot does not inherit the old flight.
    EXPECT_EQ(bullet->GetComponent<Projectile>(), nullptr);
    // Forty frames at 1/30 s are about 1.33 s, longer than the bullet's lifetime of 1 s. A second
    // hit would show in the target's list.
    Frames(40);  // past its lifetime: nothing more happens to it
    EXPECT_EQ(target.taken.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

// Each row passes one hit straight to ProjectileDamage. The layer alone does not decide the
// result: the object's name and the kind of its damage target matter as well.
TEST_F(Projectiles, HitsResolveByTheLayerOfWhatWasHit) {
    struct Case {
        const char* what;
        int layer;
        const char* name;
        bool target;  // the hit object carries the damage interface of its layer
        // Used only when target is true; in the other rows it has no effect.
        Damageable::Kind kind;
        int damaged;
        const char* effect;  // the impact effect shown ("" for none)
    };
    // Rows come in contrasting pairs. Tolvek_Prefab and Tolvek R Hand share layer and kind, yet
    // only the root takes damage, which keeps one shot from counting once per collider. On the
    // buildings layer a destructible target is damaged and a character target is not.
    const Case cases[] = {
        {"the hero's root", Layer::Tolvek, "Tolvek_Prefab", true, Damageable::Kind::Character, 1,
         "BloodSplatsLQ_Prefab"},
        {"another collider of the hero", Layer::Tolvek, "Tolvek R Hand", true, Damageable::Kind::Character, 0,
         ""},
        {"an enemy's root", Layer::Enemies, "EnemySuit_Prefab", true, Damageable::Kind::Character, 1,
         "BloodSplatsLQ_Prefab"},
        {"an enemy's limb", Layer::Enemies, "EnemySuit L Arm", false, Damageable::Kind::Character, 0, ""},
        {"a destructible", Layer::Destructibles, "RedBarrel_01", true, Damageable::Kind::Destructible, 1,
         "Sparks_Prefab"},
        {"a building", Layer::Buildings, "Building_3", true, Damageable::Kind::Destructible, 1,
         "Sparks_Prefab"},
        {"a building not yet destructible", Layer::Buildings, "Building_4", false,
         Damageable::Kind::Destructible, 0, ""},
        {"a character on the buildings layer", Layer::Buildings, "Odd", true, Damageable::Kind::Character, 0,
         ""},
        {"the ground", Layer::Default, "Street", false, Damageable::Kind::Character, 0, "Ricochet_Prefab"},
        {"a pick-up", Layer::PickUps, "PickUpCashBig_Prefab", true, Damageable::Kind::Character, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& hitObject = Box(c.name, c.layer, {3, 1, 3});
        test::DamageTarget* target = c.target ? &Target(hitObject, c.kind) : nullptr;
        // Effects from earlier rows may still be there, so each row compares with the count just
        // before its own hit.
        const int effectsBefore = ChildrenOf("Effects");
        ProjectileData shot;
        ASSERT_TRUE(ProjectileManager::BuildProjectileData("DesertEagle", shot));
        HitData hit = AimAt(hitObject, {0, 1, 0});
        ProjectileManager::ProjectileDamage(shot, hit);
        // Rows without a target have no damage list to read, so only their impact effect is
        // checked.
        if (target != nullptr) {
            EXPECT_EQ(static_cast<int>(target->taken.size()), c.damaged);
            if (c.damaged > 0) {
                EXPECT_FLOAT_EQ(target->taken[0].damage, 25.0f);
            }
        }
        // A zero first character means the row expects no effect, in which case the count must
        // stay as it was.
        if (*c.effect == 0) {
            EXPECT_EQ(ChildrenOf("Effects"), effectsBefore);
        } else {
            EXPECT_EQ(ChildrenOf("Effects"), effectsBefore + 1);
            EXPECT_EQ(LastEffect(), c.effect);
        }
        // Removed at once, so that the next row's box, placed at the same spot, is not joined by
        // this one.
        platform::DestroyImmediate(hitObject);
    }
}

// Only the taxi itself carries a damage target. The hit names the door, two levels below it, so
// the damage has to climb from door to body to car and arrive there once.
TEST_F(Projectiles, AHitOnAVehiclePartDamagesTheVehicleAtTheTopOfItsLayer) {
    SceneObject& car = Box("TrafficTaxi", Layer::Vehicles, {0, 1, 8}, {2, 1, 4});
    test::DamageTarget& vehicle = Target(car, Damageable::Kind::Vehicle);
    // The expected effect is Sparks_Prefab, so this name is not itself the name of the effect
    // object.
    vehicle.impactName = "MetalHit";
    SceneObject& body = Box("TrafficTaxiBody", Layer::Vehicles, {0, 1, 8});
    body.SetParent(&car);
    SceneObject& door = Box("TrafficTaxiDoor", Layer::Vehicles, {0, 1, 8});
    door.SetParent(&body);
    ProjectileData shot;
    ASSERT_TRUE(ProjectileManager::BuildProjectileData("AK47", shot));

    ProjectileManager::ProjectileDamage(shot, AimAt(door, {0, 1, 0}));

    ASSERT_EQ(vehicle.taken.size(), 1u);
    EXPECT_FLOAT_EQ(vehicle.taken[0].damage, 16.0f);
    EXPECT_EQ(LastEffect(), "Sparks_Prefab");  // the vehicle's own impact
}

TEST_F(Projectiles, AShotsPushFadesWithItsFlightAndPauseHoldsIt) {
    Frames(1);
    // Fired straight up from a height of 50 with no hit supplied, so the flight ends by lifetime
    // and not by a target.
    SceneObject* bullet = ProjectileManager::AddProjectile("DefaultBullet", {0, 50, 0}, {0, 1, 0}, NoHit());
    ASSERT_NE(bullet, nullptr);
    auto* shot = bullet->GetComponent<Projectile>();
    EXPECT_EQ(shot->projectileData.endPosition, Vector3{});  // no aim point
    Frames(16);  // lifetime 1 s: half of it gone after 15 frames of flight
    EXPECT_NEAR(shot->projectileData.strength, 5.0f, 0.35f);
    const Vector3 where = bullet->transform().position();
    const float lifetime = shot->projectileData.lifetime;
    // A static flag shared by the whole game, so it has to be cleared again before the flight can
    // go on. Ten unpaused frames would have moved the bullet about 100 units.
    Data::pause = true;
    Frames(10);
    EXPECT_EQ(bullet->transform().position(), where);
    EXPECT_FLOAT_EQ(shot->projectileData.lifetime, lifetime);
    Data::pause = false;
    // About half a second of life is left, or 15 frames, so 20 frames run it out.
    Frames(20);
    EXPECT_FALSE(bullet->activeSelf()) << "its lifetime ran out";
    EXPECT_EQ(FreeBullets(), 100);
}

TEST_F(Projectiles, AHitInTheLastFrameOfItsLifeEndsTheBulletOnce) {
    Frames(1);
    // Lifetime 0.5 s at 30 units/s: the box's face at 15.5 - 0.2 is reached in the 15th frame.
    SceneObject& barrel = Box("RedBarrel_01", Layer::Destructibles, {0, 1, 15.5f}, {1, 2, 0.4f});
    test::DamageTarget& target = Target(barrel, Damageable::Kind::Destructible);
    // Collects every log entry that is not plain information, so ending the bullet twice in one
    // frame would be noticed if it logs anything.
    std::vector<std::string> warnings;
    const int listener = platform::Log::AddListener([&](const platform::LogEntry& anEntry) {
        if (anEntry.level != platform::LogLevel::Info) warnings.push_back(anEntry.message);
    });
    SceneObject* shot =
        ProjectileManager::AddProjectile("HelicopterBullet", {0, 1, 0.4f}, {0, 0, 1}, NoHit());
    ASSERT_NE(shot, nullptr);
    // The object is destroyed during the frames below and a raw pointer would dangle. This
    // reference turns false instead.
    platform::Ref<SceneObject> shotRef = *shot;
    Frames(20);
    platform::Log::RemoveListener(listener);
    EXPECT_EQ(target.taken.size(), 1u);
    EXPECT_FALSE(shotRef) << "a shot from no pool is destroyed";
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The shot is launched behind the shooter and its path to the enemy at z 40 runs through the
// shooter's box, which spans z 2.5 to 3.5. The shooter passed as the last argument is what the
// flight must ignore.
TEST_F(Projectiles, AShotPassesOverItsOwnShooter) {
    Frames(1);
    SceneObject& shooter = Box("Tolvek_Prefab", Layer::Tolvek, {0, 1, 3}, {1, 2, 1});
    test::DamageTarget& self = Target(shooter, Damageable::Kind::Character);
    SceneObject& enemy = Box("Enemy", Layer::Enemies, {0, 1, 40});
    test::DamageTarget& target = Target(enemy, Damageable::Kind::Character);
    // Fired from behind the shooter's own body (the muzzle is inside the arm's reach).
    ASSERT_NE(ProjectileManager::AddProjectile("DefaultBullet", {0, 1, -1.5f}, {0, 0, 1}, NoHit(), nullptr,
                                               &shooter),
              nullptr);
    Frames(10);
    EXPECT_TRUE(self.taken.empty());
    EXPECT_EQ(target.taken.size(), 1u);
    // The shooter travels with the shot and is reported to whoever is hit.
    EXPECT_EQ(target.taken[0].sender, &shooter);
}

TEST_F(Projectiles, AnUnknownKindFiresNothingAndSaysSoOnce) {
    Frames(1);
    EXPECT_EQ(ProjectileManager::AddProjectile("PeaShooter", {0, 1, 0}, {0, 0, 1}, NoHit()), nullptr);
    EXPECT_EQ(ProjectileManager::AddProjectile("PeaShooter", {0, 1, 0}, {0, 0, 1}, NoHit()), nullptr);
    // Both refused calls are counted, while the error is logged for the first one only.
    EXPECT_EQ(ProjectileManager::projectileCounter, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[ProjectileManager] SharedData.txt, Projectiles/PeaShooter: no such record"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(FreeBullets(), 100);
}

// Several kinds can share one flying class: a HelicopterBullet flies as a DefaultBullet, yet it is
// destroyed at its end and not pooled. A kind that does not fly gets an empty class name.
TEST_F(Projectiles, TheKindTableNamesEveryFlyingClass) {
    EXPECT_EQ(ProjectileManager::KindClass("HelicopterBullet"), "DefaultBullet");
    EXPECT_EQ(ProjectileManager::KindClass("TankShell"), "Rocket");
    EXPECT_EQ(ProjectileManager::KindClass("GrenadeShell"), "Shell");
    EXPECT_EQ(ProjectileManager::KindClass("Grenade"), "Grenade");
    EXPECT_EQ(ProjectileManager::KindClass("AreaDamage"), "");
}

}  // namespace
