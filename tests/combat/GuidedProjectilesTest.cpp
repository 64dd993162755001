// Heavy shots in the arena: rockets straight and steering, missiles following a target, the
// helicopter's curving rocket, lobbed shells, dropped bombs and thrown grenades, each exploding
// once with its effect and its blast.
#include <gtest/gtest.h>

#include "combat/CombatArena.h"
#include "combat/Grenade.h"
#include "combat/Projectile.h"
#include "combat/Rocket.h"
#include "platform/core/Layers.h"
#include "platform/physics/CharacterController.h"

namespace {

using platform::SceneObject;
using platform::Vector3;
namespace Layer = platform::Layer;

struct GuidedProjectiles : test::CombatArena {
    // The base class has to build the arena before a frame can run. Each test then begins in a
    // world that has already stepped once.
    void SetUp() override {
        CombatArena::SetUp();
        Frames(1);
    }
    // Builds a successful hit by hand, without a ray. The distance is a fixed 1000 whatever the
    // point, so a test must not rely on it matching the position.
    static HitData AimAt(Vector3 aPoint, SceneObject* anObject = nullptr) {
        HitData hit;
        hit.result = true;
        hit.position = aPoint;
        hit.hitObject = anObject;
        hit.distance = 1000.0f;
        return hit;
    }
    // Matches by the start of the name, so "Explosion" finds every kind of explosion. The result
    // keeps the order of the children, which is why tests take back() for the latest one, and it
    // is empty when there is no "Effects" object yet.
    std::vector<SceneObject*> EffectsNamed(std::string_view aName) {
        std::vector<SceneObject*> found;
        if (SceneObject* effects = SceneObject::Find("Effects")) {
            for (SceneObject* child : effects->children())
                if (child->name().find(aName) == 0) found.push_back(child);
        }
        return found;
    }
    // Frames until the projectile's object is back in its pool, gone or inactive; -1 when it flies on.
    int FramesUntilEnded(SceneObject* anObject, int aLimit) {
        // The object may be destroyed while frames run, so it is watched through a Ref, and that
        // Ref is tested before anything is read through it. Frames count from 1, so a result above
        // 0 means it ended.
        platform::Ref<SceneObject> shot = *anObject;
        for (int frame = 1; frame <= aLimit; ++frame) {
            Frames(1);
            if (!shot || !shot->activeSelf() || shot->isDestroying()) return frame;
        }
        return -1;
    }
};

TEST_F(GuidedProjectiles, ARocketWithoutAnAimFliesStraightSpinningUntilItHitsAndExplodesThere) {
    SceneObject& wall = Box("Wall", Layer::Destructibles, {0, 1, 40}, {6, 4, 0.5f});
    test::DamageTarget& target = Target(wall, Damageable::Kind::Destructible);
    SceneObject* rocket = ProjectileManager::AddProjectile("RpgRocket", {0, 1, 0}, {0, 0, 1}, NoHit());
    ASSERT_NE(rocket, nullptr);
    auto* flight = rocket->GetComponent<Rocket>();
    ASSERT_NE(flight, nullptr);
    EXPECT_FALSE(flight->homeTo);
    ASSERT_TRUE(flight->trail);
    // The trail is held separately because the rocket returns to its pool on impact and can no
    // longer be asked for it.
    platform::Ref<SceneObject> trail = flight->trail;
    const auto spinBefore = rocket->transform().rotation();
    Frames(5);
    EXPECT_NEAR(rocket->transform().position().x, 0.0f, 1e-4f);
    // The rocket's nose is its local up axis. Spinning about that axis changes the rotation but
    // leaves up() pointing along the flight, which is why both are checked.
    EXPECT_NEAR(Vector3::Dot(rocket->transform().up(), {0, 0, 1}), 1.0f, 1e-4f) << "still along its flight";
    EXPECT_GT(platform::Quaternion::Angle(spinBefore, rocket->transform().rotation()), 3.0f) << "spinning";

    const int frames = FramesUntilEnded(rocket, 60);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(EffectsNamed("ExplosionDefault").size(), 1u);
    // The wall is centred at z 40, so the accepted band of 37.4 to 40.6 covers an explosion at its
    // near side.
    EXPECT_NEAR(EffectsNamed("ExplosionDefault")[0]->transform().position().z, 39.0f, 1.6f);
    // The effect appears at once, but the blast needs further frames to reach the wall and deal
    // its damage.
    Frames(2);
    EXPECT_EQ(target.taken.size(), 1u) << "its blast damages the wall";
    EXPECT_NEAR(target.total(), 10.0f, 0.01f);
    ASSERT_TRUE(trail) << "the smoke stays a while";
    // The smoke has been detached from the rocket, otherwise it would vanish into the pool along
    // with it. It then removes itself within the 95 frames below.
    EXPECT_EQ(trail->parent(), nullptr);
    Frames(95);
    EXPECT_FALSE(trail);
    EXPECT_EQ(PoolManager::availablePools.at("RpgRocket")->freeObjects.size(), 20u);
}

TEST_F(GuidedProjectiles, ASteeringRocketExplodesOnceItHasPassedItsAimPoint) {
    SceneObject& mark = SceneObject::Create("Mark");  // aimed at, nothing to hit
    SceneObject* rocket =
        ProjectileManager::AddProjectile("TankShell", {0, 1, 0}, {0, 0, 1}, AimAt({3, 1, 25}, &mark), &mark);
    ASSERT_NE(rocket, nullptr);
    const Rocket* steering = rocket->GetComponent<Rocket>();
    ASSERT_NE(steering, nullptr);
    EXPECT_TRUE(steering->homeTo);
    const int frames = FramesUntilEnded(rocket, 90);
    ASSERT_GT(frames, 0);
    EXPECT_LT(frames, 40) << "well before its lifetime of 3 s";
    const auto explosions = EffectsNamed("ExplosionDefault");
    ASSERT_EQ(explosions.size(), 1u);
    // Flying straight along z, the rocket would never come closer than 3 units to this point,
    // since the point lies 3 to the side. A distance below 3 therefore proves that it steered.
    EXPECT_LT(Vector3::Distance(explosions[0]->transform().position(), {3, 1, 25}), 3.0f);
}

TEST_F(GuidedProjectiles, AMissileFollowsAMovingVehicleButIgnoresATargetOnTheDefaultLayer) {
    SceneObject& post = Box("Post", Layer::Default, {10, 1, 10});
    SceneObject* straight =
        ProjectileManager::AddProjectile("Missile", {0, 1, 0}, {0, 0, 1}, AimAt({10, 1, 10}, &post), &post);
    ASSERT_NE(straight, nullptr);
    const Rocket* unguided = straight->GetComponent<Rocket>();
    ASSERT_NE(unguided, nullptr);
    // A target object was passed, yet homing stays off because the post is on the default layer.
    // The flight must then keep x at 0 although the aim point lies at x 10.
    EXPECT_FALSE(unguided->homeTo);
    Frames(10);
    EXPECT_NEAR(straight->transform().position().x, 0.0f, 1e-3f);

    SceneObject& car = Box("Car", Layer::Vehicles, {-15, 1, 30}, {2, 2, 2});
    test::DamageTarget& vehicle = Target(car, Damageable::Kind::Vehicle);
    SceneObject* missile = ProjectileManager::AddProjectile("F22Missile", {0, 1, 0}, {0, 0, 1},
                                                            AimAt(car.transform().position(), &car), &car);
    ASSERT_NE(missile, nullptr);
    platform::Ref<SceneObject> shot = *missile;
    // The car has to move between frames, so FramesUntilEnded cannot be used here. After 14 frames
    // the car has gone 2.1 units, more than its own width, so flying to the point first aimed at
    // would not be enough.
    for (int frame = 0; frame < 120 && shot && !shot->isDestroying(); ++frame) {
        car.transform().Translate({0.15f, 0, 0}, platform::Space::World);  // drives across
        Frames(1);
    }
    // An object marked for destruction can still be reached through its Ref, so both conditions
    // are needed to tell that the missile has ended.
    EXPECT_FALSE(shot && !shot->isDestroying()) << "it reached the car";
    Frames(3);
    EXPECT_EQ(vehicle.taken.size(), 1u);
    EXPECT_EQ(EffectsNamed("ExplosionSmall").size(), 1u) << "missiles explode small, whatever the record";
}

TEST_F(GuidedProjectiles, TheHelicoptersRocketCurvesDownAndExplodesOnWhatItsLaunchRayMeets) {
    // The tower reaches from the ground to height 40, so the rocket still meets it after dropping
    // below its launch height of 20.
    Box("Tower", Layer::Buildings, {0, 20, 70}, {20, 40, 1});
    SceneObject* rocket = ProjectileManager::AddProjectile("ApacheRocket", {0, 20, 0}, {0, 0, 1}, NoHit());
    ASSERT_NE(rocket, nullptr);
    // The rocket must still be flying after these frames, because its position is read through the
    // plain pointer.
    Frames(30);
    const Vector3 where = rocket->transform().position();
    EXPECT_LT(where.y, 20.0f - 1.0f) << "the path bends down";
    EXPECT_GT(where.z, 30.0f);
    EXPECT_NEAR(where.x, 0.0f, 1e-3f) << "whatever its launch roll";
    const int frames = FramesUntilEnded(rocket, 60);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(EffectsNamed("ExplosionDefault").size(), 1u);
    // This rocket has no pool. It is created for the shot and destroyed afterwards, so there is no
    // free list to check.
    EXPECT_EQ(PoolManager::availablePools.count("ApacheRocket"), 0u);
}

TEST_F(GuidedProjectiles, AShellIsLobbedToItsTargetAndABombFallsOntoTheGround) {
    SceneObject& tankTarget = Box("Target", Layer::Enemies, {0, 0.5f, 40}, {0.5f, 1, 0.5f});
    for (const char* kind : {"Shell", "GrenadeShell"}) {
        SCOPED_TRACE(kind);
        // The counter keeps running through both rounds of the loop, so only its increase by one
        // shows that this shell exploded once.
        const int before = ExplosionManager::explosionCounter;
        SceneObject* shell =
            ProjectileManager::AddProjectile(kind, {0, 2, 0}, {0, 0, 1}, NoHit(), &tankTarget);
        ASSERT_NE(shell, nullptr);
        const int frames = FramesUntilEnded(shell, 300);
        ASSERT_GT(frames, 10) << "it flies a while";
        EXPECT_EQ(ExplosionManager::explosionCounter, before + 1);
        const auto explosions = EffectsNamed("ExplosionDefault");
        ASSERT_FALSE(explosions.empty());
        const Vector3 landed = explosions.back()->transform().position();
        EXPECT_LT(landed.y, 3.0f) << "it came down";
        // Height is left out, so this is the distance over the ground from the target. Landing at
        // x 12, z 24 would be exactly 20 away and would already fail.
        EXPECT_LT(Vector3::Distance({landed.x, 0, landed.z}, {0, 0, 40}), 20.0f) << "within its scatter";
    }

    SceneObject* bomb = ProjectileManager::AddProjectile("Bomb", {0, 30, 0}, {0, -1, 0}, NoHit());
    ASSERT_NE(bomb, nullptr);
    ASSERT_GT(FramesUntilEnded(bomb, 300), 0);
    // DefaultMedium's template ExplosionDeluxe shows as ExplosionDefault.
    const auto explosions = EffectsNamed("ExplosionDefault");
    EXPECT_LT(explosions.back()->transform().position().y, 2.0f);
    // Two shells and one bomb, each with at least one blast.
    EXPECT_GE(AreaDamageManager::areaDamageCounter, 3);
}

TEST_F(GuidedProjectiles, AGrenadeThrownOnTheRunGoesFartherAndAnExpiredFuseExplodesInTheAir) {
    auto throwFrom = [this](Vector3 aRun) {
        SceneObject& thrower = SceneObject::Create("Thrower");
        thrower.transform().SetPosition({0, 1, 0});
        auto& motor = thrower.AddComponent<platform::CharacterController>();
        // Move takes a distance, not a speed, so the run is scaled by one frame's time: 8 units
        // per second becomes 8 * kFrame. A standing thrower makes no move at all.
        if (aRun.SqrMagnitude() > 0) motor.Move(aRun * kFrame);  // the last move gives its speed
        HitData aim;                                             // nothing aimed at: 35 units ahead
        SceneObject* grenade =
            ProjectileManager::AddProjectile("Grenade", {0, 2, 0}, {0, 0, 1}, aim, nullptr, &thrower);
        // The ASSERT macros return without a value and cannot be used in a lambda that returns a
        // position, so these checks are EXPECT.
        EXPECT_NE(grenade, nullptr);
        EXPECT_NE(grenade->GetComponent<Grenade>(), nullptr);
        FramesUntilEnded(grenade, 200);
        const auto explosions = EffectsNamed("ExplosionDefault");
        // The thrower is removed so that the second throw does not start with the first one
        // standing in the same spot.
        platform::Destroy(thrower);
        // If nothing exploded, the origin is returned, and its z of 0 fails the check on the
        // standing throw.
        return explosions.empty() ? Vector3{} : explosions.back()->transform().position();
    };
    const Vector3 standing = throwFrom({});
    const Vector3 running = throwFrom({0, 0, 8});
    EXPECT_GT(standing.z, 10.0f);
    EXPECT_GT(running.z, standing.z + 3.0f);

    // Straight up with a short fuse: it explodes on the way.
    SceneObject* grenade =
        ProjectileManager::AddProjectile("Grenade", {0, 2, 0}, {0, 0, 1}, AimAt({0, 30, 0}), nullptr);
    ASSERT_NE(grenade, nullptr);
    Grenade* fuse = grenade->GetComponent<Grenade>();
    ASSERT_NE(fuse, nullptr);
    // The fuse is shortened before any frame has run, so the whole flight uses the new time.
    fuse->lifeTime = 0.3f;
    ASSERT_GT(FramesUntilEnded(grenade, 30), 0);
    EXPECT_GT(EffectsNamed("ExplosionDefault").back()->transform().position().y, 4.0f);
    // All three grenades, two thrown and one lobbed upwards, are back in the pool of 15.
    EXPECT_EQ(PoolManager::availablePools.at("Grenade")->freeObjects.size(), 15u);
}

TEST_F(GuidedProjectiles, ARocketTakenBackByItsPoolInFlightLeavesNoTrailAndNoBlast) {
    std::vector<platform::Ref<SceneObject>> trails;
    SceneObject* first = ProjectileManager::AddProjectile("RpgRocket", {0, 50, 0}, {0, 1, 0}, NoHit());
    ASSERT_NE(first, nullptr);
    const Rocket* oldest = first->GetComponent<Rocket>();
    ASSERT_NE(oldest, nullptr);
    // The trail is noted now because the pool will reuse this same rocket, after which its
    // component no longer stands for the first shot.
    trails.push_back(oldest->trail);
    // The pool holds 20 rockets. With the first one already flying, the twentieth shot here is the
    // 21st in all and can only be served by taking back the oldest.
    for (int i = 0; i < 20; ++i)
        ProjectileManager::AddProjectile("RpgRocket", {0, 50, 0}, {0, 1, 0}, NoHit());
    Frames(2);
    EXPECT_FALSE(trails[0]) << "the oldest rocket's trail went with it";
    // The short prefix covers every explosion name, and the blast counter below must still be 0:
    // being taken back is not an impact.
    EXPECT_TRUE(EffectsNamed("Explosion").empty());
    EXPECT_EQ(AreaDamageManager::areaDamageCounter, 0);
}

}  // namespace
