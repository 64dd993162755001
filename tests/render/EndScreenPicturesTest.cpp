// The end screens through the game window at 1280x720: the results after mission 1, the game over
// after the hero's death and the end of the game after the last mission, each once its sequence has
// shown every part. Each picture is checked for what the screen shows and written as
// results-1280x720.png, game-over-1280x720.png and end-game-1280x720.png
// ($TOLVEK_KEEP_SCREENSHOTS=DIR keeps a copy).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "characters/Tolvek.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"
#include "render/WindowedMenusFixture.h"
#include "support/ScreenshotPicture.h"

namespace {

namespace fs = std::filesystem;

class EndScreenPictures : public test::WindowedMenusFixture {
protected:
    // The mission from the menu's play button, the item offer declined.
    void Play(int aMission = 1) {
        ASSERT_NO_FATAL_FAILURE(StartToMenu());
        platform::Screen::SetResolution(1280, 720, false);
        GameData::mission = aMission;
        GameData::unlockedMissions = 1;
        GameData::godMode = true;
        Click("PlayButton");
        DeclineAnyOffer();
        ThroughTheOpening();
        ASSERT_TRUE(MissionManager::missionInProgress);
    }
    // Time runs in steps of 0.1 s until the button shows; the last frames are drawn at the
    // game's pace so the tweens of the last parts have settled.
    void RunUntil(const std::string& aButton) {
        for (int step = 0; step < 200 && !FindButton(aButton); ++step) Draw(0.1);
        ASSERT_NE(FindButton(aButton), nullptr) << aButton;
        for (int i = 0; i < 45; ++i) Draw();
    }
    // Keeps the picture as aName and returns it.
    test::Picture Picture(const std::string& aName) {
        const fs::path file = fs::temp_directory_path() / aName;
        window->RequestScreenshot(file);
        Draw();
        return test::ReadScreenshot(file);
    }
    static std::size_t Colours(const test::Picture& aPicture) {
        std::set<int> colours;
        for (std::size_t i = 0; i + 3 < aPicture.rgba.size(); i += 4 * 97)
            colours.insert(aPicture.rgba[i] << 16 | aPicture.rgba[i + 1] << 8 | aPicture.rgba[i + 2]);
        return colours.size();
    }
    // The share of pixels in a box (from the top left) that are bright and warm, like amber text.
    static float AmberShare(const test::Picture& aPicture, int aX, int aY, int aW, int aH) {
        int amber = 0;
        for (int y = aY; y < aY + aH; ++y)
            for (int x = aX; x < aX + aW; ++x) {
                const platform::Color c = aPicture.At(x, y);
                if (c.r > 0.7f && c.g > 0.4f && c.b < 0.4f) ++amber;
            }
        return static_cast<float>(amber) / static_cast<float>(aW * aH);
    }
};

TEST_F(EndScreenPictures, TheResultsOfMissionOne) {
    ASSERT_NO_FATAL_FAILURE(Play());
    MissionManager::ProcessTarget("Enemy", 150);
    MissionManager::CompleteMission();
    ASSERT_NO_FATAL_FAILURE(RunUntil("ContinueButton"));
    ASSERT_TRUE(Shown("ResultsPanel/Progress/TargetTime"));
    const test::Picture picture = Picture("results-1280x720.png");
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(Colours(picture), 50u) << "the screen over the city";
    EXPECT_GT(AmberShare(picture, 340, 20, 600, 90), 0.05f) << "the amber header";
}

TEST_F(EndScreenPictures, TheGameOverAfterTheHerosDeath) {
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(Scripts::tolvek);
    GameData::godMode = false;
    Scripts::tolvek->Kill(ProjectileData{}, HitData{});
    ASSERT_NO_FATAL_FAILURE(RunUntil("RetryButton"));
    const test::Picture picture = Picture("game-over-1280x720.png");
    ASSERT_EQ(picture.width, 1280);
    EXPECT_GT(Colours(picture), 50u) << "the screen over the city";
    // The red header in the upper half.
    int red = 0;
    for (int x = 340; x < 940; x += 2)
        for (int y = 110; y < 220; y += 2)
            if (const platform::Color c = picture.At(x, y); c.r > 0.6f && c.g < 0.35f && c.b < 0.35f) ++red;
    EXPECT_GT(red, 200) << "the red header";
}

TEST_F(EndScreenPictures, TheEndOfTheGame) {
    ASSERT_NO_FATAL_FAILURE(Play(30));
    MissionManager::CompleteMission();
    ASSERT_NO_FATAL_FAILURE(RunUntil("EndGameButton"));
    Click("EndGameButton");
    ASSERT_NO_FATAL_FAILURE(RunUntil("EndGameBackButton"));
    const test::Picture picture = Picture("end-game-1280x720.png");
    ASSERT_EQ(picture.width, 1280);
    EXPECT_GT(AmberShare(picture, 240, 60, 800, 110), 0.05f) << "the amber header";
}

}  // namespace
