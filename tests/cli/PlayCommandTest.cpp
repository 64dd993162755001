#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/resources/SceneManager.h"
#include "support/GameDataFixture.h"
#include "support/TempDir.h"

namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("TOLVEK_ASSETS");
        pOldAssets = assets != nullptr ? assets : "";
        pAssets.Write("Data/Globals.txt", test::kGlobalsText);
        pAssets.Write("Data/SharedData.txt", test::kSharedText);
        setenv("TOLVEK_ASSETS", pAssets.Path().c_str(), 1);
    }
    void TearDown() override { setenv("TOLVEK_ASSETS", pOldAssets.c_str(), 1); }

    int Run(const std::vector<std::string>& aOptions) {
        std::vector<std::string> commandLine = {"tolvek"};
        commandLine.insert(commandLine.end(), aOptions.begin(), aOptions.end());
        pOut.str("");
        pErr.str("");
        return cli::Run(commandLine, pOut, pErr);
    }

    test::TempDir pAssets;
    test::TempDir pData;
    std::ostringstream pOut;
    std::ostringstream pErr;
    std::string pOldAssets;
};

TEST_F(PlayCommandTest, StartsFromTheDocumentsAndKeepsTheSaveInTheDataFolder) {
    ASSERT_EQ(Run({"play", "--data-dir", pData.Path().string()}), 0) << pErr.str();
    EXPECT_NE(pOut.str().find("Tolvek 0.1.0"), std::string::npos);
    EXPECT_NE(pOut.str().find("cash 100, missions unlocked 1, missions played 0, medals 0/10"), std::string::npos)
        << pOut.str();
    EXPECT_TRUE(std::filesystem::exists(pData.Path() / "store.db"));
    EXPECT_TRUE(std::filesystem::exists(pData.Path() / "tolvek.log"));
    ASSERT_EQ(Run({"--data-dir", pData.Path().string()}), 0) << pErr.str();
}

TEST_F(PlayCommandTest, BadOptionsAndMissingDataAreReported) {
    EXPECT_EQ(Run({"--mission", "zero"}), 2);
    EXPECT_NE(pErr.str().find("--mission: not a valid value: zero"), std::string::npos);
    EXPECT_EQ(Run({"--frames"}), 2);
    EXPECT_NE(pErr.str().find("--frames needs a value"), std::string::npos);
    EXPECT_EQ(Run({"--fly"}), 2);
    EXPECT_EQ(Run({"--screenshot-after", "ten", "shot.png"}), 2);
    EXPECT_NE(pErr.str().find("--screenshot-after: not a number of frames: ten"), std::string::npos) << pErr.str();
    EXPECT_EQ(Run({"--screenshot-after", "10"}), 2);

    std::filesystem::remove(pAssets.Path() / "Data" / "SharedData.txt");
    EXPECT_EQ(Run({"--data-dir", pData.Path().string()}), 1);
    EXPECT_NE(pErr.str().find("must hold Globals.txt and SharedData.txt"), std::string::npos);
}

TEST_F(PlayCommandTest, ABrokenDocumentStopsWithItsNameAndLine) {
    pAssets.Write("Data/SharedData.txt", "Misc [#MusicVolume:0.5\r\n");
    EXPECT_EQ(Run({"--data-dir", pData.Path().string()}), 1);
    EXPECT_NE(pErr.str().find("[Data] SharedData.txt line 1: "), std::string::npos) << pErr.str();
}

TEST_F(PlayCommandTest, ABrokenSceneDocumentStopsWithItsFileAndPlace) {
    pAssets.Write("Scenes/BuildList.json", R"({"scenes": ["StartUp"]})");
    pAssets.Write("Scenes/StartUp.json", R"({"objects": [{"name": "StartUp", "colour": "red"}]})");
    platform::LogCapture log;
    EXPECT_EQ(Run({"--data-dir", pData.Path().string()}), 1);
    EXPECT_NE(pErr.str().find("the first scene could not be loaded"), std::string::npos) << pErr.str();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[SceneManager] Scenes/StartUp.json: /objects/0/colour: unknown field"));
    EXPECT_EQ(platform::Application::exitStatus(), 1);
    platform::Application::ResetQuit();
    platform::SceneManager::Reset();

    pAssets.Write("Scenes/StartUp.json", R"({"objects": [{"name": "StartUp"}]})");
    EXPECT_EQ(Run({"--data-dir", pData.Path().string()}), 0) << pErr.str();
    platform::SceneManager::Reset();
}

}  // namespace
