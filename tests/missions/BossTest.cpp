// Bosses in the mission arena: the marker names, the set-up at the boss's spawner, the wait for its
// activation volume, the fight along its path (walking, attacking the hero, calling its wave), the
// stages as its health falls, its death counted by the mission, and the level faults it survives
// (no stages, no markers, a path run past its end, an unreadable threshold, a volume with no boss).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "characters/Boss.h"
#include "characters/CharacterBossInput.h"
#include "missions/BossActivationTrigger.h"
#include "missions/MissionArena.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::SceneObject;
using platform::Vector3;
using States = CharacterBossInput::States;

// Mission4 wants a single EnemyKatie, so the boss's death alone completes it. ArenaBoss makes one
// boss with no offset, which is why the tests can expect it right at its spawner; ArenaWave makes
// two enemies.
const char* kBossText = R"(Missions_Begin
Mission1 [#target:Enemy, #targetAmount:3]
Mission4 [#target:EnemyKatie, #targetAmount:1, #targetTime:60000, #targetScore:500]
Missions_End
Spawners_Begin
ArenaBoss [#type:Enemy, #subType:EnemyKatie, #interval:0.5, #amount:1, #unlimitedAmount:false, #range:1000.0, #minMaxOffset:[0.0, 0.0], #rotation:SpawnerObject]
ArenaWave [#type:Enemy, #subType:EnemySuit, #interval:0.3, #amount:2, #unlimitedAmount:false, #range:5.0, #minMaxOffset:[1.0, 2.0], #rotation:Offset]
Spawners_End
)";

// One marker of a stage: its name and where it stands (around the boss's arena at the origin).
struct Marker {
    // The name carries the data: a path number and a behaviour as in Dummy4Attack, or a health
    // threshold as in StageSwitchHealth50.0.
    std::string name;
    Vector3 at;
};
using Stage = std::vector<Marker>;

struct Bosses : test::MissionArena {
    std::vector<platform::LogEntry> logged;
    // The listener's handle, kept so that TearDown can remove it.
    int logged_ = -1;

    void SetUp() override {
        MissionArena::SetUp();
        // The arena is set up first; the boss's missions and spawners are then loaded into the
        // shared data.
        TextLoader::LoadText(kBossText, *Data::Shared);
        // Keeps warnings and errors, and of the plain information just the lines that start with
        // "[Boss". The lambda holds this fixture, so it must be removed before the fixture goes.
        logged_ = platform::Log::AddListener([this](const platform::LogEntry& anEntry) {
            if (anEntry.level != platform::LogLevel::Info || anEntry.message.starts_with("[Boss"))
                logged.push_back(anEntry);
        });
        GameData::mission = 4;
    }
    void TearDown() override {
        // Removed before the arena is taken down, so messages from the clean-up no longer reach
        // the list.
        platform::Log::RemoveListener(logged_);
        MissionArena::TearDown();
    }

    // Mission 4's area: the hero's spawn 30 south of the arena, the boss's spawner, its activation
    // volume (20 by 20) and its stages of markers; a marker named "...SpawnEnemies" carries a wave.
    void BossLevel(const std::vector<Stage>& aStages, bool aBoss = true) {
        auto& area = SceneObject::Create("Mission4");
        area.SetParent(holder, false);
        SceneObject::Create("TolvekSpawn", {0.0f, 0.1f, -30.0f}).SetParent(&area, true);
        for (const char* child : {"Units", "Misc"}) SceneObject::Create(child).SetParent(&area, false);
        auto& path = SceneObject::Create("BossMission4");
        path.SetParent(&area, false);
        auto& dummies = SceneObject::Create("BossDummies");
        dummies.SetParent(&path, false);
        for (std::size_t k = 0; k < aStages.size(); ++k) {
            // Stage folders count from 1 while the list counts from 0: the first entry becomes
            // BossMission4/BossDummies/Stage1, the path that the error messages name.
            auto& stage = SceneObject::Create("Stage" + std::to_string(k + 1));
            stage.SetParent(&dummies, false);
            for (const Marker& marker : aStages[k]) {
                auto& object = SceneObject::Create(marker.name, marker.at);
                object.SetParent(&stage, true);
                // Just the end of the name decides, so Dummy2SpawnEnemies and Dummy5SpawnEnemies
                // both get a wave, whose spawner stands 2 further along z than the marker.
                if (marker.name.ends_with("SpawnEnemies")) {
                    auto& wave = SceneObject::Create("ArenaWave", marker.at + Vector3{0.0f, 0.1f, 2.0f});
                    wave.AddComponent<Spawner>().spawner = "ArenaWave";
                    wave.SetParent(&object, true);
                }
            }
        }
        // Left out for the test in which the boss turns up after the hero has entered the volume.
        if (aBoss) {
            auto& spawner = SceneObject::Create("ArenaBoss", {0.0f, 0.1f, -6.0f});
            spawner.AddComponent<Spawner>().spawner = "ArenaBoss";
            spawner.SetParent(&path, true);
        }
        auto& volume = SceneObject::Create("BossActivationTrigger", {0.0f, 1.0f, 0.0f});
        auto& box = volume.AddComponent<platform::BoxCollider>();
        // Centred on the origin, the box reaches from -10 to 10 in x and z. The hero's spawn at z
        // -30 is outside, and the tests move him in to z -8 or -9.5. The boss's spawner at z -6 is
        // inside too, yet the boss must not set the volume off.
        box.SetSize({20.0f, 4.0f, 20.0f});
        box.SetTrigger(true);
        volume.AddComponent<BossActivationTrigger>();
        volume.SetParent(&path, true);
        // The area stays off while it is built, so its spawners do not start before the mission is
        // set up.
        area.SetActive(false);
    }
    // Plays mission 4 until its boss has appeared (nullptr when none did).
    Boss* Start() {
        MissionManager::SetupMission(4);
        MissionManager::StartMission();
        // One second is long enough for ArenaBoss, whose interval is 0.5.
        Seconds(1.0f);
        return TheBoss();
    }
    static Boss* TheBoss() {
        // The boss is looked up by name, so a level must not hold two of them. The result is
        // nullptr both when no such object is found and when it has no Boss component.
        SceneObject* object = SceneObject::Find("EnemyKatie_Prefab");
        return object ? object->GetComponent<Boss>() : nullptr;
    }
    static CharacterBossInput& Brain(Boss& aBoss) {
        auto* brain = dynamic_cast<CharacterBossInput*>(aBoss.controller.Get());
        // Throws because ASSERT macros work only in functions that return void; the test framework
        // reports the exception as a failure of the test.
        if (brain == nullptr) throw std::runtime_error("the boss has no controller");
        return *brain;
    }
    // The hero taken into the activation volume (off the ground, or the motor would carry him back).
    void HeroInto(Vector3 aAt) {
        Character* hero = Scripts::tolvek.Get();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(hero, nullptr);
        if (platform::CharacterMotor* walker = hero->motor.Get()) walker->grounded = false;
        hero->transform().SetPosition(aAt);
        // The steps give the volume time to notice him; the tests read the boss's active flag
        // right after this call.
        Step(3);
    }
    bool Logged(platform::LogLevel aLevel, const std::string& aText) const {
        for (const auto& entry : logged)
            if (entry.level == aLevel && entry.message.find(aText) != std::string::npos) return true;
        return false;
    }
    static ProjectileData Shot(float aDamage) {
        ProjectileData shot;
        shot.damage = aDamage;
        return shot;
    }
    static std::vector<std::string> Names(const std::vector<platform::Ref<SceneObject>>& aList) {
        std::vector<std::string> names;
        // A reference whose object is gone gives "(gone)", so a lost marker shows up as a readable
        // difference in the comparison.
        for (const auto& entry : aList) names.push_back(entry ? entry->name() : "(gone)");
        return names;
    }
};

// Markers on a circle of radius 6 about the arena's centre, in path order.
Stage Ring(std::vector<std::string> aNames, float aRadius = 6.0f) {
    Stage stage;
    for (std::size_t n = 0; n < aNames.size(); ++n) {
        // The angle is in radians. With radius 6 the first marker stands at (6, 0.5, 0), the
        // second near (2.7, 0.5, 5.3), and neighbours are about 6.3 apart. StageSwitchHealth names
        // take a place on the circle too, though the path leaves them out.
        const float angle = static_cast<float>(n) * 1.1f;
        stage.push_back({aNames[n], {aRadius * std::cos(angle), 0.5f, aRadius * std::sin(angle)}});
    }
    return stage;
}

// A name without digits right after Dummy has number 0, which is also the answer for digits too
// large to use, while the behaviour is still read from such a name. HeavyAttackLeft counts as
// Attack, so the behaviour need not be the whole rest of the name.
TEST_F(Bosses, MarkerNamesGiveThePathNumberTheBehaviourAndTheThreshold) {
    const struct {
        const char* name;
        int number;
        const char* behaviour;
    } markers[] = {
        {"Dummy1Move", 1, "Move"},
        {"Dummy9Wait", 9, "Wait"},
        {"Dummy10Attack", 10, "Attack"},
        {"Dummy3HeavyAttackLeft", 3, "Attack"},
        {"Dummy12SpawnEnemies", 12, "SpawnEnemies"},
        {"Dummy4", 4, ""},
        {"Dummy", 0, ""},
        {"Dum", 0, ""},
        {"", 0, ""},
        {"BossDummies", 0, ""},
        {"Dummy99999999Move", 0, "Move"},
    };
    for (const auto& marker : markers) {
        EXPECT_EQ(CharacterBossInput::MarkerNumber(marker.name), marker.number) << marker.name;
        EXPECT_EQ(CharacterBossInput::MarkerBehaviour(marker.name), marker.behaviour) << marker.name;
    }
    // All that follows StageSwitchHealth must be a usable number: "50%" fails for the sign after
    // it, and "nan" is refused although number parsers commonly accept it.
    const struct {
        const char* name;
        bool read;
        float value;
    } thresholds[] = {{"StageSwitchHealth66.0", true, 66.0f}, {"StageSwitchHealth0", true, 0.0f},
                      {"StageSwitchHealth", false, 0.0f},     {"StageSwitchHealthlots", false, 0.0f},
                      {"StageSwitchHealth50%", false, 0.0f},  {"StageSwitchHealthnan", false, 0.0f}};
    for (const auto& threshold : thresholds) {
        // Starts at -1 so that a threshold of 0 that was really read differs from a value left
        // untouched.
        float value = -1.0f;
        EXPECT_EQ(CharacterBossInput::ParseThreshold(threshold.name, value), threshold.read)
            << threshold.name;
        if (threshold.read) {
            EXPECT_FLOAT_EQ(value, threshold.value) << threshold.name;
        }
    }
}

TEST_F(Bosses, WaitsInvulnerableAtItsSpawnerUntilTheHeroEntersItsVolume) {
    BossLevel({Ring({"Dummy1Move", "Dummy2SpawnEnemies", "Dummy3StageSwitch", "StageSwitchHealth50.0"}),
               Ring({"Dummy1Attack", "StageSwitchHealth0.0"}, 9.0f)});
    Boss* boss = Start();
    ASSERT_NE(boss, nullptr) << "the boss came from its spawner";
    EXPECT_LT(Vector3::Distance(boss->transform().position(), {0.0f, 0.1f, -6.0f}), 0.2f);
    EXPECT_EQ(boss->sceneObject().layer(), platform::Layer::Enemies);
    ASSERT_TRUE(boss->characterController);
    EXPECT_EQ(boss->characterController.Get()->center(), (Vector3{0.0f, 1.07f, 0.0f}));
    EXPECT_TRUE(boss->characterData.AI);
    ASSERT_NE(boss->weapon, nullptr);
    EXPECT_EQ(boss->weapon->type, "EnemyRifle");
    CharacterBossData& data = *boss->bossData;
    EXPECT_EQ(data.templateName, "EnemyKatie");
    EXPECT_EQ(data.amountOfStages, 2);
    EXPECT_EQ(Names(data.dummyList),
              (std::vector<std::string>{"Dummy1Move", "Dummy2SpawnEnemies", "Dummy3StageSwitch"}));
    // Four children against three names in the list above: the StageSwitchHealth marker is counted
    // but is not part of the path.
    EXPECT_EQ(data.amountOfDummys, 4);
    EXPECT_FLOAT_EQ(data.switchStageHealth, 50.0f);
    SceneObject* wave = SceneObject::Find("ArenaWave");
    ASSERT_NE(wave, nullptr);
    const Spawner* held = wave->GetComponent<Spawner>();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->enabled()) << "the wave waits for the boss";

    // The shot is stronger than the boss's 1500 health, so it would kill if any of it got through.
    EXPECT_FALSE(boss->DamageCharacter(Shot(2000.0f), HitData{}));
    EXPECT_FLOAT_EQ(boss->characterData.health, 1500.0f) << "no damage before its volume";
    Seconds(2.0f);
    EXPECT_EQ(Brain(*boss).state, States::IDLE);
    EXPECT_LT(Vector3::Distance(boss->transform().position(), {0.0f, 0.1f, -6.0f}), 0.2f) << "it waits";

    HeroInto({0.0f, 0.1f, -8.0f});
    EXPECT_TRUE(data.active);
    EXPECT_TRUE(Logged(platform::LogLevel::Info,
                       "[BossActivationTrigger] BossTrigger activated: BossActivationTrigger"));
    EXPECT_EQ(SceneObject::Find("BossActivationTrigger"), nullptr) << "the volume fires once";
    // Once the boss is active the same call does harm: 1500 - 100 = 1400. It still returns false,
    // because true is the answer for a blow that kills.
    EXPECT_FALSE(boss->DamageCharacter(Shot(100.0f), HitData{}));
    EXPECT_FLOAT_EQ(boss->characterData.health, 1400.0f);
}

TEST_F(Bosses, FightsBackAlongItsPathAndItsStagesEndWithItsDeathCounted) {
    // Stage 1 walks, jumps at marker 3 without stopping, attacks, calls its wave; at half health
    // stage 2 (attack from farther out) begins.
    BossLevel({Ring({"Dummy1Move", "Dummy2Move", "Dummy3Jump", "Dummy4Attack", "Dummy5SpawnEnemies",
                     "Dummy6Taunt", "Dummy7StageSwitch", "StageSwitchHealth50.0"}),
               Ring({"Dummy1Move", "Dummy2Attack", "Dummy3StageSwitch", "StageSwitchHealth0.0"}, 9.0f)});
    Boss* boss = Start();
    ASSERT_NE(boss, nullptr);
    Character* hero = Scripts::tolvek.Get();
    ASSERT_NE(hero, nullptr);
    HeroInto({0.0f, 0.1f, -8.0f});
    ASSERT_TRUE(boss->bossData->active);
    CharacterBossInput& brain = Brain(*boss);
    const CharacterBossData& data = *boss->bossData;

    // Walked to each marker in turn; the jump marker sets the jump and goes straight on.
    std::vector<int> visited;
    bool jumpedOnThree = false;
    float closestToOne = 1e9f;
    const float heroHealth = hero->characterData.health;
    bool hit = false;
    int firing = 0;
    // At 30 steps a second the limit is 20 seconds, so a boss that gets stuck fails the checks
    // below and does not hang the test. The loop ends when it reaches index 6, Dummy7StageSwitch.
    for (int frame = 0; frame < 30 * 20 && data.currentDummy < 6; ++frame) {
        const int before = data.currentDummy;
        Step(1);
        // Measured just while the boss heads for its first marker; later distances to it would say
        // nothing.
        if (data.currentDummy == 0)
            closestToOne = std::min(
                closestToOne,
                Vector3::Distance(boss->transform().position(), data.dummyList[0]->transform().position()));
        // The index has moved on within this step, so before is the marker just finished: 2 is
        // Dummy3Jump and 3 is Dummy4Attack.
        if (data.currentDummy != before) {
            visited.push_back(data.currentDummy);
            if (before == 2) jumpedOnThree = brain.jump && brain.state == States::MOVE;
            // Its attack is over: the wave to come would fight the hero as well.
            if (before == 3) {
                // Read before god mode is switched on, and compared with his health from before
                // the fight, so the harm counted here comes from the time up to the end of the
                // attack.
                hit = hero->characterData.health < heroHealth;
                hero->characterData.godMode = true;
            }
        }
        // Counts single steps with the trigger held: five seconds at 30 steps each make 150, with
        // 3 to spare for the steps at either end.
        if (brain.state == States::ATTACK && brain.primaryFire) ++firing;
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the markers in path order";
    EXPECT_LT(closestToOne, 1.0f) << "it walked to its first marker";
    EXPECT_TRUE(jumpedOnThree) << "Dummy3Jump sets the jump and moves on to marker 4";
    EXPECT_NEAR(firing, 5 * 30, 3) << "it fired for five seconds";
    EXPECT_TRUE(hit) << "its attack hit the hero";
    EXPECT_GE(static_cast<int>(People(true).size()), 2) << "its wave came";

    // Half its health: stage 2 from its first marker. A fall below the last stage's threshold
    // does not advance past the last stage.
    boss->DamageCharacter(Shot(760.0f), HitData{});
    // 1500 - 760 leaves 740, just under the 750 that is half the boss's health, so the threshold
    // of 50 is passed. Stages count from 0, so currentStage 1 is the folder Stage2.
    Step(2);
    EXPECT_EQ(data.currentStage, 1);
    EXPECT_EQ(Names(data.dummyList),
              (std::vector<std::string>{"Dummy1Move", "Dummy2Attack", "Dummy3StageSwitch"}));
    EXPECT_FLOAT_EQ(data.switchStageHealth, 0.0f);

    // Cleared so that the score checked below comes from the boss's death alone.
    MissionManager::missionData->score = 0;
    // Taken while the boss is alive, because its body is examined after its death.
    SceneObject& body = boss->sceneObject();
    // 740 health is left, so 1000 kills and the call returns true.
    EXPECT_TRUE(boss->DamageCharacter(Shot(1000.0f), HitData{}));
    EXPECT_EQ(completed, (std::vector<std::string>{"Mission4"})) << "its death completes the mission";
    EXPECT_EQ(MissionManager::targetProgress["EnemyKatie"], 1);
    EXPECT_EQ(MissionManager::missionData->score, 2 * 2500);
    // A full-strength blow: the body goes limp and lies on the ground.
    Seconds(1.0f);
    const platform::Ragdoll* limp = body.GetComponent<platform::Ragdoll>();
    ASSERT_NE(limp, nullptr);
    EXPECT_TRUE(limp->isActive());
    ASSERT_NE(limp->root(), nullptr);
    EXPECT_GT(limp->root()->sceneObject().transform().position().y, 0.0f) << "on the ground, not through it";
    // With the second above this makes 5.5 seconds since the death, just past the 5 after which
    // the body is removed.
    Seconds(4.5f);
    EXPECT_EQ(TheBoss(), nullptr);
    EXPECT_EQ(SceneObject::Find("EnemyKatie_Prefab"), nullptr) << "the body goes after 5 s";
}

TEST_F(Bosses, LevelFaultsLeaveItStandingOrWalkingWithAMessage) {
    using platform::LogLevel;
    // Each case is a faulty level with the message it must log and the state it must leave. A
    // radius of 3 keeps neighbouring markers about 3.1 apart, so the boss can run past the end of
    // its path within the six seconds given. An unreadable threshold leaves 0.
    const struct {
        const char* what;
        std::vector<Stage> stages;
        LogLevel level;
        const char* message;
        // The path is gathered by number and ends at the first gap. In the last case the children
        // stand as 10, 1, 11, 2, yet the path is Dummy1Move and Dummy2Move, since there is no 3 to
        // lead on to 10.
        std::vector<std::string> path;  // the markers of its first stage
        float threshold;
        bool walks;
    } cases[] = {
        {"no stages", {}, LogLevel::Error, "finds no BossMission4/BossDummies/Stage1", {}, 0.0f, false},
        {"no markers",
         {Ring({"Waypoint", "StageSwitchHealth50.0"})},
         LogLevel::Error,
         "holds no Dummy1",
         {},
         50.0f,
         false},
        {"past the last marker",
         {Ring({"Dummy1Move", "Dummy2Move", "StageSwitchHealth0.0"}, 3.0f)},
         LogLevel::Warning,
         "passed the last marker of BossMission4/BossDummies/Stage1",
         {"Dummy1Move", "Dummy2Move"},
         0.0f,
         true},
        {"unreadable threshold",
         {Ring({"Dummy1Move", "Dummy2Move", "StageSwitchHealthhalf"}, 3.0f)},
         LogLevel::Error,
         "\"StageSwitchHealthhalf\" under BossMission4/BossDummies/Stage1 holds no health percentage",
         {"Dummy1Move", "Dummy2Move"},
         0.0f,
         true},
        {"Dummy1 is not Dummy10",
         {Ring({"Dummy10Wait", "Dummy1Move", "Dummy11Move", "Dummy2Move", "StageSwitchHealth0.0"}, 3.0f)},
         LogLevel::Warning,
         "passed the last marker",
         {"Dummy1Move", "Dummy2Move"},
         0.0f,
         true},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.what);
        GameData::mission = 4;  // the last case's win moved it on
        BossLevel(fault.stages);
        Boss* boss = Start();
        ASSERT_NE(boss, nullptr);
        HeroInto({0.0f, 0.1f, -8.0f});
        // Taken after the boss has been woken, so the distance below shows whether it moves once
        // it is free to.
        const Vector3 from = boss->transform().position();
        Seconds(6.0f);
        const CharacterBossData& data = *boss->bossData;
        // The list is emptied at the end of each case; without that, "passed the last marker" from
        // one case could satisfy a later one.
        EXPECT_TRUE(Logged(fault.level, fault.message));
        EXPECT_EQ(Names(data.dummyList), fault.path);
        EXPECT_FLOAT_EQ(data.switchStageHealth, fault.threshold);
        if (fault.walks) {
            // The index must point into the path again after the end was passed, whatever marker
            // the boss has reached by then.
            EXPECT_GE(data.currentDummy, 0);
            EXPECT_LT(data.currentDummy, static_cast<int>(data.dummyList.size())) << "back on its path";
        } else {
            EXPECT_EQ(Brain(*boss).state, States::IDLE);
            EXPECT_LT(Vector3::Distance(boss->transform().position(), from), 0.3f) << "it stays";
        }
        SceneObject& body = boss->sceneObject();
        EXPECT_TRUE(boss->DamageCharacter(Shot(5000.0f), HitData{})) << "and can be beaten";
        // The next case gets a new level and a new boss.
        logged.clear();
        // Body and level must both be gone before the next case, because the boss and the
        // mission's area are found by name.
        platform::Destroy(body);
        platform::Destroy(*SceneObject::Find("Mission4"));
        Step(1);
    }
}

TEST_F(Bosses, AVolumeEnteredBeforeTheBossIsThereWakesItWhenItComes) {
    BossLevel({Ring({"Dummy1Move", "Dummy2StageSwitch", "StageSwitchHealth0.0"})}, false);
    // No spawner was built for the boss, so the mission starts without one.
    EXPECT_EQ(Start(), nullptr);
    HeroInto({0.0f, 0.1f, -8.0f});
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "No boss \"EnemyKatie_Prefab\" to wake yet"));
    SceneObject* volume = SceneObject::Find("BossActivationTrigger");
    ASSERT_NE(volume, nullptr) << "the volume stays";

    // The boss turns up late (a spawner of its own).
    auto& late = SceneObject::Create("ArenaBoss", {0.0f, 0.1f, 6.0f});
    late.AddComponent<Spawner>().spawner = "ArenaBoss";
    Seconds(1.0f);
    Boss* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    // The hero has not been moved since he entered, so the volume must wake the boss without a
    // second entry.
    EXPECT_TRUE(boss->bossData->active);
    // The pointer from before is still good here: the used volume is switched off, not destroyed.
    EXPECT_FALSE(volume->activeSelf());
}

TEST_F(Bosses, AWaitMarkerHoldsItUntilItSeesTheHero) {
    // Its spawner stands on Dummy1Wait; a wall stands between it and the hero.
    BossLevel({{{"Dummy1Wait", {0.0f, 0.5f, -6.0f}},
                {"Dummy2Move", {5.0f, 0.5f, -6.0f}},
                {"StageSwitchHealth0.0", {0.0f, 0.5f, 0.0f}}}});
    Boss* boss = Start();
    ASSERT_NE(boss, nullptr);
    // The wall fills z -8 to -7.6 and x -4 to 4, between the boss at z -6 and the hero at z -9.5.
    // It must be up before he is moved, or the boss would see him as soon as it wakes.
    SceneObject& wall = Box("Wall", platform::Layer::Buildings, {0.0f, 1.5f, -7.8f}, {8.0f, 3.0f, 0.4f});
    HeroInto({0.0f, 0.1f, -9.5f});
    ASSERT_TRUE(boss->bossData->active);
    Seconds(2.0f);
    // The boss is active and already stands at its marker, so just the blocked view keeps it in
    // WAIT.
    EXPECT_EQ(Brain(*boss).state, States::WAIT);
    EXPECT_EQ(boss->bossData->currentDummy, 0) << "the wall hides the hero";
    platform::Destroy(wall);
    // A few steps are enough, since nothing but sight of the hero was lacking.
    Step(3);
    EXPECT_EQ(boss->bossData->currentDummy, 1) << "in sight: on to the next marker";
}

}  // namespace
