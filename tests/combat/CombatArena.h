/*
 * Gives each combat test a new world with physics, a frame loop, a temporary data folder and its
 * own records. The record text fills the shared dictionary, small template files written to the
 * folder back many of the names in it, and the managers are initialized once both are there. A
 * test then places boxes, puts damage targets on them, steps frames of fixed length and reads back
 * the hits taken or the errors logged. Data, pause, time scale, random seed and resource root are
 * global state, so SetUp sets them again for each test.
 */
#pragma once
// A small arena for headless combat tests: a ground on the default layer, boxes on the layers that
// shots resolve by, and targets that take damage through the damage interface the way characters,
// vehicles and destructibles will. The shared data is the test's own, so every figure is known.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunState.h"
#include "combat/AreaDamageManager.h"
#include "combat/CombatKinds.h"
#include "combat/ExplosionManager.h"
#include "combat/HitData.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileData.h"
#include "combat/ProjectileManager.h"
#include "data/Data.h"
#include "data/TextLoader.h"
#include "game/Damageable.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/Resources.h"
#include "pools/PoolKinds.h"
#include "pools/PoolManager.h"
#include "services/ServiceKinds.h"
#include "support/TempDir.h"

namespace test {

// Each section runs from Name_Begin to Name_End with one record per line. Records refer to each
// other by name: a weapon's #Projectile, a projectile's #explosion and #areaDamage, and a template
// that SetUp writes as a file, so renaming one means following its uses. Several projectiles may
// share a template, as EnemyBullet and DefaultBullet do. Some rows are gaps on purpose: the
// explosion Missing names an effect that SetUp does not write, and NoAmmoKey has no #Ammo.
inline const char* kCombatSharedText = R"(Projectiles_Begin
DefaultBullet [#template:DefaultBullet, #speed:300.0, #damage:10.0, #strength:10.0, #lifetime:1.0, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
EnemyBullet [#template:DefaultBullet, #speed:60.0, #damage:5.0, #strength:1.0, #lifetime:2.0, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
DesertEagle [#template:DefaultBullet, #speed:300.0, #damage:25.0, #strength:1.0, #lifetime:1.0, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
Magnum [#template:DefaultBullet, #speed:300.0, #damage:55.0, #strength:2.0, #lifetime:1.0, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
Remington [#template:DefaultBullet, #speed:300.0, #damage:14.0, #strength:1.0, #lifetime:0.5, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
AK47 [#template:DefaultBullet, #speed:300.0, #damage:16.0, #strength:1.0, #lifetime:1.0, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
HelicopterBullet [#template:Loose, #speed:30.0, #damage:1.0, #strength:1.0, #lifetime:0.5, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
RpgRocket [#template:RpgRocket, #speed:40.0, #damage:100.0, #strength:8.0, #lifetime:3.0, #sound:None, #trail:RocketTrail, #explosion:Default, #areaDamage:Test]
TankShell [#template:TankShell, #speed:40.0, #damage:100.0, #strength:8.0, #lifetime:3.0, #sound:None, #trail:RocketTrail, #explosion:Default, #areaDamage:Test]
Missile [#template:Missile, #speed:30.0, #damage:60.0, #strength:8.0, #lifetime:4.0, #sound:None, #trail:MissileTrail, #explosion:DefaultSmall, #areaDamage:Small]
F22Missile [#template:F22Missile, #speed:30.0, #damage:60.0, #strength:8.0, #lifetime:4.0, #sound:None, #trail:MissileTrail, #explosion:DefaultSmall, #areaDamage:Small]
ApacheRocket [#template:ApacheRocket, #speed:40.0, #damage:50.0, #strength:6.0, #lifetime:3.0, #sound:None, #trail:MissileTrail, #explosion:Default, #areaDamage:Small]
Shell [#template:Shell, #speed:0.0, #damage:60.0, #strength:6.0, #lifetime:6.0, #sound:None, #trail:None, #explosion:Default, #areaDamage:Small]
GrenadeShell [#template:Shell, #speed:0.0, #damage:60.0, #strength:6.0, #lifetime:6.0, #sound:None, #trail:None, #explosion:Default, #areaDamage:Small]
Bomb [#template:Bomb, #speed:0.0, #damage:200.0, #strength:12.0, #lifetime:8.0, #sound:None, #trail:None, #explosion:DefaultMedium, #areaDamage:Large]
Grenade [#template:Grenade, #speed:0.0, #damage:0.0, #strength:5.0, #lifetime:5.0, #sound:None, #trail:None, #explosion:Default, #areaDamage:Small]
AreaDamage [#template:AreaDamage, #speed:0.0, #damage:0.0, #strength:5.0, #lifetime:1.0, #sound:None, #trail:None, #explosion:None, #areaDamage:None]
Projectiles_End
Explosions_Begin
None [#template:None, #sound:None, #range:1.0, #shake:0.0]
Default [#template:ExplosionDefault, #sound:Explosion_4, #range:40.0, #shake:10.0]
DefaultSmall [#template:ExplosionSmall, #sound:None, #range:25.0, #shake:3.0]
DefaultMedium [#template:ExplosionDeluxe, #sound:None, #range:70.0, #shake:10.0]
Missing [#template:NoSuchEffect, #sound:None, #range:1.0, #shake:0.0]
Explosions_End
Impacts_Begin
None [#template:None, #sound:None]
RicochetConcrete [#template:Ricochet, #sound:Ricochet_3]
EnemyHitLQ [#template:BloodSplatsLQ, #sound:None]
MetalHit [#template:Sparks, #sound:None]
Impacts_End
AreaDamage_Begin
Test [#damage:10.0, #strength:5.0, #start:3.0, #end:15.0, #lifeTime:0.3]
Small [#damage:60.0, #strength:4.0, #start:2.0, #end:7.0, #lifeTime:0.25]
Large [#damage:400.0, #strength:10.0, #start:4.0, #end:18.0, #lifeTime:0.4]
AreaDamage_End
Weapons_Begin
DesertEagle [#Prefab:DesertEagle, #Rof:0.35, #Projectile:DesertEagle, #Amount:1, #Burst:1, #Accuracy:1.0, #Recoil:0.2, #Shake:0.6, #Ammo:12, #UnlimitedAmmo:true, #MuzzleFlash:Pistol, #Shell:Pistol, #Sound:PistolFire]
Magnum [#Prefab:Magnum, #Rof:0.5, #Projectile:Magnum, #Amount:1, #Burst:1, #Accuracy:0.99, #Recoil:0.5, #Shake:1.4, #Ammo:6, #UnlimitedAmmo:true, #MuzzleFlash:Pistol, #Shell:Pistol, #Sound:MagnumFire]
Remington [#Prefab:Remington, #Rof:0.9, #Projectile:Remington, #Amount:8, #Burst:1, #Accuracy:0.9, #Recoil:0.8, #Shake:2.5, #Ammo:24, #UnlimitedAmmo:false, #MuzzleFlash:Shotgun, #Shell:Shotgun, #Sound:ShotgunFire]
AK47 [#Prefab:AK47, #Rof:0.1, #Projectile:AK47, #Amount:1, #Accuracy:0.95, #Recoil:0.3, #Shake:0.8, #Ammo:180, #UnlimitedAmmo:false, #MuzzleFlash:Rifle, #Shell:Rifle, #Sound:RifleFire]
Rpg [#Prefab:Rpg, #Rof:1.5, #Projectile:RpgRocket, #Amount:1, #Burst:1, #Accuracy:1.0, #Recoil:1.0, #Shake:4.0, #Ammo:8, #UnlimitedAmmo:false, #MuzzleFlash:Rocket, #Shell:None, #Sound:RocketLaunch]
EnemyRifle [#Prefab:AK47, #Rof:1.4, #Projectile:EnemyBullet, #Amount:1, #Burst:3, #BurstRof:0.12, #Accuracy:0.93, #Recoil:0.0, #Shake:0.0, #Ammo:999, #UnlimitedAmmo:true, #MuzzleFlash:Rifle, #Shell:Rifle, #Sound:M4Fire]
EnemyWild [#Prefab:ModelAvailable, #Rof:0.5, #Projectile:EnemyBullet, #Amount:1, #Accuracy:0.0, #Recoil:0.0, #Shake:0.0, #Ammo:999, #UnlimitedAmmo:true, #MuzzleFlash:Rifle, #Shell:None, #Sound:M4Fire]
NoAmmoKey [#Prefab:AK47, #Rof:0.1, #Projectile:AK47, #Amount:1, #Accuracy:0.95, #Recoil:0.3, #Shake:0.8, #UnlimitedAmmo:false, #MuzzleFlash:Rifle, #Shell:Rifle, #Sound:RifleFire]
Weapons_End
Cameras_Begin
Default [#state:Free, #shake:true, #useUnscaledDeltaTime:false, #targetName:None, #fov:60.0, #mouseSettings:Default, #rayCasting:false]
Cameras_End
CameraMouseSettings_Begin
Default [#mouseLookX:false, #mouseLookY:false, #mouseLookYLimit:[0.0, 0.0], #mouseSensitivity:[1.0, 1.0]]
CameraMouseSettings_End
)";

// Takes damage as a character, a vehicle or a destructible would, and records each call.
class DamageTarget : public platform::Component, public Damageable {
public:
    // Reported by damageableKind(); a test changes it directly or through Target().
    Kind kind = Kind::Character;
    // Names a row of the Impacts section. impact() returns a view into this string, so the view
    // must not outlive the target or a change of the name.
    std::string impactName = "MetalHit";
    // One hit as it arrived. The sender is a plain pointer that does not keep its object alive, so
    // once the sender may be gone it is good for comparing identity and no more.
    struct Taken {
        float damage;
        float strength;
        platform::Vector3 direction;
        platform::Vector3 position;
        platform::SceneObject* sender;
    };
    // Hits in the order they came; nothing here clears them, so a second phase of a test has to
    // allow for the hits of the first.
    std::vector<Taken> taken;

    Kind damageableKind() const override { return kind; }
    std::string_view impact() const override { return impactName; }
    // Damage, strength, direction and sender come from the projectile, the position from the hit.
    // There is no health to run out, so a target goes on recording however much it has taken.
    void Damage(const ProjectileData& aProjectileData, const HitData& aHitData) override {
        taken.push_back({aProjectileData.damage, aProjectileData.strength, aProjectileData.direction,
                         aHitData.position, aProjectileData.sender.Get()});
    }
    // Sum of the damage of all recorded hits, 0 when there were none; hits of 25 and 10 give 35.
    float total() const {
        float sum = 0.0f;
        for (const Taken& t : taken) sum += t.damage;
        return sum;
    }
};

// Base fixture for combat tests. A derived fixture that overrides SetUp or TearDown has to call
// these versions too: SetUp before adding records or templates of its own, TearDown after removing
// its own listeners.
class CombatArena : public ::testing::Test {
protected:
    // Simulated seconds per frame: 30 frames make one second, whatever time the test itself takes.
    static constexpr float kFrame = 1.0f / 30.0f;

    // The declaration order matters: physics is built on the world and the loop on both, and since
    // members are destroyed in reverse order, the loop goes first and the world last of the three.
    platform::World world;
    platform::PhysicsWorld physics{world};
    platform::FrameLoop loop{world, Systems()};
    test::TempDir folder;
    // Messages logged at Error level since the listener was added in SetUp; tests check it to
    // prove that a gap was reported, or that nothing was.
    std::vector<std::string> errors;
    // Handle from Log::AddListener, kept for TearDown; -1 until SetUp has run that far.
    int logListener = -1;

    // Called while the loop member is being constructed, so it may use only members declared above
    // the loop. Physics is the one system filled in; the others stay at their defaults.
    platform::FrameSystems Systems() {
        platform::FrameSystems systems;
        systems.physics = &physics;
        return systems;
    }

    // The kinds are registered first because the template files below name components by kind,
    // such as ParticleSystem. Records and templates then have to exist before a test fires
    // anything.
    void SetUp() override {
        platform::RegisterRenderKinds();
        platform::RegisterPhysicsKinds();
        RegisterServiceKinds();
        RegisterPoolKinds();
        RegisterCombatKinds();
        // A fixed seed makes random spread and scatter come out the same on every run.
        platform::Random::Seed(7);
        platform::Resources::SetRoot(folder.Path());
        // Bare projectile templates: a name and a layer, with no mesh or collider. A new #template
        // in the Projectiles section needs its name added here if a test is to spawn it.
        for (const char* name : {"DefaultBullet", "Grenade", "RpgRocket", "Loose", "TankShell", "Missile",
                                 "F22Missile", "ApacheRocket", "Shell", "Bomb"}) {
            WriteTemplate("Projectiles/" + std::string(name), R"("layer": "Projectiles")");
        }
        // Effects are kept short so that they cost few frames: at 20 particles a second living 0.2
        // s, about 4 are alive at once.
        for (const char* name :
             {"Ricochet", "BloodSplatsLQ", "VehicleCollision", "Sparks", "ExplosionSmall", "ExplosionDefault",
              "RocketTrail", "MissileTrail", "MammothTankGrenadeTrail"}) {
            WriteTemplate(
                "Effects/" + std::string(name),
                R"("components": [{"kind": "ParticleSystem", "looping": true, "duration": 0.2, "startLifetime": 0.2, "rateOverTime": 20.0}])");
        }
        // A new dictionary for each test, so records that one test adds or removes do not reach
        // the next.
        Data::Shared = std::make_shared<DataDictionary>();
        TextLoader::LoadText(kCombatSharedText, *Data::Shared);
        Data::pause = false;
        // Added after the record text is loaded, so messages from that load are not collected,
        // while those from the managers' Initialize calls are. The lambda holds this fixture's
        // address and has to be removed before the fixture goes.
        logListener = platform::Log::AddListener([this](const platform::LogEntry& anEntry) {
            if (anEntry.level == platform::LogLevel::Error) errors.push_back(anEntry.message);
        });
        platform::Time::SetTimeScale(1.0f);
        // Run after the records and templates are in place; a derived fixture's own manager
        // follows once this SetUp has returned.
        PoolManager::Initialize();
        ProjectileManager::Initialize();
        ExplosionManager::Initialize();
        ImpactManager::Initialize();
        AreaDamageManager::Initialize();
        Ground();
    }

    void TearDown() override {
        // Removed before the resets below, so nothing they log lands in errors, and no listener is
        // left pointing at a destroyed fixture.
        platform::Log::RemoveListener(logListener);
        RunState::Reset();
        platform::Time::SetTimeScale(1.0f);
        // The temporary folder belongs to this fixture, so the global root must not go on naming
        // it.
        platform::Resources::SetRoot(std::filesystem::path());
    }

    // Writes Prefabs/<aPath>_Prefab.json under the temporary folder, replacing a file of that
    // name. aMembers is raw JSON text of members without the outer braces; when it is empty the
    // comma is left out too and the template holds just its name.
    void WriteTemplate(const std::string& aPath, const std::string& aMembers) {
        const auto file = folder.Path() / ("Prefabs/" + aPath + "_Prefab.json");
        std::filesystem::create_directories(file.parent_path());
        // The part after the last slash: "Effects/Sparks" gives "Sparks_Prefab". Without a slash
        // rfind returns npos, npos + 1 wraps to 0, and the whole path is taken.
        const std::string name = aPath.substr(aPath.rfind('/') + 1) + "_Prefab";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight away.
        std::ofstream(file) << "{\"name\": \"" << name << "\"" << (aMembers.empty() ? "" : ", ") << aMembers
                            << "}";
    }

    // A slab 1 unit thick with its centre at y = -0.5, so its top lies at y = 0 and heights in the
    // tests count from the ground. It reaches 200 units each way from the origin.
    void Ground() {
        platform::SceneObject& ground = platform::SceneObject::Create("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<platform::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
    }

    // A box of size aSize on aLayer at aPosition; with aKind a damage target on it.
    platform::SceneObject& Box(const std::string& aName, int aLayer, platform::Vector3 aPosition,
                               platform::Vector3 aSize = {1.0f, 2.0f, 1.0f}) {
        platform::SceneObject& box = platform::SceneObject::Create(aName);
        box.SetLayer(aLayer);
        box.transform().SetPosition(aPosition);
        // The size goes on the collider and the object's position is its centre, so a box of the
        // default height 2 stands on the ground when placed at y = 1.
        box.AddComponent<platform::BoxCollider>().SetSize(aSize);
        return box;
    }

    // Adds a new DamageTarget on each call, so call it once per object and keep the reference.
    DamageTarget& Target(platform::SceneObject& anObject, Damageable::Kind aKind) {
        DamageTarget& target = anObject.AddComponent<DamageTarget>();
        target.kind = aKind;
        return target;
    }

    // Steps the loop aCount times by kFrame; Frames(15) is half a second of game time.
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) loop.RunFrame(kFrame);
    }

    static HitData NoHit() { return HitData{}; }

    // Returns 0 both for an empty holder and for one that does not exist, so a count of 0 does not
    // prove that the holder was created.
    int ChildrenOf(const char* aHolder) {
        platform::SceneObject* holder = platform::SceneObject::Find(aHolder);
        return holder ? holder->childCount() : 0;
    }
};

}  // namespace test
