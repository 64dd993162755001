// The content generators as the build runs them: bad sources fail with the file and the place,
// and the same sources give the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The status is what std::system returned, so the tests only tell zero from non-zero. The output
// holds the standard and error streams together.
struct ToolRun {
    int status;
    std::string output;
};

// Runs a command line through the shell and reads back what it printed. aFolder must exist
// already. The log there is overwritten by the next run in the same folder, so the text is read
// before returning.
ToolRun Execute(const std::string& aCommand, const fs::path& aFolder) {
    const fs::path log = aFolder / "output.txt";
    // The error stream is redirected after the standard one, so it follows it into the log. In the
    // other order it would still go to the console and the message checks would not see it.
    const int status = std::system((aCommand + " > \"" + log.string() + "\" 2>&1").c_str());
    return {status, test::ReadFile(log)};
}

// Makes the parent folders first, as an ofstream does not create them. The stream is a temporary,
// closed at the end of the statement, so the text is on disk before a tool is started on it.
void Write(const fs::path& aFile, const std::string& aText) {
    fs::create_directories(aFile.parent_path());
    std::ofstream(aFile, std::ios::binary) << aText;
}

// Builds the command only; Execute runs it. Callers may append further options, as the animation
// test does. It asks for all kinds, so a test of the kinds list has to write its own command.
std::string ModelKit(const fs::path& aModels, const fs::path& aOut) {
    return std::string(TOLVEK_MODELKIT) + " --models \"" + aModels.string() + "\" --palette \"" +
           TOLVEK_PALETTE + "\" --all-kinds --out \"" + aOut.string() + "\"";
}

// The layout generator on the shipped theme, texts and sprite sheets, with aSources.
std::string UiGen(const std::string& aSources, const fs::path& aOut) {
    // aSources goes in as it stands, so callers quote the paths and separate them with spaces. The
    // kinds test swaps the --all-kinds option in this text for a list of its own, so the option's
    // spelling matters there.
    return std::string(TOLVEK_UIGEN) + " --theme \"" + TOLVEK_LAYOUTS + "/Theme.json\" --localization \"" +
           TOLVEK_LOCALIZATION_DIR + "/English (US).txt\" --sheets \"" + TOLVEK_SHEETS +
           "\" --all-kinds --out \"" + aOut.string() + "\" " + aSources;
}

std::string Quoted(const fs::path& aPath) { return "\"" + aPath.string() + "\""; }

std::string ShippedLayouts() {
    return Quoted(fs::path(TOLVEK_LAYOUTS) / "layouts" / "Interface.json") + " " +
           Quoted(fs::path(TOLVEK_LAYOUTS) / "layouts" / "Loading.json");
}

// One broken model per case goes through the real tool. A case passes when the tool reports
// failure, prints the expected text and leaves no prefab behind.
TEST(ModelKit, ABadSourceFailsNamingTheFileAndThePlaceAndWritesNoTemplateOfIt) {
    // The message is looked for as a part of the output, so most cases give only the JSON path and
    // the reason. The last model is cut off in the middle, so there is no member to point at and
    // only the file name is expected.
    const struct {
        const char* model;
        const char* message;
    } cases[] = {
        {R"({"parts": [{"name": "Body", "shape": "Box", "size": [1, 2]}]})",
         "models/Props/Bad_Prefab.json: /parts/0/size: expected three numbers"},
        {R"({"parts": [{"name": "Body", "shape": "Cube", "size": [1, 1, 1]}]})",
         "/parts/0/shape: \"Cube\" is not a shape"},
        {R"({"parts": [{"shape": "Box", "size": [1, 1, 1], "color": "Mauve"}]})",
         "/parts/0/color: no colour of the palette is called \"Mauve\""},
        {R"({"parts": [{"name": "A", "parts": [{"name": "B", "sise": [1, 1, 1]}]}]})",
         "/parts/0/parts/0/sise: unknown member"},
        {R"({"layer": "Cars", "parts": []})", "/layer: no layer is called \"Cars\""},
        {R"({"merge": true, "parts": [{"shape": "Box", "size": [1, 1, 1], "parts": [{"name": "Muzzle"}]}]})",
         "a merged model keeps markers only among its top parts"},
        {R"({"parts": [)", "models/Props/Bad_Prefab.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // A new folder for each case, so an output file found below can only come from this case.
        test::TempDir folder;
        Write(folder.Path() / "models" / "Props" / "Bad_Prefab.json", c.model);
        const ToolRun run = Execute(ModelKit(folder.Path() / "models", folder.Path() / "out"), folder.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The output mirrors the source path: models/Props/Bad_Prefab.json would become
        // Prefabs/Props/Bad_Prefab.json below the out folder.
        EXPECT_FALSE(fs::exists(folder.Path() / "out" / "Prefabs" / "Props" / "Bad_Prefab.json"));
    }
}

// An unregistered kind is not an error: the tool succeeds, counts what it dropped and writes the
// rest. The source names only Known; the mesh components come from the part's shape.
TEST(ModelKit, LeavesOutComponentsOfKindsTheEngineDoesNotRegister) {
    test::TempDir folder;
    Write(folder.Path() / "models" / "Props" / "Box_Prefab.json",
          R"({"parts": [{"name": "Lid", "shape": "Box", "size": [1, 1, 1],)"
          R"( "components": [{"kind": "Known"}]}]})");
    // The list allows a # line and several names on one line, separated by spaces. MeshFilter is
    // missing from it on purpose, while MeshRenderer is there, so one of the shape's components
    // stays and the other goes.
    Write(folder.Path() / "kinds.txt", "# registered kinds\nKnown  MeshRenderer\n");
    const std::string command = std::string(TOLVEK_MODELKIT) + " --models \"" +
                                (folder.Path() / "models").string() + "\" --palette \"" + TOLVEK_PALETTE +
                                "\" --kinds \"" + (folder.Path() / "kinds.txt").string() + "\" --out \"" +
                                (folder.Path() / "out").string() + "\"";
    const ToolRun run = Execute(command, folder.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1 MeshFilter left out"), std::string::npos) << run.output;
    const std::string written =
        test::ReadFile(folder.Path() / "out" / "Prefabs" / "Props" / "Box_Prefab.json");
    // The names are searched with their quotes, so a longer name that merely contains one of them
    // does not count.
    EXPECT_NE(written.find("\"Known\""), std::string::npos);
    EXPECT_NE(written.find("\"MeshRenderer\""), std::string::npos);
    EXPECT_EQ(written.find("\"MeshFilter\""), std::string::npos);
}

// The model is the same valid one throughout; only the animation source is wrong. The three cases
// cover a bone, a state and a parameter that do not exist.
TEST(ModelKit, AnAnimationControllerThatMovesAMissingBoneOrNamesAMissingStateFails) {
    // The bones carry the character's name in front. The sources below give "Hero" as the
    // character's bones and name the bone "Spine2", which the tool looks up as "Hero Spine2"; the
    // model has only "Hero Spine1".
    const std::string model = R"({"parts": [{"name": "Hero Bip", "parts": [{"name": "Hero Spine1"}]}]})";
    // This half stops inside the open transitions array. Each rest in the table therefore starts
    // with a transition or with the closing bracket, and has to close the layer and the layers
    // array before it adds the clips and characters.
    const std::string start =
        R"({"parameters": [{"name": "Fire1", "type": "Bool"}], "layers": [{"name": "Base",)"
        R"( "default": "Idle", "states": [{"name": "Idle", "clip": "Idle"}], "transitions": [)";
    const struct {
        const char* rest;
        const char* message;
    } cases[] = {
        {R"(]}], "clips": {"Idle": {"length": 1.0, "loop": true, "bones": {"Spine2": [[0, [0, 0, 0]]]}}},)"
         R"( "characters": {"Tolvek/Hero": {"bones": "Hero"}}})",
         "animations/Hero.json: /clips/Idle/bones/Spine2: the template has no bone \"Hero Spine2\""},
        {R"({"from": "Any", "to": "Run", "when": [["Fire1", "True"]]}]}], "clips": {"Idle": {"length": 1.0,)"
         R"( "loop": true}}, "characters": {"Tolvek/Hero": {"bones": "Hero"}}})",
         "animations/Hero.json: /layers/0/transitions/0/to: no state is called \"Run\""},
        {R"({"from": "Idle", "to": "Idle", "when": [["Fire2", "True"]]}]}],)"
         R"( "clips": {"Idle": {"length": 1.0,)"
         R"( "loop": true}}, "characters": {"Tolvek/Hero": {"bones": "Hero"}}})",
         "/layers/0/transitions/0/when/0/0: no parameter is called \"Fire2\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::TempDir folder;
        Write(folder.Path() / "models" / "Tolvek" / "Hero_Prefab.json", model);
        Write(folder.Path() / "animations" / "Hero.json", start + c.rest);
        const ToolRun run = Execute(ModelKit(folder.Path() / "models", folder.Path() / "out") +
                                        " --animations \"" + (folder.Path() / "animations").string() + "\"",
                                    folder.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The controller would be named after the character's key: Tolvek/Hero gives
        // Tolvek/Hero_Controller.json below Animations.
        EXPECT_FALSE(fs::exists(folder.Path() / "out" / "Animations" / "Tolvek" / "Hero_Controller.json"));
    }
}

// Runs the whole chain twice from the shipped sources, into two separate folders, so the second
// run cannot pick up anything the first one wrote.
TEST(CityGen, TheSamePlanGivesTheSameCityByteForByte) {
    test::TempDir folder;
    std::string scenes[2];
    for (int k = 0; k < 2; ++k) {
        const fs::path out = folder.Path() / ("out" + std::to_string(k));
        // Models and layouts are generated into the same out folder before the city generator runs
        // on it. Any step that fails ends the test, as the later ones would then work on an
        // incomplete folder.
        ASSERT_EQ(Execute(ModelKit(TOLVEK_MODELS, out), folder.Path()).status, 0);
        ASSERT_EQ(Execute(UiGen(ShippedLayouts(), out), folder.Path()).status, 0);
        const ToolRun run =
            Execute(std::string(TOLVEK_CITYGEN) + " --plan \"" + TOLVEK_CITY_PLAN + "\" --palette \"" +
                        TOLVEK_PALETTE + "\" --all-kinds --out \"" + out.string() + "\"",
                    folder.Path());
        ASSERT_EQ(run.status, 0) << run.output;
        // Both scenes are joined into one string, so a single comparison at the end covers the two
        // files.
        scenes[k] =
            test::ReadFile(out / "Scenes" / "Game.json") + test::ReadFile(out / "Scenes" / "Loading.json");
        // A PNG file begins with one non-text byte followed by the letters PNG, hence the three
        // characters from position 1.
        EXPECT_EQ(test::ReadFile(out / "Textures" / "World" / "CityMap_Texture.png").substr(1, 3), "PNG");
    }
    // Two empty or stunted scenes would also be equal, so the size is checked before the
    // comparison means anything.
    EXPECT_GT(scenes[0].size(), 100000u);
    EXPECT_TRUE(scenes[0] == scenes[1]);
}

// Each case breaks the shipped plan in one spot and leaves the rest valid, so the reported place
// can only be that spot. The models are generated once and serve all the cases.
TEST(CityGen, ABadPlanFailsNamingThePlace) {
    test::TempDir folder;
    const fs::path out = folder.Path() / "out";
    ASSERT_EQ(Execute(ModelKit(TOLVEK_MODELS, out), folder.Path()).status, 0);
    // `from` has to match the shipped plan's text exactly, spaces included. The first case adds a
    // misspelt member but keeps the right one, so the unknown name is the only thing wrong.
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"{\"block\": [4, 4],", "{\"blok\": [4, 4], \"block\": [4, 4],",
         "City.json: /missions/0/blok: unknown member"},
        {"\"Storm\": {\"zenith\": \"#2c3436\"", "\"Storm\": {\"zenith\": \"grey\"",
         "City.json: /skies/Storm/zenith: a colour is #rrggbb, not grey"},
        {"{\"reward\": 500,", "{\"rewrd\": 500,", "City.json: /dailyRewards/0/rewrd: unknown member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string plan = test::ReadFile(TOLVEK_CITY_PLAN);
        // If the plan has been reworded, the test stops here. Going on would call replace with
        // npos, which throws.
        ASSERT_NE(plan.find(c.from), std::string::npos);
        // Only the first occurrence is replaced, which is why the messages point at index 0 of the
        // missions and of the daily rewards.
        plan.replace(plan.find(c.from), std::string(c.from).size(), c.to);
        Write(folder.Path() / "City.json", plan);
        const ToolRun run =
            Execute(std::string(TOLVEK_CITYGEN) + " --plan \"" + (folder.Path() / "City.json").string() +
                        "\" --palette \"" + TOLVEK_PALETTE + "\" --all-kinds --out \"" + out.string() + "\"",
                    folder.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// Each case is one faulty root element for an otherwise valid document. Together they cover
// lookups in the theme, texts, sheets and templates as well as the layout's own rules.
TEST(UiGen, ABadLayoutFailsNamingTheFileAndThePlaceAndWritesNothing) {
    // The element becomes the document's root, so the expected places start at /root. Only the
    // first case also asks for the file name.
    const struct {
        const char* element;
        const char* message;
    } cases[] = {
        {R"({"name": "A", "image": "mauve"})", "Bad.json: /root/image: the theme has no colour mauve"},
        {R"({"name": "A", "text": "NoSuchText"})",
         "/root/text: the localization document has no text NoSuchText"},
        {R"({"name": "A", "sprite": "Tolvek2Icons#Bazooka"})",
         "/root/sprite: the sheet Tolvek2Icons has no sprite Bazooka"},
        {R"({"name": "A", "children": [{"name": "B", "at": "middle"}]})",
         "/root/children/0/at: no anchor preset is named middle"},
        {R"({"name": "A", "children": [{"name": "B", "sise": [1, 1]}]})",
         "/root/children/0/sise: unknown member"},
        {R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})",
         "/root/children: two children are named B"},
        {R"({"name": "A", "use": "Nothing"})", "/root/use: no template is named Nothing"},
        {R"({"name": "A", "button": "huge"})", "/root/button: the theme has no button style huge"},
        {R"({"name": "A", "literal": "x", "type": "giant"})",
         "/root/type: the theme's type scale has no size giant"},
        {R"({"name": "A", "tweens": ["wiggle"]})", "/root/tweens/0/use: the theme has no motion wiggle"},
        {R"({"name": "A", "tweens": [{"use": "fadeIn", "animationCurve": "bouncy"}]})",
         "/root/tweens/0/animationCurve: the theme has no curve bouncy"},
        {R"({"name": "A", "tweens": [{"from": 0}]})", "/root/tweens/0: a tween needs a kind"},
        {R"({"name": "A", "gradient": ["white"]})", "/root/gradient: expected [top colour, bottom colour]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        test::TempDir folder;
        // Puts the element into a minimal document. The document member, not the source's file
        // name, decides where the output would go, and that is the path checked below.
        Write(folder.Path() / "Bad.json",
              std::string(R"({"document": "Prefabs/Interface/Bad", "root": )") + c.element + "}");
        const ToolRun run =
            Execute(UiGen(Quoted(folder.Path() / "Bad.json"), folder.Path() / "out"), folder.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder.Path() / "out" / "Prefabs" / "Interface" / "Bad.json"));
    }
}

// A repeated child is written out as separate elements, with {i} replaced by the copy's number, in
// the template's label too. With count 3 from 1 and a step of 66, the copies are 1, 2 and 3 at x =
// 280, 346 and 412.
TEST(UiGen, RepeatsNumberTheirCopiesAndTemplatesMergeWithTheirUse) {
    test::TempDir folder;
    Write(folder.Path() / "Steps.json", R"({"document": "Prefabs/Interface/Steps",
      "templates": {"Step": {"size": [60, 40], "button": "choice", "label": {"literal": "{i}"}}},
      "root": {"name": "Row", "at": "top-stretch", "size": [0, 40],
               "children": [{"name": "Volume{i}Button", "use": "Step", "at": "left", "pos": [280, 0],
                             "repeat": {"count": 3, "from": 1, "step": [66, 0]}}]}})");
    // The out folder is the temporary folder itself, so the document lands in Prefabs/Interface
    // below it, apart from the source.
    const ToolRun run = Execute(UiGen(Quoted(folder.Path() / "Steps.json"), folder.Path()), folder.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string written = test::ReadFile(folder.Path() / "Prefabs" / "Interface" / "Steps.json");
    // The third copy: its number in name and label, placed two steps on, with the template's button.
    for (const char* expected :
         {"\"Volume1Button\"", "\"Volume3Button\"", "\"text\": \"3\"", "412.0", "\"Button\""})
        EXPECT_NE(written.find(expected), std::string::npos) << expected;
    // The numbers end at from + count - 1 = 3; a fourth copy would mean that count was taken as
    // the last offset.
    EXPECT_EQ(written.find("Volume4Button"), std::string::npos);
    // Presets become anchors: nothing of the source's shorthand is left in the document.
    EXPECT_EQ(written.find("top-stretch"), std::string::npos);
}

// A tween can be given as an object that changes some of the motion's values, or as the motion's
// bare name. The source uses one of each.
TEST(UiGen, TweensComeFromTheThemesMotionsWithTheirCurvesAndColours) {
    test::TempDir folder;
    Write(folder.Path() / "Warn.json", R"({"document": "Prefabs/Interface/Warn",
      "root": {"name": "Icon", "image": "white", "gradient": ["white", "amber"],
               "tweens": [{"use": "warnRed", "duration": 0.3}, "fadeIn"]}})");
    const ToolRun run = Execute(UiGen(Quoted(folder.Path() / "Warn.json"), folder.Path()), folder.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string written = test::ReadFile(folder.Path() / "Prefabs" / "Interface" / "Warn.json");
    // The motion with its change, its palette colours as numbers, the curve's keys written in.
    for (const char* expected :
         {"\"VTweenColor\"", "\"duration\": 0.3", "\"PingPong\"", "0.91", "\"VTweenAlpha\"",
          "\"animationCurve\": [", "\"VGradient\"", "\"bottomColor\""})
        EXPECT_NE(written.find(expected), std::string::npos) << expected << "\n" << written;
    // The names of motions and curves mean something only to the generator, so neither may be left
    // in the document.
    EXPECT_EQ(written.find("warnRed"), std::string::npos);
    EXPECT_EQ(written.find("easeIn"), std::string::npos);
}

// VLocalize is not in the source: the generator adds it for the localized text. Leaving out has to
// work for such components as well as for MenuPanel, which the source names.
TEST(UiGen, LeavesOutComponentsOfKindsTheEngineDoesNotRegister) {
    test::TempDir folder;
    Write(folder.Path() / "Label.json", R"({"document": "Prefabs/Interface/Label",
      "root": {"name": "Label", "text": "VersionText", "components": [{"kind": "MenuPanel"}]}})");
    Write(folder.Path() / "kinds.txt", "# registered kinds\nRectTransform Text\n");
    std::string command = UiGen(Quoted(folder.Path() / "Label.json"), folder.Path());
    // 11 is the length of "--all-kinds". The option is replaced rather than followed by a second
    // one, so the command holds a single choice of kinds.
    command.replace(command.find("--all-kinds"), 11, "--kinds " + Quoted(folder.Path() / "kinds.txt"));
    const ToolRun run = Execute(command, folder.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    // The whole line is matched, so the order of the kinds and their counts are part of what is
    // checked.
    EXPECT_NE(run.output.find("left out, not registered yet: 1 MenuPanel, 1 VLocalize"), std::string::npos)
        << run.output;
    const std::string written = test::ReadFile(folder.Path() / "Prefabs" / "Interface" / "Label.json");
    EXPECT_NE(written.find("\"Text\""), std::string::npos);
    EXPECT_EQ(written.find("MenuPanel"), std::string::npos);
    EXPECT_EQ(written.find("VLocalize"), std::string::npos);
}

}  // namespace
