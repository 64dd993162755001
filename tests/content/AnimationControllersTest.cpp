// The characters' animation controllers: the parameters and states the game sets and plays by
// name, and clips that move only bones the character's template has.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelContent.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

namespace {

using platform::JsonValue;

// Holds the animation data to the names the tests list. Two tests read the controller files as
// plain JSON and check parameters, states and the bones their clips move; the third creates each
// character and plays the states through a live Animator. Controller loads a file, Parameters and
// States reduce it to names that are easy to look up, and ExpectClipBonesIn compares the same file
// with the character's template. A misspelt name in the data therefore fails here and names the
// character it belongs to.
class AnimationControllers : public content::LevelFixture {
protected:
    // A missing file is recorded as a failure and yields a default value. A fatal check cannot be
    // used in a function that returns a value, so callers test for an object before reading on.
    JsonValue Controller(const std::string& aPath) {
        const auto file = platform::Resources::Locate("Animations/" + aPath + "_Controller", {".json"});
        EXPECT_TRUE(file) << aPath;
        return file ? platform::ParseJson(test::ReadFile(*file)) : JsonValue();
    }
    // Maps each parameter's name to its type. If a name occurs twice, the later type wins.
    static std::map<std::string, std::string> Parameters(const JsonValue& aController) {
        std::map<std::string, std::string> parameters;
        for (const JsonValue& parameter : aController.At("parameters").AsArray())
            parameters[parameter.At("name").AsString()] = parameter.At("type").AsString();
        return parameters;
    }
    static std::set<std::string> States(const JsonValue& aController, std::size_t aLayer) {
        std::set<std::string> states;
        for (const JsonValue& state : aController.At("layers").At(aLayer).At("states").AsArray())
            states.insert(state.At("name").AsString());
        return states;
    }
    // Every bone a clip moves exists in the character's template.
    void ExpectClipBonesIn(const JsonValue& aController, const std::string& aTemplate) {
        const auto found = platform::Resources::LoadTemplate("Prefabs/" + aTemplate);
        ASSERT_TRUE(found) << aTemplate;
        // The template is instantiated so that the bones can be searched for in a real object
        // tree.
        platform::SceneObject& character = platform::Instantiate(*found);
        for (const platform::JsonMember& clip : aController.At("clips").AsObject()) {
            // Turning and moving keys are stored apart, each as an object whose member names are
            // bones. A clip may lack either channel, and is then skipped for it.
            for (const char* channel : {"rotations", "positions"}) {
                const JsonValue* keys = clip.value.Find(channel);
                if (!keys) continue;
                for (const platform::JsonMember& bone : keys->AsObject())
                    EXPECT_TRUE(content::Search(&character, bone.name)) << clip.name << ": " << bone.name;
            }
        }
    }
};

TEST_F(AnimationControllers, TheHeroHasEveryParameterAndStateTheGameSetsByName) {
    const JsonValue hero = Controller("Tolvek/Tolvek");
    ASSERT_TRUE(hero.IsObject());
    const auto parameters = Parameters(hero);
    // A missing parameter compares as an empty type and fails the check, where calling at()
    // directly would throw and end the test.
    for (const char* name : {"Horizontal", "Vertical"})
        EXPECT_EQ(parameters.count(name) ? parameters.at(name) : "", "Float");
    for (const char* name : {"Jump", "Fire1", "Fire3", "Death1", "Death2", "Death3", "Death4", "RopeSwing",
                             "DesertEagle", "Remington", "AK47", "Rpg"})
        EXPECT_EQ(parameters.count(name) ? parameters.at(name) : "", "Bool") << name;
    // The only trigger in this list; the flags above have to be plain booleans that stay as they
    // are set.
    EXPECT_EQ(parameters.count("Stop") ? parameters.at("Stop") : "", "Trigger");
    const auto base = States(hero, 0);
    for (const char* state :
         {"Hit1", "Hit2", "Hit3", "Hit4", "TolvekDeath1", "TolvekDeath2", "TolvekDeath3", "TolvekDeath4"})
        EXPECT_TRUE(base.count(state)) << state;
    // Layer 1 holds the firing animation the weapons restart.
    EXPECT_EQ(hero.At("layers").At(1).At("name").AsString(), "Firing");
    EXPECT_GE(States(hero, 1).size(), 2u);
    ExpectClipBonesIn(hero, "Tolvek/Tolvek_Prefab");
}

// Seven enemy types share one naming scheme, so one loop covers them. Unlike the hero's test, this
// one checks only that the parameters exist, not their types.
TEST_F(AnimationControllers, EnemiesAndBossesHaveHitAndDeathFlagsAndStates) {
    // Declaring the loop variable as std::string turns each literal into a string, which the
    // joining with + below depends on.
    for (const std::string type : {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored", "EnemyKatie",
                                   "EnemyJuggernaut", "EnemyBigBoss"}) {
        SCOPED_TRACE(type);
        const JsonValue enemy = Controller("Enemies/" + type);
        ASSERT_TRUE(enemy.IsObject());
        const auto parameters = Parameters(enemy);
        const auto base = States(enemy, 0);
        for (const char* name : {"Horizontal", "Vertical"}) EXPECT_TRUE(parameters.count(name)) << name;
        EXPECT_TRUE(parameters.count("Fire1"));
        for (int n = 1; n <= 4; ++n) {
            // Each name, such as Hit3 or Death3, has to exist twice: as a parameter and as a state
            // of the base layer. The hero differs, since his death states carry the prefix Tolvek.
            for (const std::string& name : {"Hit" + std::to_string(n), "Death" + std::to_string(n)}) {
                EXPECT_TRUE(parameters.count(name)) << name;
                EXPECT_TRUE(base.count(name)) << name;
            }
        }
        ExpectClipBonesIn(enemy, "Enemies/" + type + "_Prefab");
    }
}

// Every person's template: the bones the game looks up by name, an animator whose controller
// plays each named state without a warning, and clips that move the body.
TEST_F(AnimationControllers, EveryPersonHasTheNamedBonesAndPlaysEveryClip) {
    struct Person {
        std::string path, type;
        std::string hand;  // the hand the weapon goes in
        std::vector<std::string> bones;
    };
    // The hero is written out by hand because his bone names follow no single pattern. The
    // enemies' names are all built from their type in the loop below.
    std::vector<Person> people{{"Tolvek/Tolvek",
                                "Tolvek",
                                "Tolvek R Hand",
                                {"Bip001 Neck", "Tolvek R Hand Mine", "Tolvek Spine1",
                                 "Final:Final:Character1_Spine2", "Tolvek Bip", "Tolvek"}}};
    for (const std::string type : {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored", "EnemyKatie",
                                   "EnemyJuggernaut", "EnemyBigBoss"}) {
        // These two hold the weapon in the left hand, so the hand bone's name has to change with
        // them.
        const bool left = type == "EnemyJuggernaut" || type == "EnemyBigBoss";
        people.push_back({"Enemies/" + type,
                          type,
                          type + (left ? " L Hand" : " R Hand"),
                          {type + " Spine1", type + " Head", type + " Pelvis", type + "Weapon"}});
    }
    // Counts log entries above plain information across all characters, so the check at the very
    // end covers every Play call made in between.
    int warnings = 0;
    const int listener = platform::Log::AddListener([&warnings](const platform::LogEntry& aEntry) {
        if (aEntry.level != platform::LogLevel::Info) ++warnings;
    });
    for (const Person& person : people) {
        SCOPED_TRACE(person.path);
        const auto found = platform::Resources::LoadTemplate("Prefabs/" + person.path + "_Prefab");
        ASSERT_TRUE(found);
        platform::SceneObject& body = platform::Instantiate(*found);
        for (const std::string& bone : person.bones) EXPECT_TRUE(content::Search(&body, bone)) << bone;
        EXPECT_TRUE(content::Search(&body, person.hand)) << person.hand;
        // The second child is the skeleton's root, which a limp body hangs from.
        ASSERT_GE(body.children().size(), 2u);
        EXPECT_EQ(body.children()[1]->name(), person.type + " Bip");
        auto* animator = body.GetComponent<platform::Animator>();
        ASSERT_TRUE(animator && animator->controller());
        EXPECT_EQ(animator->layerCount(), 2);

        const bool hero = person.type == "Tolvek";
        // States every character must have on the base layer. The hero's death states get their
        // own prefix, and he alone gets Dive and RopeSwing.
        std::vector<std::string> states{"Locomotion", "Jump", "Fall", "Land", "Sit"};
        for (int n = 1; n <= 4; ++n) {
            states.push_back("Hit" + std::to_string(n));
            states.push_back((hero ? "TolvekDeath" : "Death") + std::to_string(n));
        }
        if (hero) states.insert(states.end(), {"Dive", "RopeSwing"});
        // The right thigh serves as the gauge for whether the walking clips really move the legs.
        platform::SceneObject* thigh = content::Search(&body, person.type + " R Thigh");
        ASSERT_TRUE(thigh);
        for (const std::string& state : states) {
            // A negative index means the state does not exist. It is asked for first, so the
            // failure names the state before Play is tried.
            EXPECT_GE(animator->controller()->FindState(0, state), 0) << state;
            animator->Play(state, 0);
            // Read before time advances, because a transition may leave the state on the next
            // step.
            EXPECT_EQ(animator->currentStateName(0), state);
            animator->Evaluate(0.05f);  // (it may leave at once: its flag is not set)
        }
        // Walking forward, strafing and backing up move the legs; idling barely does.
        for (const auto& [horizontal, vertical] :
             std::vector<std::pair<float, float>>{{0, 1}, {1, 0}, {0, -1}}) {
            animator->SetFloat("Horizontal", horizontal);
            animator->SetFloat("Vertical", vertical);
            // Restarts the blend for each direction, and the short step after it poses the body so
            // that the starting angle belongs to this direction.
            animator->Play("Locomotion", 0);
            animator->Evaluate(0.01f);
            const platform::Quaternion start = thigh->transform().localRotation();
            // Keeps the largest swing seen over 30 steps of 0.02 s, or 0.6 s. The last pose alone
            // could mislead, since a stride may bring the leg back near its start.
            float most = 0.0f;
            for (int frame = 0; frame < 30; ++frame) {
                animator->Evaluate(0.02f);
                most = std::max(most, platform::Quaternion::Angle(start, thigh->transform().localRotation()));
            }
            EXPECT_GT(most, 15.0f) << horizontal << "," << vertical;
        }
        // Layer 1 aims and fires every weapon kind over the legs.
        const std::vector<std::string> kinds =
            hero ? std::vector<std::string>{"DesertEagle", "Remington", "AK47", "Rpg"}
                 : std::vector<std::string>{""};
        // The hero goes through his four weapon flags one at a time, while an enemy makes a single
        // pass.
        for (const std::string& kind : kinds) {
            EXPECT_GE(animator->controller()->FindState(1, "Aim" + kind), 0) << kind;
            EXPECT_GE(animator->controller()->FindState(1, "Fire" + kind), 0) << kind;
            // The weapon flag is set before the fire flag, so that both are in place when the
            // layer picks the firing state for that weapon.
            if (!kind.empty()) animator->SetBool(kind, true);
            animator->SetBool("Fire1", true);
            // Two short steps, 0.04 s together, have to be enough to reach the firing state.
            animator->Evaluate(0.02f);
            animator->Evaluate(0.02f);
            EXPECT_EQ(animator->currentStateName(1), "Fire" + kind);
            animator->SetBool("Fire1", false);
            // Cleared before the next weapon, so that no two weapon flags are set together.
            if (!kind.empty()) animator->SetBool(kind, false);
            // Forty steps give the layer 0.8 s to drop back to Empty, which is also the state the
            // next weapon starts from.
            for (int frame = 0; frame < 40; ++frame) animator->Evaluate(0.02f);
            EXPECT_EQ(animator->currentStateName(1), "Empty");
        }
        // Destroyed at once, so that each character is tested without the previous one in the
        // scene.
        platform::DestroyImmediate(&body);
    }
    platform::Log::RemoveListener(listener);
    EXPECT_EQ(warnings, 0);
}

}  // namespace
