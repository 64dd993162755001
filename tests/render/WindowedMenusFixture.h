#pragma once
// The menus fixture drawing the shipped game into a real window (under Xvfb in the test command):
// the game's frame with input, physics, animation, the interface and scene loading, and the folder
// the pictures are kept in (TOLVEK_PICTURES, else the temporary folder). Skips without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/MenusFixture.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Window.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"

namespace test {

class WindowedMenusFixture : public content::MenusFixture {
protected:
    // The window's size, and whether the frame steps physics and animation (the menus alone need
    // neither).
    virtual int WindowWidth() const { return 1280; }
    virtual int WindowHeight() const { return 720; }
    virtual bool StepsTheWorld() const { return true; }

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        content::MenusFixture::SetUp();
        platform::Window::Settings settings;
        settings.width = WindowWidth();
        settings.height = WindowHeight();
        settings.resizable = false;
        settings.vsync = false;
        window = platform::Window::Open(settings);
        ASSERT_NE(window, nullptr);
        canvas = std::make_unique<platform::GlCanvasRenderer>();
        render = std::make_unique<platform::InterfaceRender>(&window->renderer(), canvas.get());
        platform::FrameSystems systems{.input = interfaceInput.get(),
                                       .render = render.get(),
                                       .scenes = &platform::SceneManager::FrameSystem()};
        if (StepsTheWorld()) {
            physics = std::make_unique<platform::PhysicsWorld>(world);
            systems.physics = physics.get();
            systems.animation = &animation;
        }
        loop = std::make_unique<platform::FrameLoop>(world, systems);
        const char* folder = std::getenv("TOLVEK_PICTURES");
        out = folder && *folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
    }
    void TearDown() override {
        if (!window) return;
        content::MenusFixture::TearDown();
        loop.reset();
        physics.reset();
        render.reset();
        canvas.reset();
        window.reset();
    }
    // One frame of the game, shown in the window.
    void Draw(double aSeconds = 1.0 / 30.0) {
        Frames(1, aSeconds);
        window->Present();
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlCanvasRenderer> canvas;
    std::unique_ptr<platform::InterfaceRender> render;
    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::AnimationWorld animation;
    std::filesystem::path out;
};

}  // namespace test
