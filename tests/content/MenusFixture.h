#pragma once
// The shipped game run headless from its start-up scene to the main menu, with the interface's
// input (the input document's names, the event system) as the game has it. Buttons are pressed
// by name with the pointer, keys and game-controller buttons are tapped, time runs in frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimationWorld.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/input/InputMapper.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/InterfaceSystem.h"

class InterfaceScript;
namespace platform {
class SceneObject;
class Button;
}  // namespace platform

namespace content {

class MenusFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up until the main menu is shown and its opening sequence is over.
    void StartToMenu();
    // The same, with the daily reward's window left open over the menu.
    void StartToMenuWithTheDailyReward();
    void Frames(int aCount, double aSeconds = 1.0 / 30.0);
    void Seconds(double aSeconds);
    // Clicks the shown, interactable button of that name with the pointer (fails when none).
    void Click(const std::string& aName);
    // Runs frames until the button of that name is shown and interactable (fails after aSeconds):
    // the end screens show their buttons at the end of their sequences.
    void WaitForButton(const std::string& aName, double aSeconds = 20.0);
    void TapKey(int aCode);
    void TapPad(int aButton);
    // Whether the screen (a child of the interface root) is shown.
    bool Shown(const std::string& aScreen) const;
    // The item-for-a-video offer that may come on the way into play, declined when it shows.
    void DeclineAnyOffer() {
        if (Shown("RewardedVideoPanel")) Click("NotWatchVideoButton");
    }
    // Runs play on until the HUD's opening sequence ("GET READY !", "GO") is over and the mission
    // runs (about seven seconds of game time after play began).
    void ThroughTheOpening();
    // The names of the shown screens, in the interface's order.
    std::vector<std::string> ShownScreens() const;
    platform::SceneObject* Interface() const;
    InterfaceScript& Controller() const;
    platform::Button* FindButton(const std::string& aName) const;
    std::string Selected() const;
    // Every button the selection can reach from the current one by navigating (the graph the
    // arrow keys and the d-pad walk), by name.
    std::set<std::string> Reachable() const;
    // The names of the shown, interactable buttons of a screen and of the options strip.
    std::set<std::string> ButtonsOf(const std::string& aScreen) const;

    platform::World world;
    std::unique_ptr<platform::InputMapper> mapper;
    std::unique_ptr<platform::InterfaceInput> interfaceInput;
    std::unique_ptr<platform::FrameLoop> loop;
};

// The menus' fixture with the physics and the animation of the game's frame, so that play runs
// as it does in the game (headless).
class PlayFixture : public MenusFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::AnimationWorld animation;
};

}  // namespace content
