/*
 * Feeds queued events to InputState frame by frame and checks touches, controllers and mouse
 * motion. Tests queue events on InputQueue, then pass what Events takes out to BeginFrame, which
 * updates the state for that frame. Taking empties the queue, so a frame without new events shows
 * what ends by itself.
 */
#include <gtest/gtest.h>

#include "platform/core/InputState.h"

namespace platform {
namespace {

std::vector<InputEvent> Events(InputQueue& aQueue) { return aQueue.Take(); }

TEST(InputStateTest, TouchesBeginMoveAndEndOncePerFrame) {
    InputState state;
    InputQueue queue;
    queue.TouchDown(3, {10, 20});
    // A move in the same frame as the touch updates the position but does not hide that the touch
    // began.
    queue.TouchMove(3, {15, 22});
    state.BeginFrame(Events(queue));
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_TRUE(state.touches()[0].began);
    EXPECT_EQ(state.touches()[0].position, Vector2(15, 22));

    queue.TouchMove(3, {25, 22});
    state.BeginFrame(Events(queue));
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_FALSE(state.touches()[0].began);
    // The delta counts from the position of the frame before: from (15, 22) to (25, 22) is (10,
    // 0).
    EXPECT_EQ(state.touches()[0].delta, Vector2(10, 0));

    queue.TouchUp(3, {25, 22});
    state.BeginFrame(Events(queue));
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_TRUE(state.touches()[0].ended);

    // The ended touch was still listed for one frame and drops out in this one.
    state.BeginFrame(Events(queue));
    EXPECT_TRUE(state.touches().empty());
}

TEST(InputStateTest, ATapWithinOneFrameIsSeenAndAnUnknownFingerIsIgnored) {
    InputState state;
    InputQueue queue;
    // Finger 9 never went down, so its move and release leave no touch behind.
    queue.TouchMove(9, {1, 1});
    queue.TouchUp(9, {1, 1});
    queue.TouchDown(1, {5, 5});
    queue.TouchUp(1, {5, 5});
    state.BeginFrame(Events(queue));
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_TRUE(state.touches()[0].began);
    EXPECT_TRUE(state.touches()[0].ended);
}

TEST(InputStateTest, ControllersComeAndGoAndTheirInputRestsWhenTheLastLeaves) {
    InputState state;
    InputQueue queue;
    queue.ConnectController(7, "Pad Seven");
    queue.ConnectController(2, "Pad Two");
    queue.PressGamepadButton(0);
    queue.SetGamepadAxis(1, 0.5f);
    state.BeginFrame(Events(queue));
    // Listed by ascending number, not in the order of connection.
    EXPECT_EQ(state.controllerNames(), (std::vector<std::string>{"Pad Two", "Pad Seven"}));
    EXPECT_TRUE(state.GetGamepadButtonDown(0));
    EXPECT_FLOAT_EQ(state.GetGamepadAxis(1), 0.5f);

    queue.DisconnectController(2);
    state.BeginFrame(Events(queue));
    EXPECT_EQ(state.controllerNames(), (std::vector<std::string>{"Pad Seven"}));
    EXPECT_TRUE(state.GetGamepadButton(0));

    // Buttons and axes carry no controller number, so they are kept while one controller remains.
    // Losing the last releases the button with a proper up edge and returns the axis to 0.
    queue.DisconnectController(7);
    state.BeginFrame(Events(queue));
    EXPECT_TRUE(state.controllerNames().empty());
    EXPECT_TRUE(state.GetGamepadButtonUp(0));
    EXPECT_FLOAT_EQ(state.GetGamepadAxis(1), 0.0f);
}

TEST(InputStateTest, MouseMotionAddsUpWithinAFrameAndRestsAfter) {
    InputState state;
    InputQueue queue;
    queue.MoveMouse({3, -1});
    queue.MoveMouse({2, 4});
    state.BeginFrame(Events(queue));
    EXPECT_EQ(state.mouseMotion(), Vector2(5, 3));
    state.BeginFrame(Events(queue));
    EXPECT_EQ(state.mouseMotion(), Vector2(0, 0));
}

}  // namespace
}  // namespace platform
