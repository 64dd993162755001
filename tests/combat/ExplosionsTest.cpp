// Blasts in the arena: damage by distance, the push, one hit per object, a vehicle's own shot,
// the explosion's camera shake and effects, impact sounds and effects going back to their pools.
#include <gtest/gtest.h>

#include <set>

#include "cameras/CameraManager.h"
#include "combat/AreaDamage.h"
#include "combat/Arrow.h"
#include "combat/CombatArena.h"
#include "combat/CombatPools.h"
#include "combat/DestroyOnParticlesDone.h"
#include "platform/core/Layers.h"

namespace {

using platform::SceneObject;
using platform::Vector3;
namespace Layer = platform::Layer;

using Explosions = test::CombatArena;

// The four small targets stand at the height of the blast centre, 1.5 radians apart around it, so
// each one's distance from the centre is the distance in its case.
TEST_F(Explosions, ABlastDamagesByDistanceAndOnlyOnce) {
    // The record "Test": damage 10, radius 3 growing to 15 within 0.3 s.
    struct Case {
        float distance;
        // The expected values fit full damage up to radius 3 and an even fall to nothing at 15. At
        // distance 9 that gives 10 * (15 - 9) / (15 - 3) = 5, while 16 lies outside and must give
        // exactly 0.
        float expected;
        float tolerance;
    };
    const Case cases[] = {
        {1.0f, 10.0f, 0.01f}, {3.0f, 10.0f, 0.01f}, {9.0f, 5.0f, 0.6f}, {16.0f, 0.0f, 0.0f}};
    std::vector<test::DamageTarget*> targets;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float angle = static_cast<float>(i) * 1.5f;
        SceneObject& enemy =
            Box("Enemy" + std::to_string(i), Layer::Enemies,
                {std::sin(angle) * cases[i].distance, 1, std::cos(angle) * cases[i].distance},
                {0.1f, 0.1f, 0.1f});
        targets.push_back(&Target(enemy, Damageable::Kind::Character));
    }
    // One enemy whose three colliders all lie inside the sphere.
    SceneObject& bulky = Box("Bulky", Layer::Enemies, {0, 1, -2}, {0.3f, 0.3f, 0.3f});
    bulky.AddComponent<platform::BoxCollider>().SetCenter({0.5f, 0, 0});
    bulky.AddComponent<platform::BoxCollider>().SetCenter({-0.5f, 0, 0});
    test::DamageTarget& bulkyTarget = Target(bulky, Damageable::Kind::Character);
    Frames(1);

    SceneObject* blast = AreaDamageManager::AddAreaDamage("Test", {0, 1, 0});
    ASSERT_NE(blast, nullptr);
    // The number in the name comes from a counter, so the fixture has to start each test with that
    // counter at zero.
    EXPECT_EQ(blast->name(), "AreaDamage1");
    // The blast destroys itself during the frames below. The Ref then turns false, where the plain
    // pointer would dangle.
    platform::Ref<SceneObject> blastRef = *blast;
    Frames(15);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].distance);
        // The total alone could hide two smaller hits, so the number of hits is checked too. It is
        // at most one rather than exactly one because the target at 16 takes none.
        EXPECT_LE(targets[i]->taken.size(), 1u);
        EXPECT_NEAR(targets[i]->total(), cases[i].expected, cases[i].tolerance);
    }
    ASSERT_EQ(bulkyTarget.taken.size(), 1u);
    EXPECT_NEAR(bulkyTarget.taken[0].direction.z, -1.0f, 1e-4f);  // away from the centre
    EXPECT_FLOAT_EQ(bulkyTarget.taken[0].strength, 5.0f);
    EXPECT_FALSE(blastRef) << "the blast removes itself after its lifetime";
    EXPECT_TRUE(errors.empty());
}

TEST_F(Explosions, ABlastThrowsBodiesOutwardsAndUpwards) {
    // Crate and blast share the same height and the same z. The outward push is therefore purely
    // along x, and any upward speed must be added by the blast itself.
    SceneObject& crate = Box("Crate", Layer::Destructibles, {2, 0.5f, 0}, {1, 1, 1});
    auto& body = crate.AddComponent<platform::Rigidbody>();
    body.SetMass(30.0f);
    Frames(5);
    // The crate has to be at rest first, otherwise the speeds measured after the blast could be
    // left over from settling on the ground.
    ASSERT_LT(body.velocity().Magnitude(), 0.1f);
    AreaDamageManager::AddAreaDamage("Test", {0, 0.5f, 0});
    Frames(3);
    EXPECT_GT(body.velocity().x, 0.1f);
    EXPECT_GT(body.velocity().y, 0.1f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 0.05f);
}

TEST_F(Explosions, AnImpactForceBlowsABodyAwayLiftedAndTumbling) {
    SceneObject& body = Box("Enemy", Layer::Enemies, {0, 1, 0}, {0.5f, 1.8f, 0.5f});
    auto& rigidbody = body.AddComponent<platform::Rigidbody>();
    rigidbody.SetMass(2.0f);
    Frames(1);
    // The direction has no vertical part, so the rise and the spin checked below both come from
    // ImpactForce and not from the argument.
    ImpactManager::ImpactForce(rigidbody, {1, 0, 0}, 1.0f);
    Frames(1);
    EXPECT_GT(rigidbody.velocity().x, 0.1f);
    EXPECT_GT(rigidbody.velocity().y, rigidbody.velocity().x) << "lifted more than pushed";
    EXPECT_GT(rigidbody.angularVelocity().Magnitude(), 0.1f);
}

TEST_F(Explosions, AVehicleIsNotHurtThroughItsPartsByItsOwnShot) {
    SceneObject& tank = Box("Tank", Layer::Vehicles, {0, 1, 4}, {0.2f, 0.2f, 0.2f});
    test::DamageTarget& vehicle = Target(tank, Damageable::Kind::Vehicle);
    // Root and turret are about 1 and 1.4 units from the blast centre, both inside the inner
    // radius of 3. The turret has no damage target of its own, so a hit on it can only show up in
    // the root's list.
    SceneObject& turret = Box("TankTurret", Layer::Vehicles, {0, 2, 4}, {0.2f, 0.2f, 0.2f});
    turret.SetParent(&tank);
    Frames(1);

    AreaDamageManager::AddAreaDamage("Test", {0, 1, 5},
                                     &tank);  // its own shell: the turret is reached, not counted
    Frames(12);
    ASSERT_EQ(vehicle.taken.size(), 1u) << "the collider on the root is damaged";
    EXPECT_EQ(vehicle.taken[0].sender, &tank);

    AreaDamageManager::AddAreaDamage("Test", {0, 1, 5});  // someone else's: root and turret each count
    Frames(12);
    // The list is not cleared between the blasts: one hit from the tank's own shell plus two from
    // the other blast make 3.
    EXPECT_EQ(vehicle.taken.size(), 3u);
}

TEST_F(Explosions, AnExplosionShakesTheCameraByItsDistance) {
    std::filesystem::create_directories(folder.Path() / "Prefabs/Cameras");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the camera manager needs it.
    std::ofstream(folder.Path() / "Prefabs/Cameras/DefaultCameraLQ.json")
        << R"({"name": "DefaultCameraLQ", "components": [{"kind": "Camera"}]})";
    CameraManager::Initialize();
    SceneObject* camera = CameraManager::AddCamera();
    ASSERT_NE(camera, nullptr);
    camera->transform().SetPosition({0, 0, 0});
    struct Case {
        float distance;
        float shake;
    };
    // Shake falls evenly from 10 at the camera to 0 at 40 units: 10 * (1 - 20 / 40) = 5. At 60 the
    // same line would give -5, so the result has to stop at 0.
    for (const Case& c : {Case{20.0f, 5.0f}, Case{40.0f, 0.0f}, Case{60.0f, 0.0f}, Case{0.0f, 10.0f}}) {
        SCOPED_TRACE(c.distance);
        // Starting from 3 shows that an explosion replaces the current shake. Adding to it would
        // give 8 at distance 20, and leaving it alone when out of range would give 3 at distance
        // 40.
        CameraManager::activeCameraData()->shakeIntensity = 3.0f;
        ASSERT_NE(ExplosionManager::AddExplosion("Default", {0, 0, c.distance}), nullptr);
        EXPECT_NEAR(CameraManager::activeCameraData()->shakeIntensity, c.shake, 1e-4f);
    }
    CameraManager::Reset();
    // A range of 0 shakes only at the centre, never by a division by zero.
    EXPECT_FLOAT_EQ(ExplosionManager::ShakeAt(0.0f, 0.0f, 4.0f), 4.0f);
    EXPECT_FLOAT_EQ(ExplosionManager::ShakeAt(2.0f, 0.0f, 4.0f), 0.0f);
}

TEST_F(Explosions, EffectsComeFromTheirRecordsOrNotAtAll) {
    SceneObject* deluxe = ExplosionManager::AddExplosion("DefaultMedium", {1, 2, 3});
    ASSERT_NE(deluxe, nullptr);
    EXPECT_EQ(deluxe->name(), "ExplosionDefault_Prefab");
    EXPECT_EQ(deluxe->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(deluxe->parent(), SceneObject::Find("Effects"));

    EXPECT_EQ(ExplosionManager::AddExplosion("None", {}), nullptr);
    EXPECT_EQ(ExplosionManager::AddExplosion("", {}), nullptr);
    EXPECT_TRUE(errors.empty()) << "None means no effect, not an error";
    EXPECT_EQ(ExplosionManager::AddExplosion("Missing", {}), nullptr);  // its template cannot be loaded
    EXPECT_EQ(ExplosionManager::AddExplosion("Nuclear", {}), nullptr);
    EXPECT_EQ(ExplosionManager::AddExplosion("Nuclear", {}), nullptr);
    // One error for three failed calls: the template that cannot be loaded adds none here, and the
    // unknown record is reported on its first use only.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Explosions/Nuclear: no such record"), std::string::npos) << errors[0];
    // The counter goes up with each call, even one that yields no effect: one success, two without
    // an effect, "Missing" once and "Nuclear" twice make 6.
    EXPECT_EQ(ExplosionManager::explosionCounter, 6);

    EXPECT_EQ(AreaDamageManager::AddAreaDamage("None", {}), nullptr);
    HitData hit;
    hit.position = {4, 0, 0};
    SceneObject* impact = ImpactManager::AddImpact("RicochetConcrete", hit);
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->name(), "Ricochet_Prefab");
    EXPECT_EQ(ImpactManager::AddImpact("None", hit), nullptr);
}

TEST_F(Explosions, AnEffectGoesBackToItsPoolWhenItsParticlesAreDone) {
    // This is a reference to the live pool, so the sizes read further down follow the effect out
    // of the pool and back in.
    const auto& pool = *PoolManager::availablePools.at("ExplosionDefault");
    ASSERT_EQ(pool.freeObjects.size(), 20u);
    SceneObject* effect = ExplosionManager::AddExplosion("Default", {0, 1, 0});
    ASSERT_NE(effect, nullptr);
    auto* watcher = effect->GetComponent<DestroyOnParticlesDone>();
    ASSERT_NE(watcher, nullptr);
    ASSERT_EQ(watcher->systems.size(), 1u);
    const platform::ParticleSystem* system = watcher->systems[0].Get();
    ASSERT_NE(system, nullptr);
    // A looping system would never finish, and the watcher would then never give the effect back.
    EXPECT_FALSE(system->looping);
    EXPECT_EQ(pool.freeObjects.size(), 19u);
    Frames(30);
    EXPECT_EQ(pool.freeObjects.size(), 20u);
    // The pointer is still valid here because the pool keeps the object and only deactivates it.
    EXPECT_FALSE(effect->activeSelf());
    // The watcher is taken off on return, so the next user of this object does not inherit it.
    EXPECT_EQ(effect->GetComponent<DestroyOnParticlesDone>(), nullptr);

    // Kept effects stay.
    SceneObject* kept = ExplosionManager::AddExplosion("Default", {0, 1, 0}, false);
    // This is as long as the first effect needed to return, so a watcher on this one would have
    // acted by now.
    Frames(30);
    EXPECT_TRUE(kept->activeSelf());
}

TEST_F(Explosions, AnArrowBobsAboutWhereItStarted) {
    SceneObject& marker = SceneObject::Create("Arrow");
    marker.transform().SetPosition({2, 5, 0});
    auto& arrow = marker.AddComponent<Arrow>();
    arrow.horizontal = false;
    // Both start values lie beyond any height the arrow reaches, so the first frame replaces them.
    float lowest = 100.0f, highest = -100.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        lowest = std::min(lowest, marker.transform().position().y);
        highest = std::max(highest, marker.transform().position().y);
        EXPECT_FLOAT_EQ(marker.transform().position().x, 2.0f);
    }
    // The arrow starts at height 5 and swings 1.5 either way, giving 3.5 and 6.5. The 120 frames
    // must cover both ends of the swing.
    EXPECT_NEAR(lowest, 3.5f, 0.05f);
    EXPECT_NEAR(highest, 6.5f, 0.05f);
}

TEST_F(Explosions, ANumberedSoundPlaysOneOfTheNumbersBelowIt) {
    std::set<std::string> heard;
    // The pick is random, so it is repeated until both names are practically certain to turn up.
    // The number is an exclusive upper bound and the underscore is dropped: "Ricochet_3" gives
    // Ricochet1 or Ricochet2.
    for (int i = 0; i < 60; ++i) heard.insert(CombatPools::EffectSoundName("Ricochet_3"));
    EXPECT_EQ(heard, (std::set<std::string>{"Ricochet1", "Ricochet2"}));
    EXPECT_EQ(CombatPools::EffectSoundName("None"), "");
    EXPECT_EQ(CombatPools::EffectSoundName("Boom"), "Boom");
    EXPECT_EQ(CombatPools::EffectSoundName("Boom_1"), "Boom_1");  // nothing below 1: played as written
    // Without a number after the last underscore the name is used unchanged, even when it holds
    // several underscores.
    EXPECT_EQ(CombatPools::EffectSoundName("Boom_"), "Boom_");
    EXPECT_EQ(CombatPools::EffectSoundName("Big_Boom_x"), "Big_Boom_x");
}

}  // namespace
