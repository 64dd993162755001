/*
 * Runs the play command in the test process on a small set of assets of its own, and checks its
 * exit status, its messages and what it leaves in the data folder. The fixture writes the assets
 * to a temporary folder and points the environment variables at it; the tests then spoil a
 * document or an option and call Run. Scene manager, quit request and start-up state are static
 * and outlive a run, so they have to be reset before a second run in the same test and again at
 * the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "app/StartUpCode.h"
#include "cli/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/InstanceLock.h"
#include "support/GameDataFixture.h"
#include "support/TempDir.h"

namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    // Writes the smallest game that starts: two data documents, the input map, a build list and
    // its three scenes, one object each. The input map is the real one from the test assets.
    void SetUp() override {
        const char* assets = std::getenv("TOLVEK_ASSETS");
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // below.
        pOldAssets = assets != nullptr ? assets : "";
        pAssets.Write("Data/Globals.txt", test::kGlobalsText);
        pAssets.Write("Data/SharedData.txt", test::kSharedText);
        pAssets.Write("Input/InputMap.json",
                      test::ReadFile(std::filesystem::path(TOLVEK_TEST_ASSETS) / "Input" / "InputMap.json"));
        pAssets.Write("Scenes/BuildList.json", R"({"scenes": ["StartUp", "Loading", "Game"]})");
        pAssets.Write("Scenes/StartUp.json",
                      R"({"objects": [{"name": "StartUp", "components": [{"kind": "StartUpCode"}]}]})");
        pAssets.Write("Scenes/Loading.json",
                      R"({"objects": [{"name": "Loader", "components": [{"kind": "LoaderScript"}]}]})");
        pAssets.Write("Scenes/Game.json",
                      R"({"objects": [{"name": "Level", "components": [{"kind": "LevelScript"}]}]})");
        // Another test in this process may have left start-up state behind.
        StartUpCode::ResetRun();
        setenv("TOLVEK_ASSETS", pAssets.Path().c_str(), 1);
        // The test's own scenes only, not the build's generated ones.
        const char* generated = std::getenv("TOLVEK_GENERATED_ASSETS");
        pOldGenerated = generated != nullptr ? generated : "";
        setenv("TOLVEK_GENERATED_ASSETS", pGenerated.Path().c_str(), 1);
    }
    // Gives the environment back before the temporary folders go, and clears the static state for
    // the next test.
    void TearDown() override {
        setenv("TOLVEK_ASSETS", pOldAssets.c_str(), 1);
        setenv("TOLVEK_GENERATED_ASSETS", pOldGenerated.c_str(), 1);
        platform::Application::ResetQuit();
        platform::SceneManager::Reset();
        StartUpCode::ResetRun();
    }

    // Puts the program's name before the options and empties both streams, so the texts a test
    // looks at come from its latest call alone.
    int Run(const std::vector<std::string>& aOptions) {
        std::vector<std::string> commandLine = {"tolvek"};
        commandLine.insert(commandLine.end(), aOptions.begin(), aOptions.end());
        pOut.str("");
        pErr.str("");
        return cli::Run(commandLine, pOut, pErr);
    }

    // The folders are members, so they last as long as the test and a second run finds the files
    // of the first.
    test::TempDir pAssets;
    test::TempDir pGenerated;
    test::TempDir pData;
    std::ostringstream pOut;
    std::ostringstream pErr;
    std::string pOldAssets;
    std::string pOldGenerated;
};

// 20 frames must be enough to pass from StartUp through Loading to Game, and a fresh data folder
// must give the starting save.
TEST_F(PlayCommandTest, RunsTheScenesFromTheDocumentsAndKeepsTheSaveInTheDataFolder) {
    platform::LogCapture log;
    ASSERT_EQ(Run({"play", "--headless", "--frames", "20", "--data-dir", pData.Path().string()}), 0)
        << pErr.str();
    EXPECT_NE(pOut.str().find("Tolvek 0.1.0"), std::string::npos);
    EXPECT_NE(pOut.str().find("cash 100, missions unlocked 1, missions played 0, medals 0/10"),
              std::string::npos)
        << pOut.str();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[SceneManager] Scene Game loaded."));
    EXPECT_TRUE(std::filesystem::exists(pData.Path() / "store.db"));
    EXPECT_TRUE(std::filesystem::exists(pData.Path() / "tolvek.log"));
    // The second call starts on the folder the first one filled. It leaves out the word play, so
    // options alone must start the game too.
    platform::SceneManager::Reset();
    StartUpCode::ResetRun();
    ASSERT_EQ(Run({"--headless", "--frames", "5", "--data-dir", pData.Path().string()}), 0) << pErr.str();
}

// A wrong option gives status 2 and a message naming it, while missing game data gives status 1.
TEST_F(PlayCommandTest, BadOptionsAndMissingDataAreReported) {
    EXPECT_EQ(Run({"--mission", "zero"}), 2);
    EXPECT_NE(pErr.str().find("--mission: not a valid value: zero"), std::string::npos);
    // The option stands last, so there is nothing left to take as its value.
    EXPECT_EQ(Run({"--frames"}), 2);
    EXPECT_NE(pErr.str().find("--frames needs a value"), std::string::npos);
    EXPECT_EQ(Run({"--fly"}), 2);
    // This option takes two values, a number of frames and a file; further down it is tried
    // without the file.
    EXPECT_EQ(Run({"--screenshot-after", "ten", "shot.png"}), 2);
    EXPECT_NE(pErr.str().find("--screenshot-after: not a number of frames: ten"), std::string::npos)
        << pErr.str();
    EXPECT_EQ(Run({"--screenshot-after", "10"}), 2);
    EXPECT_EQ(Run({"--seed", "-1"}), 2) << "not wrapped to the largest seed";
    EXPECT_NE(pErr.str().find("--seed: not a valid value: -1"), std::string::npos);
    EXPECT_EQ(Run({"--frames", "-1"}), 2);
    EXPECT_EQ(Run({"--report"}), 2);
    EXPECT_EQ(Run({"--report", ""}), 2);
    EXPECT_EQ(Run({"--retry-after", "-3"}), 2);
    EXPECT_NE(pErr.str().find("--retry-after: not a valid value: -3"), std::string::npos);
    EXPECT_EQ(Run({"--data-dir", ""}), 2);
    EXPECT_NE(pErr.str().find("--data-dir needs a folder"), std::string::npos);
    // Whether a mission exists is known only from the game's data, so this case needs readable
    // documents, unlike the ones above. It is still a wrong option, hence 2.
    EXPECT_EQ(Run({"--headless", "--mission", "99", "--data-dir", pData.Path().string()}), 2);
    EXPECT_NE(pErr.str().find("--mission 99: the game has no such mission (its missions: 1, 3, 10)"),
              std::string::npos)
        << pErr.str();

    // Done last, because the mission check above needs the document.
    std::filesystem::remove(pAssets.Path() / "Data" / "SharedData.txt");
    EXPECT_EQ(Run({"--data-dir", pData.Path().string()}), 1);
    EXPECT_NE(pErr.str().find("must hold Globals.txt and SharedData.txt"), std::string::npos);
}

TEST_F(PlayCommandTest, ABrokenDocumentStopsWithItsNameAndLine) {
    pAssets.Write("Data/SharedData.txt", "Misc [#MusicVolume:0.5\r\n");
    // No frame limit is given: the run has to end by itself on the error.
    EXPECT_EQ(Run({"--headless", "--data-dir", pData.Path().string()}), 1);
    EXPECT_NE(pErr.str().find("tolvek: [Data] SharedData.txt line 1: "), std::string::npos) << pErr.str();
}

TEST_F(PlayCommandTest, ABrokenOrMissingSceneStopsWithItsFileAndPlace) {
    pAssets.Write("Scenes/StartUp.json", R"({"objects": [{"name": "StartUp", "colour": "red"}]})");
    EXPECT_EQ(Run({"--headless", "--data-dir", pData.Path().string()}), 1);
    // The place is a path into the JSON: the first object of the scene, counted from 0, and its
    // field colour.
    EXPECT_NE(pErr.str().find("tolvek: [SceneManager] Scenes/StartUp.json: /objects/0/colour: unknown field"),
              std::string::npos)
        << pErr.str();
    // The failed run may have left a quit request and a half-loaded scene, which the next run must
    // not inherit.
    platform::Application::ResetQuit();
    platform::SceneManager::Reset();

    std::filesystem::remove(pAssets.Path() / "Scenes" / "BuildList.json");
    // StartUp.json is still broken here, so the message also shows that the build list is looked
    // at first.
    EXPECT_EQ(Run({"--headless", "--data-dir", pData.Path().string()}), 1);
    EXPECT_NE(pErr.str().find("the build list is missing or empty"), std::string::npos) << pErr.str();
}

// A scene whose objects name a cut mesh and a cut material (as a modder's slip leaves them) is
// built without them: each is a warning naming its file, the objects stay, the run goes on.
TEST_F(PlayCommandTest, ACutMeshOrMaterialIsAWarningNamingTheFileAndTheSceneGoesOn) {
    // Cut from a real mesh, so the file begins properly and fails only where its data ends.
    const std::string mesh = test::ReadFile(std::filesystem::path(TOLVEK_TEST_GENERATED_ASSETS) / "Meshes" /
                                            "Props" / "Bench_Prefab.mesh");
    ASSERT_GT(mesh.size(), 100u);
    pAssets.Write("Meshes/Props/Cut.mesh", mesh.substr(0, 100));
    // Ends in the middle of a string, so it is not valid JSON.
    pAssets.Write("Materials/Cut.material", "{\n \"kind\": \"Li");
    // The Bench names the cut files and the Lamp files that do not exist, which tells the two
    // kinds of message apart.
    pAssets.Write("Scenes/Game.json", R"({"objects": [
        {"name": "Level", "components": [{"kind": "LevelScript"}]},
        {"name": "Bench", "components": [{"kind": "MeshFilter", "mesh": "Meshes/Props/Cut"},
                                          {"kind": "MeshRenderer", "material": "Cut"}]},
        {"name": "Lamp", "components": [{"kind": "MeshFilter", "mesh": "Meshes/Props/Missing"},
                                         {"kind": "MeshRenderer", "material": "Missing"}]}]})");
    // Must exist before the run, as it collects what is logged from here on.
    platform::LogCapture log;
    ASSERT_EQ(Run({"--headless", "--frames", "20", "--data-dir", pData.Path().string()}), 0) << pErr.str();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "[SceneManager] Scene Game loaded."));
    // Six texts: for the cut mesh and material both the file and the object that goes without it,
    // for the missing ones the object. Either level will do, Warning or Error.
    for (const char* named : {"Meshes/Props/Cut.mesh:", "No mesh Meshes/Props/Cut for Bench",
                              "Materials/Cut.material", "No material Cut for Bench",
                              "No mesh Meshes/Props/Missing for Lamp", "No material Missing for Lamp"})
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, named) ||
                    log.Contains(platform::LogLevel::Error, named))
            << named;
}

// Start-up cannot go on without its documents: the run ends at once with a message naming the
// document (and for the globals the key and its line) and exit status 1, instead of waiting.
TEST_F(PlayCommandTest, AMissingSceneOrACutGlobalsDocumentEndsStartUpNamingIt) {
    for (const char* scene : {"Game", "Loading"}) {
        SCOPED_TRACE(scene);
        const std::string document = std::string("Scenes/") + scene + ".json";
        const std::string kept = test::ReadFile(pAssets.Path() / document);
        std::filesystem::remove(pAssets.Path() / document);
        // The 600 frames are a limit for a start-up that waits for the scene; such a run would end
        // without status 1 and fail here instead of hanging.
        EXPECT_EQ(Run({"--headless", "--frames", "600", "--data-dir", pData.Path().string()}), 1);
        EXPECT_NE(pErr.str().find("The scene document " + document + " is missing"), std::string::npos)
            << pErr.str();
        // Put back so that the next pass lacks just its own scene.
        pAssets.Write(document, kept);
        platform::Application::ResetQuit();
        platform::SceneManager::Reset();
        StartUpCode::ResetRun();
    }
    // Cut in the middle of its lines: the first key it lacks is named.
    const std::string globals = test::kGlobalsText.substr(0, test::kGlobalsText.find("\nCash ") + 1);
    // The text is cut just before the Cash line; the + 1 keeps the line break in front of it, so
    // the last line left is whole.
    pAssets.Write("Data/Globals.txt", globals);
    EXPECT_EQ(Run({"--headless", "--data-dir", pData.Path().string()}), 1);
    EXPECT_NE(pErr.str().find("tolvek: [Data] Globals.txt: the key \""), std::string::npos) << pErr.str();
    EXPECT_NE(pErr.str().find("is missing (no line holds it)"), std::string::npos) << pErr.str();
}

// A second copy of the game on a data folder in use says so and stops before it writes anything.
TEST_F(PlayCommandTest, ASecondCopyOnTheSameDataFolderStopsWithoutWriting) {
    // Held until the test ends, so the folder is in use during the run.
    const platform::InstanceLock first(pData.Path());
    ASSERT_EQ(first.state(), platform::InstanceLock::State::Held);
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", pData.Path().string()}), 1);
    // The lock belongs to this test's own process, so the message must give this process's number.
    EXPECT_NE(pErr.str().find("another copy of the game is running on the data folder " +
                              pData.Path().string() + " (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << pErr.str();
    // A normal run creates both files, so their absence shows that the lock is tested before the
    // store and the log are opened.
    EXPECT_FALSE(std::filesystem::exists(pData.Path() / "store.db"));
    EXPECT_FALSE(std::filesystem::exists(pData.Path() / "tolvek.log"));
}

}  // namespace
