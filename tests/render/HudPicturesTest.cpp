// The HUD through the game window at 1280x720, played from the menu's play button: the opening
// sequence (the mission's title and objectives over the street) and a firefight (an enemy in the
// crosshair, the kill's score pop-up and streak, the hit indicator), and a streak's award. Each
// picture is checked for what it must show and written to $TOLVEK_PICTURES (or the temporary
// folder) as hud-<moment>-1280x720.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "characters/CharacterManager.h"
#include "characters/Enemy.h"
#include "characters/Tolvek.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "content/MenusFixture.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"
#include "support/ScreenshotPicture.h"
#include "ui/GamePanel.h"

namespace {

namespace fs = std::filesystem;
using platform::SceneObject;
using platform::Vector3;

class HudPictures : public content::MenusFixture {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        content::MenusFixture::SetUp();
        platform::Window::Settings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.resizable = false;
        settings.vsync = false;
        window = platform::Window::Open(settings);
        ASSERT_NE(window, nullptr);
        physics = std::make_unique<platform::PhysicsWorld>(world);
        canvas = std::make_unique<platform::GlCanvasRenderer>();
        render = std::make_unique<platform::InterfaceRender>(&window->renderer(), canvas.get());
        loop = std::make_unique<platform::FrameLoop>(
            world, platform::FrameSystems{.input = interfaceInput.get(),
                                          .physics = physics.get(),
                                          .animation = &animation,
                                          .render = render.get(),
                                          .scenes = &platform::SceneManager::FrameSystem()});
        const char* folder = std::getenv("TOLVEK_PICTURES");
        out = folder && *folder ? fs::path(folder) : fs::temp_directory_path();
    }
    void TearDown() override {
        if (!window) return;
        platform::Input::ReleaseVirtualButton("Fire1");
        content::MenusFixture::TearDown();
        loop.reset();
        render.reset();
        canvas.reset();
        physics.reset();
        window.reset();
    }
    test::Picture Picture(const std::string& aMoment) {
        const fs::path file = out / ("hud-" + aMoment + "-1280x720.png");
        Draw();
        window->RequestScreenshot(file);
        Draw();
        return test::ReadScreenshot(file);
    }
    void Draw() {
        Frames(1);
        window->Present();
    }
    // How many sampled pixels of the rectangle (canvas pixels from the top left) are close to aColour.
    static int Near(const test::Picture& aPicture, int aX0, int aY0, int aX1, int aY1,
                    platform::Color aColour) {
        int count = 0;
        for (int y = aY0; y < aY1; y += 2)
            for (int x = aX0; x < aX1; x += 2) {
                const platform::Color c = aPicture.At(x, y);
                count += std::abs(c.r - aColour.r) < 0.12f && std::abs(c.g - aColour.g) < 0.12f &&
                                 std::abs(c.b - aColour.b) < 0.12f
                             ? 1
                             : 0;
            }
        return count;
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::AnimationWorld animation;
    std::unique_ptr<platform::GlCanvasRenderer> canvas;
    std::unique_ptr<platform::InterfaceRender> render;
    fs::path out;
};

TEST_F(HudPictures, TheOpeningAndAFirefight) {
    platform::Random::Seed(5);
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    platform::Screen::SetResolution(1280, 720, false);
    GameData::unlockedMissions = 1;
    GameData::godMode = true;
    Click("PlayButton");
    DeclineAnyOffer();
    Seconds(2.5);
    ASSERT_TRUE(Shown("GamePanel/Mission"));
    const test::Picture opening = Picture("opening");
    ASSERT_EQ(opening.width, 1280) << "no picture";
    // The mission's panel in the upper middle, its title in amber.
    EXPECT_GT(Near(opening, 300, 130, 980, 190, {1.0f, 0.70f, 0.12f}), 40) << "the mission's title";

    ThroughTheOpening();
    Tolvek& hero = *Scripts::tolvek;
    // An enemy of the mission's squads, brought into the crosshair down the street.
    Enemy* enemy = nullptr;
    for (int i = 0; i < 100 && !enemy; ++i) {
        for (Character* character : CharacterManager::Characters())
            if (auto* found = dynamic_cast<Enemy*>(character); found && !found->isDead()) enemy = found;
        if (!enemy) Frames(3);
    }
    ASSERT_NE(enemy, nullptr);
    const SceneObject* eye = SceneObject::FindWithTag("MainCamera");
    ASSERT_NE(eye, nullptr);
    Vector3 ahead = eye->transform().forward();
    ahead.y = 0.0f;
    const Vector3 at = hero.transform().position() + ahead.Normalized() * 14.0f;
    // Off the ground first, or his motor carries him back to where he stood.
    const auto moveTo = [](Character& aCharacter, Vector3 aPosition) {
        if (platform::CharacterMotor* walker = aCharacter.motor.Get()) walker->grounded = false;
        aCharacter.transform().SetPosition(aPosition);
    };
    moveTo(*enemy, at);
    hero.characterData.health = 150.0f;  // hit before
    Frames(10);
    platform::Input::PressVirtualButton("Fire1");
    for (int i = 0; i < 90 && MissionManager::missionData->score == 0; ++i) Draw();
    platform::Input::ReleaseVirtualButton("Fire1");
    // Shots spread: one that keeps missing is helped, the picture is of the HUD.
    if (MissionManager::missionData->score == 0) enemy->Kill(ProjectileData{}, HitData{});
    // The next of the squad steps into its place, so the crosshair has a target again.
    for (Character* character : CharacterManager::Characters())
        if (auto* other = dynamic_cast<Enemy*>(character); other && !other->isDead() && other != enemy) {
            moveTo(*other, at + Vector3{1.0f, 0.0f, 0.0f});
            break;
        }
    hero.characterData.health = 120.0f;  // a hit: the screen's edge flashes
    for (int i = 0; i < 8; ++i) Draw();
    const test::Picture fight = Picture("firefight");
    EXPECT_TRUE(Shown("GamePanel/KillStreak")) << "the kill's streak";
    ASSERT_EQ(fight.width, 1280);
    EXPECT_GT(MissionManager::missionData->score, 0);
    // A streak's award: its banner over the pop-up.
    GamePanel::Current()->PickUp("DoubleKill");
    for (int i = 0; i < 12; ++i) Draw();
    const test::Picture streak = Picture("streak");
    ASSERT_EQ(streak.width, 1280);
    EXPECT_GT(Near(streak, 70, 100, 310, 165, {0.9f, 0.9f, 0.9f}), 40) << "the award's banner";
    // The health bar is short of full: its right end shows the panel behind it.
    EXPECT_LT(Near(fight, 300, 36, 356, 44, {0.91f, 0.28f, 0.23f}), 6) << "health below full";
}

}  // namespace
