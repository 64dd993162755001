// The shipped menus through the game window: the main menu, mission select, settings, the medals
// screen and a paused game at the desktop size and at a phone-like 960x540. Each picture is
// checked for what the screen shows (its panel drawn over the city) and written to
// $TOLVEK_PICTURES (or the temporary folder) as menus-<screen>-<size>.png for a look.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/input/KeyCodes.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"
#include "render/WindowedMenusFixture.h"

namespace {

namespace fs = std::filesystem;

struct Size {
    int width;
    int height;
};

class MenuPictures : public test::WindowedMenusFixture, public ::testing::WithParamInterface<Size> {
protected:
    int WindowWidth() const override { return GetParam().width; }
    int WindowHeight() const override { return GetParam().height; }
    bool StepsTheWorld() const override { return false; }
    // Draws a few frames and keeps the last one as menus-<aName>-WxH.png; checks it is a picture
    // of something (many colours, not one flat fill).
    void Picture(const std::string& aName) {
        const fs::path file = out / ("menus-" + aName + "-" + std::to_string(GetParam().width) + "x" +
                                     std::to_string(GetParam().height) + ".png");
        for (int i = 0; i < 3; ++i) Draw();
        window->RequestScreenshot(file);
        Draw();
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr) << file;
        EXPECT_EQ(w, GetParam().width);
        EXPECT_EQ(h, GetParam().height);
        std::set<int> colours;
        for (int i = 0; i < w * h; i += 97)
            colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
        stbi_image_free(pixels);
        EXPECT_GT(colours.size(), 50u) << file << " shows too little";
    }
};

TEST_P(MenuPictures, TheMenusAndThePause) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    // The window at the size under test (the save's screen size applies at start-up).
    platform::Screen::SetResolution(GetParam().width, GetParam().height, false);
    Seconds(1.0);
    Picture("menu");
    GameData::unlockedMissions = 4;
    Click("PlayButton");
    Seconds(3.0);
    ASSERT_TRUE(Shown("MissionSelectPanel"));
    Picture("missions");
    Click("MissionSelectBackButton");
    Seconds(1.0);
    Click("SettingsButton");
    Seconds(2.0);
    ASSERT_TRUE(Shown("SettingsPanel"));
    Picture("settings");
    Click("SettingsBackButton");
    Seconds(1.0);
    GameData::cash = 30000;  // the Remington bought on the screen, the AK47 still affordable
    Click("ShopButton");
    Seconds(2.0);
    ASSERT_TRUE(Shown("ShopPanel"));
    Click("ShopItem13");
    Click("BuyButton");
    ASSERT_TRUE(Shown("ShopPanel/Information/Owned"));
    Picture("shop");
    Click("ShopBackButton");
    Seconds(1.0);
    Click("AchievementsButton");
    Seconds(3.5);
    ASSERT_TRUE(Shown("AchievementsPanel"));
    Picture("medals");
    Click("AchievementsBackButton");
    Seconds(1.0);
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    Click("NotWatchVideoButton");  // the rewarded offer on the way in
    Seconds(2.5);
    ThroughTheOpening();  // no pause while the HUD's opening runs
    TapKey(platform::Key::Letter('p'));
    Seconds(1.0);
    ASSERT_TRUE(Shown("PausePanel"));
    Picture("pause");
}

// The item-for-a-video offer on the way into play, and the sponsor screen it plays.
TEST_P(MenuPictures, TheRewardedOfferAndItsSponsorScreen) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    platform::Screen::SetResolution(GetParam().width, GetParam().height, false);
    Seconds(1.0);
    GameData::unlockedMissions = 1;
    Click("PlayButton");
    Seconds(0.5);
    ASSERT_TRUE(Shown("RewardedVideoPanel"));
    Picture("offer");
    Click("WatchVideoButton");
    Seconds(1.2);
    ASSERT_TRUE(Shown("SponsorScreen"));
    Picture("sponsor");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPictures, ::testing::Values(Size{1280, 720}, Size{960, 540}),
                         [](const auto& aInfo) {
                             return std::to_string(aInfo.param.width) + "x" +
                                    std::to_string(aInfo.param.height);
                         });

}  // namespace
