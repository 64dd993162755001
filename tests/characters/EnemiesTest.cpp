// Enemy soldiers in the arena with the hero: set-up at the spawner, the walk to the post (and
// where it stops), waking, chasing, attacking, ledges, the input switch, hits, death by animation
// and as a limp body, and the same fight for the same seed, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterArena.h"
#include "characters/CharacterEnemyInput.h"
#include "characters/Enemy.h"
#include "characters/EnemyRagdoll.h"
#include "characters/Tolvek.h"
#include "game/Scripts.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/Layers.h"
#include "platform/core/WorldHash.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::SceneObject;
using platform::Vector3;
using States = CharacterEnemyInput::States;

// What a test relies on being there (a missing one ends the test with its name).
template <class T>
T& Must(T* aThing, const char* aWhat) {
    // The helpers here return references, and gtest's ASSERT macros work only in functions that
    // return void, so a missing object is reported by throwing.
    if (aThing == nullptr) throw std::runtime_error(std::string("missing: ") + aWhat);
    return *aThing;
}

// Listens to the manager's events for the length of a test, so kills and arrivals can be counted
// afterwards. The hero pointer owns nothing; it is valid as long as the hero is in the world.
struct Enemies : test::CharacterArena {
    Tolvek* hero = nullptr;
    std::vector<CharacterManager::CharacterKilled> kills;
    std::vector<std::string> added;
    platform::Event<const CharacterManager::CharacterKilled&>::ListenerId killListener = 0;
    platform::Event<SceneObject&, std::string_view>::ListenerId addListener = 0;

    void SetUp() override {
        CharacterArena::SetUp();
        killListener = CharacterManager::onCharacterKilled.AddListener(
            [this](const CharacterManager::CharacterKilled& aKill) { kills.push_back(aKill); });
        addListener = CharacterManager::onCharacterAdded.AddListener(
            [this](SceneObject&, std::string_view aType) { added.emplace_back(aType); });
    }
    void TearDown() override {
        // The events are static and their lambdas hold this fixture, so both listeners go before
        // anything else is taken down.
        CharacterManager::onCharacterKilled.RemoveListener(killListener);
        CharacterManager::onCharacterAdded.RemoveListener(addListener);
        CharacterArena::TearDown();
    }

    // The hero goes through the manager, as in the game, and is then found through Scripts. He
    // faces +x, and his input is switched on by hand.
    Tolvek& HeroAt(Vector3 aAt) {
        SceneObject& spawn = SceneObject::Create("TolvekSpawn");
        spawn.transform().SetPositionAndRotation(aAt, platform::Quaternion::Euler(0, 90, 0));
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, spawn);
        hero = Scripts::tolvek.Get();
        EXPECT_NE(hero, nullptr);
        hero->AllowInput(true);
        return *hero;
    }
    // An enemy that appears at aSpawner and walks to aPost.
    Enemy& EnemyAt(Vector3 aSpawner, Vector3 aPost, std::string_view aType = "EnemySoldier") {
        // The source object gives the place of appearance and the position gives the post. The
        // manager returns only a bool, so the new enemy is found as the holder's last child, after
        // checking that exactly one child was added.
        SceneObject& spawner = SceneObject::Create("Spawner");
        spawner.transform().SetPosition(aSpawner);
        SpawnData spawn;
        spawn.sourceObject = spawner;
        spawn.position = aPost;
        const int before = ChildrenOf("Characters");
        EXPECT_TRUE(CharacterManager::AddCharacter(aType, CharacterManager::CONTROLLER::AI, spawn));
        SceneObject& holder = Must(CharacterManager::characterHolder.Get(), "the holder");
        EXPECT_EQ(holder.childCount(), before + 1);
        SceneObject& last = Must(holder.GetChild(holder.childCount() - 1), "the new character");
        return Must(last.GetComponent<Enemy>(), "the enemy");
    }
    static CharacterEnemyInput& Brain(Enemy& anEnemy) {
        return Must(dynamic_cast<CharacterEnemyInput*>(anEnemy.controller.Get()), "the enemy's controller");
    }
    // Damage is taken from health, while strength decides how a killed soldier falls: the tests
    // use 0.5 for a death clip and 10 for a limp body.
    static ProjectileData Hit(float aDamage, float aStrength, Vector3 aDirection = {0, 0, 1}) {
        ProjectileData shot;
        shot.damage = aDamage;
        shot.strength = aStrength;
        shot.direction = aDirection;
        return shot;
    }
};

TEST_F(Enemies, AppearAtTheirSpawnerSetUpAsSoldiers) {
    Enemy& enemy = EnemyAt({10, 0, 40}, {10, 0, 50});
    // No frame has run yet, so the enemy must still be exactly where it appeared.
    EXPECT_EQ(enemy.transform().position(), (Vector3{10, 0, 40})) << "at the spawner";
    EXPECT_EQ(enemy.targetLocation, (Vector3{10, 0, 50})) << "walking to its post";
    EXPECT_TRUE(enemy.characterData.AI);
    EXPECT_EQ(enemy.sceneObject().layer(), platform::Layer::Enemies);
    const platform::CharacterController* capsule = enemy.characterController.Get();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->center(), (Vector3{0.0f, 1.07f, 0.0f}));
    EXPECT_FLOAT_EQ(capsule->height(), 2.0f);
    EXPECT_FLOAT_EQ(capsule->slopeLimit(), 45.0f);
    EXPECT_FALSE(Must(enemy.motor.Get(), "the motor").jumping.enabled);
    EXPECT_EQ(Must(enemy.spine.Get(), "the spine").name(), "EnemySoldier Spine1");
    ASSERT_NE(enemy.weapon, nullptr);
    EXPECT_EQ(enemy.weapon->type, "EnemyRifle");
    EXPECT_EQ(Brain(enemy).state, States::SPAWN);
    // The radius from the Rifleman record is kept apart from attackRadius, the working value,
    // which can grow at a ledge.
    EXPECT_FLOAT_EQ(Brain(enemy).AIData.sourceAttackRadius, 10.0f);
    const EnemyRagdoll* limp = enemy.sceneObject().GetComponent<EnemyRagdoll>();
    ASSERT_NE(limp, nullptr);
    // Either answer will do: the limp body may not be built yet, or it may be built and switched
    // off. It must not be active on a living soldier.
    EXPECT_TRUE(limp->ragdoll() == nullptr || !limp->ragdoll()->isActive());
    EXPECT_EQ(added, (std::vector<std::string>{"EnemySoldier"})) << "the map hears of it";

    GameData::buildAI = false;
    // EnemySuit has a complete record, so only the switch can be the cause of the refusal.
    EXPECT_FALSE(CharacterManager::AddCharacter("EnemySuit", CharacterManager::CONTROLLER::AI, SpawnData{}));
}

TEST_F(Enemies, WalkToTheirPostAndWaitThere) {
    HeroAt({-150, 0, -150});  // far away
    Enemy& enemy = EnemyAt({10, 0, 40}, {10, 0, 52});
    // The post is 12 units away and the soldier's speed is 7.5, so the walk takes about 1.6 of
    // these 2 seconds.
    Step(60);
    EXPECT_EQ(Brain(enemy).state, States::IDLE);
    EXPECT_LT(Vector3::Distance(enemy.transform().position(), {10, 0, 52}), 1.2f);
    const Vector3 post = enemy.transform().position();
    Step(30);
    EXPECT_LT(Vector3::Distance(enemy.transform().position(), post), 0.05f) << "it waits";
}

TEST_F(Enemies, StopShortOfABlockedPost) {
    HeroAt({-150, 0, -150});
    // The wall is 1 thick around z = 48, so its near face is at 47.5, between the spawner at 40
    // and the post at 56.
    Box("Wall", platform::Layer::Buildings, {0, 1.5f, 48}, {6, 3, 1});
    Enemy& enemy = EnemyAt({0, 0, 40}, {0, 0, 56});
    CharacterEnemyInput& brain = Brain(enemy);
    // The target is already shortened before the first frame: 7.5 units are free, less 0.5, which
    // gives z = 47.
    EXPECT_NEAR(brain.targetLocation.z, 40.0f + (47.5f - 40.0f) - 0.5f, 0.05f)
        << "half a unit before the wall";
    Step(60);
    EXPECT_EQ(brain.state, States::IDLE);
    EXPECT_LT(enemy.transform().position().z, 47.3f);
}

TEST_F(Enemies, WakeWithinTheirHomeRadiusChaseAndAttack) {
    Tolvek& tolvek = HeroAt({0, 0, 0});
    Enemy& enemy = EnemyAt({0, 0, 45}, {0, 0, 45});
    CharacterEnemyInput& brain = Brain(enemy);
    Step(3);
    EXPECT_EQ(brain.state, States::HOME) << "the hero is 45 away, within 50";
    // From 45 down to the attack radius of 10 is 35 units, about 4.7 seconds at 7.5 a second; 150
    // frames give it 5.
    Step(150);
    EXPECT_EQ(brain.state, States::ATTACK);
    EXPECT_LE(brain.targetData.distanceLeveled, 10.3f);
    EXPECT_TRUE(brain.primaryFire);
    // Taken once the attack is under way, so earlier damage does not count and a further hit has
    // to land.
    const float health = tolvek.characterData.health;
    Step(120);
    EXPECT_LT(tolvek.characterData.health, health) << "the hero was hit";

    // The hero walks away: it follows, and gives up beyond its home radius.
    // (Off the ground first: a grounded motor would carry him back to where he stood.)
    Must(tolvek.motor.Get(), "the motor").grounded = false;
    tolvek.transform().SetPosition({0, 0, -80});
    // The enemy stands about 10 from the origin, so the hero is now some 90 away, well past the
    // home radius of 50.
    Step(2);
    EXPECT_EQ(brain.state, States::IDLE);
}

TEST_F(Enemies, TheHomeAndAttackRadiiAreInclusive) {
    Tolvek& tolvek = HeroAt({0, 0, 0});
    Enemy& enemy = EnemyAt({0, 0, 50.01f}, {0, 0, 50.01f});
    CharacterEnemyInput& brain = Brain(enemy);
    // Set by hand to skip the walk to the post. Think is then called directly with no elapsed
    // time, so each call shows one decision while nobody moves.
    brain.state = States::IDLE;
    brain.Think(0.0f);
    EXPECT_EQ(brain.state, States::IDLE) << "50.01 away sleeps";
    enemy.transform().SetPosition({0, 0, 50.0f});
    brain.Think(0.0f);
    EXPECT_EQ(brain.state, States::HOME) << "50 away wakes";
    // Ten away on the ground plane attacks, whatever the height.
    tolvek.transform().SetPosition({0, 3, 40});
    // On the ground the two are 10 apart, but in a straight line, with 3 of height, about 10.44.
    // Measuring in three dimensions would leave the enemy chasing.
    brain.Think(0.0f);
    EXPECT_EQ(brain.state, States::ATTACK);
    // The first call only changes the state; firing is expected from the second, which starts in
    // the attacking state.
    brain.Think(0.0f);
    EXPECT_TRUE(brain.primaryFire);
}

TEST_F(Enemies, FightFromALedgeAtThreeTimesTheirAttackRadius) {
    HeroAt({0, 0, 2});
    // A platform ending at z = 30, the enemy at its edge facing the hero below.
    Box("Ledge", platform::Layer::Buildings, {0, 2.5f, 45}, {20, 5, 30});
    // The box is 5 high and reaches from z = 30 to 60, so the enemy stands on its top, 0.6 from
    // the edge.
    Enemy& enemy = EnemyAt({0, 5, 30.6f}, {0, 5, 30.6f});
    // The point looked at is at the enemy's own height, which keeps the body level and turns it
    // towards the edge.
    enemy.transform().LookAt({0, 5, 0});
    CharacterEnemyInput& brain = Brain(enemy);
    // False stands for the drop ahead. Right after this call the working attack radius reads 30
    // instead of the record's 10.
    EXPECT_FALSE(brain.CheckFutureVerticalOffset(enemy.transform().position()));
    EXPECT_FLOAT_EQ(brain.AIData.attackRadius, 30.0f);
    // The enemy is put into the chase by hand; with the plain radius of 10, a hero 28.6 away would
    // not yet be attacked.
    brain.state = States::HOME;
    brain.Think(0.0f);
    EXPECT_EQ(brain.state, States::ATTACK) << "28.6 away, within three times ten";
}

TEST_F(Enemies, SwitchingTheirInputPutsThemAllToWaiting) {
    HeroAt({-150, 0, -150});
    Enemy& walking = EnemyAt({20, 0, 20}, {20, 0, 40});
    // A third of a second covers at most 2.5 of the 20 units, so the soldier is surely still on
    // its way when the input is switched off.
    Step(10);
    CharacterManager::AllowInputEnemies(false);
    EXPECT_EQ(Brain(walking).state, States::IDLE);
    EXPECT_FALSE(Brain(walking).enabled());
    // Switching back on enables the controller but does not bring back the old walk. The hero is
    // far beyond 50, so nothing else wakes the enemy either.
    CharacterManager::AllowInputEnemies(true);
    const Vector3 at = walking.transform().position();
    Step(20);
    EXPECT_EQ(Brain(walking).state, States::IDLE) << "it stays where it was";
    EXPECT_LT(Vector3::Distance(walking.transform().position(), at), 0.1f);
}

TEST_F(Enemies, AreHitThroughTheHitResolutionAndPlayAHitFlag) {
    HeroAt({-150, 0, -150});
    Enemy& enemy = EnemyAt({0, 0, 10}, {0, 0, 10});
    Step();
    // The aim is filled in by hand in place of a search for a target, so the shot is certain to
    // strike this enemy.
    HitData aim;
    aim.result = true;
    aim.hitObject = enemy.sceneObject();
    aim.position = enemy.transform().position() + Vector3{0, 1, 0};
    aim.distance = 1.0f;
    ProjectileManager::AddProjectile("DesertEagle", {0, 1, 9}, {0, 0, 1}, aim);
    // The soldier's record gives 90 health, so this one shot took 25.
    EXPECT_FLOAT_EQ(enemy.characterData.health, 65.0f);
    platform::Animator* animator = enemy.animator.Get();
    ASSERT_NE(animator, nullptr);
    int flags = 0;
    // Which of the four flags is raised is left open; the rule is that one hit raises exactly one.
    for (int n = 1; n <= 4; ++n) flags += animator->GetBool("Hit" + std::to_string(n)) ? 1 : 0;
    EXPECT_EQ(flags, 1);

    // With the animator off, a hit must still cost health, 65 - 5 = 60, but raise no flag. The
    // flags are cleared first, so that the one from the shot is not mistaken for a new one.
    animator->SetEnabled(false);
    for (int n = 1; n <= 4; ++n) animator->SetBool("Hit" + std::to_string(n), false);
    EXPECT_FALSE(enemy.DamageCharacter(Hit(5.0f, 0.5f), HitData{}));
    EXPECT_FLOAT_EQ(enemy.characterData.health, 60.0f);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(animator->GetBool("Hit" + std::to_string(n)));
}

TEST_F(Enemies, AWeakKillingHitPlaysADeathAndTheBodyGoes) {
    HeroAt({-150, 0, -150});
    Enemy& enemy = EnemyAt({0, 0, 10}, {0, 0, 10});
    SceneObject& body = enemy.sceneObject();
    // This reference tests false once the body is destroyed, so it can be asked safely after the
    // plain reference has become invalid.
    platform::Ref<SceneObject> bodyRef(body);
    platform::Animator* animator = enemy.animator.Get();
    ASSERT_NE(animator, nullptr);
    // True reports a death, where the hit that was survived in the test above gave false. 500 is
    // far more than the 90 health.
    EXPECT_TRUE(enemy.DamageCharacter(Hit(500.0f, 0.5f), HitData{}));
    // Only the start of the name is compared, so any state whose name begins with Death will do.
    EXPECT_EQ(animator->currentStateName(0).substr(0, 5), "Death");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].type, "EnemySoldier");
    EXPECT_EQ(kills[0].score, 150);
    EXPECT_FALSE(kills[0].hero);
    EXPECT_EQ(kills[0].spawners, (std::vector<std::string>{"Troop"}));
    EXPECT_EQ(kills[0].pickUps, (std::vector<std::string>{"HealthSmall", "None"}));
    Step();
    EXPECT_EQ(body.GetComponent<Enemy>(), nullptr);
    EXPECT_EQ(body.GetComponent<CharacterEnemyInput>(), nullptr);
    EXPECT_NE(body.GetComponent<CharacterAnimationEventCatcher>(), nullptr);
    EXPECT_TRUE(animator->isActiveAndEnabled()) << "the death clip plays";
    // With the Step above this makes 31 frames, just over a second; the next thirty bring it to
    // about two, past the 1.5 at which the body goes.
    Step(30);
    EXPECT_TRUE(bodyRef) << "the body stays a while";
    Step(30);
    EXPECT_FALSE(bodyRef) << "and is gone after 1.5 s";
}

TEST_F(Enemies, AStrongKillingHitThrowsTheBodyLimp) {
    HeroAt({-150, 0, -150});
    Enemy& enemy = EnemyAt({0, 0, 10}, {0, 0, 10});
    Step(2);
    SceneObject& body = enemy.sceneObject();
    platform::Ref<SceneObject> bodyRef(body);
    EnemyRagdoll* limp = body.GetComponent<EnemyRagdoll>();
    ASSERT_NE(limp, nullptr);
    // The same damage as in the weak hit, so the strength of 10 is what makes the difference. The
    // direction is +z, which is the way the body is expected to fly.
    ProjectileData blast = Hit(500.0f, 10.0f, {0, 0, 1});
    blast.position = {0, 0, 0};
    EXPECT_TRUE(enemy.DamageCharacter(blast, HitData{}));
    platform::Ragdoll* ragdoll = limp->ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->isActive());
    // The clip must stop when the limp body takes over, or both would be placing the same bones.
    EXPECT_FALSE(Must(body.GetComponent<platform::Animator>(), "the animator").enabled());
    platform::Rigidbody* pelvis = ragdoll->root();
    ASSERT_NE(pelvis, nullptr);
    // Read before any frame runs, so the movement measured below starts at the moment of the hit.
    const Vector3 start = pelvis->sceneObject().transform().position();
    Step(10);
    const Vector3 thrown = pelvis->sceneObject().transform().position();
    EXPECT_GT(thrown.z, start.z + 1.5f) << "thrown along the blast";
    EXPECT_GT(thrown.y, start.y) << "and lifted";
    Step(120);
    EXPECT_FALSE(bodyRef) << "the body goes after 1.5 s";
    // Counted only after the body is gone, which shows that its removal does not report a second
    // kill.
    ASSERT_EQ(kills.size(), 1u);
}

// The same fight for the same seed: the hero with a rifle against three enemies, frame by frame.
struct FightRun : test::CharacterArena {
    // gtest's TestBody is pure virtual, so it needs a body here before FightRun can be created as
    // an ordinary object.
    void TestBody() override {}
    // gtest does not manage this object, so Run calls SetUp and TearDown itself. One test can then
    // play several complete fights.
    std::vector<std::uint64_t> Run(std::uint64_t aSeed) {
        SetUp();
        // Seeded after the set-up and before the first character is made, so random draws made
        // during set-up have no effect on the fight.
        platform::Random::Seed(aSeed);
        SceneObject& spawn = SceneObject::Create("TolvekSpawn");
        spawn.transform().SetPositionAndRotation({0, 0, 0}, platform::Quaternion::Euler(0, 90, 0));
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, spawn);
        Tolvek& tolvek = Must(Scripts::tolvek.Get(), "the hero");
        tolvek.AllowInput(true);
        tolvek.AddWeapon(WeaponManager::WEAPONS::AK47);
        for (int i = 0; i < 3; ++i) {
            SceneObject& spawner = SceneObject::Create("Spawner");
            // The three spawners stand at x = -6, 0 and 6, each 5 behind its post. The posts are
            // 25 to 26 from the hero, inside the home radius of 50.
            spawner.transform().SetPosition({-6.0f + 6.0f * i, 0.0f, 30.0f});
            SpawnData data;
            data.sourceObject = spawner;
            data.position = {-6.0f + 6.0f * i, 0.0f, 25.0f};
            CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, data);
        }
        std::vector<std::uint64_t> hashes;
        // Pressed once and never released, so it is down for the whole fight.
        input().PressKey(platform::Key::LeftControl);
        for (int frame = 0; frame < 150; ++frame) {
            // Input is tied to the frame number and not to a clock, so each run gets the same keys
            // at the same moment: this one is down from frame 60 to 89.
            if (frame == 60) input().PressKey(platform::Key::Letter('a'));
            if (frame == 90) input().ReleaseKey(platform::Key::Letter('a'));
            Step();
            // One hash a frame, not just one at the end, so the first unequal entry shows where
            // two runs parted.
            hashes.push_back(platform::HashTransforms(world));
        }
        TearDown();
        return hashes;
    }
};

TEST(EnemyFight, TheSameSeedGivesTheSameFightFrameByFrame) {
    std::vector<std::uint64_t> first, second, other;
    {
        // Each run has its own block, so one arena is destroyed before the next is built on the
        // same static managers.
        FightRun run;
        first = run.Run(42);
    }
    {
        FightRun run;
        second = run.Run(42);
    }
    {
        FightRun run;
        other = run.Run(43);
    }
    EXPECT_EQ(first, second);
    // Guards the check above: if the hash did not notice movement, or the seed had no effect,
    // equal runs would prove nothing.
    EXPECT_NE(first, other);
}

}  // namespace
