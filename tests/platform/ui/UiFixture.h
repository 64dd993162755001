/*
 * Drives interface tests through whole frames of a world instead of calling components directly.
 * The pointer helpers queue their events and then run a frame, while touches queued through
 * queue() wait for the test's own Frame() call. Elements hang under the one canvas unless a test
 * names another parent. The screen size is global, so it is set on construction and reset at the
 * end.
 */
#pragma once
// A world with the interface in its frame loop, one canvas and one event system; helpers to make
// elements and to feed pointer, touch and navigation input through whole frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"

namespace test {

// With the anchors and pivot at {0, 0}, position 40 and size 200 put the centre at 40 + 100 = 140
// canvas units from the corner. The defaults centre a 100 x 100 element in its parent.
struct Placement {
    platform::Vector2 anchorMin{0.5f, 0.5f};
    platform::Vector2 anchorMax{0.5f, 0.5f};
    platform::Vector2 pivot{0.5f, 0.5f};
    platform::Vector2 position;
    platform::Vector2 size{100.0f, 100.0f};
};

class UiWorld {
public:
    // The members are built before this body runs, so the world exists by the time the scene
    // objects are created. A null aNamedInput leaves the interface without named axes and buttons.
    explicit UiWorld(int aWidth = 1280, int aHeight = 720, platform::InputSystem* aNamedInput = nullptr)
        : input(aNamedInput) {
        platform::Screen::SetResolution(aWidth, aHeight, false);
        canvasObject = &platform::SceneObject::Create("Interface");
        canvas = &canvasObject->AddComponent<platform::Canvas>();
        eventObject = &platform::SceneObject::Create("EventSystem");
        events = &eventObject->AddComponent<platform::EventSystem>();
    }
    ~UiWorld() { platform::Screen::Reset(); }

    platform::SceneObject& Element(std::string aName, const Placement& aPlacement,
                                   platform::SceneObject* aParent = nullptr) {
        platform::SceneObject& object = platform::SceneObject::Create(std::move(aName));
        object.SetParent(aParent ? aParent : canvasObject, false);
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetAnchors(aPlacement.anchorMin, aPlacement.anchorMax);
        rect.SetPivot(aPlacement.pivot);
        rect.SetSizeDelta(aPlacement.size);
        rect.SetAnchoredPosition(aPlacement.position);
        return object;
    }
    platform::Image& ImageAt(std::string aName, const Placement& aPlacement,
                             platform::SceneObject* aParent = nullptr) {
        return Element(std::move(aName), aPlacement, aParent).AddComponent<platform::Image>();
    }
    platform::Button& ButtonAt(std::string aName, const Placement& aPlacement,
                               platform::SceneObject* aParent = nullptr) {
        platform::SceneObject& object = Element(std::move(aName), aPlacement, aParent);
        object.AddComponent<platform::Image>();
        return object.AddComponent<platform::Button>();
    }

    void Frame(double aSeconds = 1.0 / 60.0) { loop.RunFrame(aSeconds); }
    void Frames(int aCount, double aSeconds = 1.0 / 60.0) {
        for (int i = 0; i < aCount; ++i) Frame(aSeconds);
    }
    platform::InputQueue& queue() { return world.inputQueue(); }
    void MoveTo(platform::Vector2 aPoint) {
        queue().MovePointer(aPoint);
        Frame();
    }
    // Pointer 0 stays down after this, so a drag is Press, any number of MoveTo calls, then
    // Release.
    void Press(platform::Vector2 aPoint) {
        queue().MovePointer(aPoint);
        queue().PressPointer(0);
        Frame();
    }
    void Release(platform::Vector2 aPoint) {
        queue().MovePointer(aPoint);
        queue().ReleasePointer(0);
        Frame();
    }
    // Takes two frames, so the press is handled before the release arrives.
    void Click(platform::Vector2 aPoint) {
        Press(aPoint);
        Release(aPoint);
    }

    // The loop is given the three members above it, so they must stay declared before it: they are
    // then built first and destroyed last.
    platform::World world;
    platform::InterfaceInput input;
    platform::InterfaceRender render;
    platform::FrameLoop loop{world, {.input = &input, .render = &render}};
    platform::SceneObject* canvasObject = nullptr;
    platform::Canvas* canvas = nullptr;
    platform::SceneObject* eventObject = nullptr;
    platform::EventSystem* events = nullptr;
};

// The tolerance absorbs float rounding from canvas scaling, and each side is checked even after
// another has failed.
inline void ExpectRect(const platform::Rect& aActual, const platform::Rect& aExpected,
                       const std::string& aWhat) {
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-3f) << aWhat;
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-3f) << aWhat;
    EXPECT_NEAR(aActual.width, aExpected.width, 1e-3f) << aWhat;
    EXPECT_NEAR(aActual.height, aExpected.height, 1e-3f) << aWhat;
}

}  // namespace test
