// The characters' animation controllers: the parameters and states the game sets and plays by
// name, and clips that move only bones the character's template has.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/LevelContent.h"
#include "platform/net/Json.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

namespace {

using platform::JsonValue;

// Controller parses a controller document, Parameters and States reduce it to names that can be
// looked up, and ExpectClipBonesIn compares its clips with an instance of the character's
// template.
class AnimationControllers : public content::LevelFixture {
protected:
    // "Tolvek/Tolvek" is looked up as Animations/Tolvek/Tolvek_Controller.json. A missing file is
    // recorded as a failure and gives a default value, so callers must assert IsObject before they
    // read from the result.
    JsonValue Controller(const std::string& aPath) {
        const auto file = platform::Resources::Locate("Animations/" + aPath + "_Controller", {".json"});
        // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(file) << aPath;
        return file ? platform::ParseJson(test::ReadFile(*file)) : JsonValue();
    }
    // Maps each parameter's name to its type; if a name occurs twice, the later type wins.
    static std::map<std::string, std::string> Parameters(const JsonValue& aController) {
        std::map<std::string, std::string> parameters;
        for (const JsonValue& parameter : aController.At("parameters").AsArray())
            parameters[parameter.At("name").AsString()] = parameter.At("type").AsString();
        return parameters;
    }
    // Layers are picked by position, as the tests do with 0 for the base layer and 1 for firing.
    static std::set<std::string> States(const JsonValue& aController, std::size_t aLayer) {
        std::set<std::string> states;
        for (const JsonValue& state : aController.At("layers").At(aLayer).At("states").AsArray())
            states.insert(state.At("name").AsString());
        return states;
    }
    // Every bone a clip moves exists in the character's template.
    void ExpectClipBonesIn(const JsonValue& aController, const std::string& aTemplate) {
        const auto found = platform::Resources::LoadTemplate("Prefabs/" + aTemplate);
        // Leaves this helper only; the calling test goes on.
        ASSERT_TRUE(found) << aTemplate;
        platform::SceneObject& character = platform::Instantiate(*found);
        for (const platform::JsonMember& clip : aController.At("clips").AsObject()) {
            for (const char* channel : {"rotations", "positions"}) {
                const JsonValue* keys = clip.value.Find(channel);
                // A clip need not have both channels, so an absent one is passed over.
                if (!keys) continue;
                // The members of a channel are keyed by bone name, and that name is what is
                // searched for in the character.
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
    for (const char* name : {"Horizontal", "Vertical"})
        EXPECT_EQ(parameters.count(name) ? parameters.at(name) : "", "Float");
    // An absent parameter gives an empty string, which differs from "Bool", so absence and a wrong
    // type both fail here without at() throwing.
    for (const char* name : {"Jump", "Fire1", "Fire3", "Death1", "Death2", "Death3", "Death4", "RopeSwing",
                             "DesertEagle", "Remington", "AK47", "Rpg"})
        EXPECT_EQ(parameters.count(name) ? parameters.at(name) : "", "Bool") << name;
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

TEST_F(AnimationControllers, EnemiesAndBossesHaveHitAndDeathFlagsAndStates) {
    // Each literal becomes a std::string, so that the paths below can be joined with +.
    for (const std::string type : {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored", "EnemyKatie",
                                   "EnemyJuggernaut", "EnemyBigBoss"}) {
        SCOPED_TRACE(type);
        const JsonValue enemy = Controller("Enemies/" + type);
        ASSERT_TRUE(enemy.IsObject());
        const auto parameters = Parameters(enemy);
        const auto base = States(enemy, 0);
        // For enemies only the presence of a parameter is checked, not its type as for the hero.
        for (const char* name : {"Horizontal", "Vertical"}) EXPECT_TRUE(parameters.count(name)) << name;
        EXPECT_TRUE(parameters.count("Fire1"));
        for (int n = 1; n <= 4; ++n) {
            // Four rounds give Hit1 to Hit4 and Death1 to Death4, and each name must be both a
            // parameter and a state of the base layer.
            for (const std::string& name : {"Hit" + std::to_string(n), "Death" + std::to_string(n)}) {
                EXPECT_TRUE(parameters.count(name)) << name;
                EXPECT_TRUE(base.count(name)) << name;
            }
        }
        ExpectClipBonesIn(enemy, "Enemies/" + type + "_Prefab");
    }
}

}  // namespace
