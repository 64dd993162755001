#pragma once
// The engine systems the frame loop drives besides the object model. Each has a null version
// that does nothing, so the loop runs with any of them missing (headless runs, tests); the real
// systems come with their modules.
#include <cstdint>
#include <vector>

#include "platform/core/InputState.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector.h"

namespace platform {

// Brings the frame's input in: devices are polled and their events queued by the driver; the
// input system may add its own (touch layer, interface pointer events) before the state is built.
class InputSystem {
public:
    virtual ~InputSystem() = default;
    // Called first in every frame, after the state has taken the queued events.
    virtual void BeginFrame(InputState& aState) = 0;
};

// Sees the events a frame takes from the input queue before they become the frame's input state,
// and may replace them: the input recorder writes them down, a replay puts the recorded ones in
// their place.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void Take(std::int64_t aFrame, std::vector<InputEvent>& aEvents) = 0;
};

// One physics step: simulate aStep seconds, then deliver trigger and collision events.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void Step(float aStep) = 0;
};

class AnimationSystem {
public:
    virtual ~AnimationSystem() = default;
    virtual void Evaluate(float aDeltaTime) = 0;
};

class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    virtual void Update() = 0;
};

class RenderSystem {
public:
    virtual ~RenderSystem() = default;
    virtual void Render() = 0;
    // The interface tells the scene renderer before Render whether an opaque panel covers the
    // whole screen this frame; then no camera needs drawing.
    virtual void SetScreenCovered(bool /*aCovered*/) {}
    // Whether the renderer can lay a translucent colour over everything it draws (a dim of the
    // whole screen) in its own shading, instead of the interface blending a full-screen layer.
    virtual bool TakesScreenTint() const { return false; }
    // The colour laid over this frame's picture by its alpha (alpha 0: none), over a rectangle of
    // it (screen pixels from the bottom left) aRectTint first; before Render.
    virtual void SetScreenTint(Color /*aTint*/, const Rect& /*aRect*/ = {},
                               Color /*aRectTint*/ = {0, 0, 0, 0}) {}
};

// Hands finished background work (downloads) to the game thread, early in every frame.
class NetworkSystem {
public:
    virtual ~NetworkSystem() = default;
    virtual void Deliver() = 0;
};

// Carries out a scene load requested during the frame, at its very end.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void ProcessPendingLoad() = 0;
};

struct NullInput final : InputSystem {
    void BeginFrame(InputState&) override {}
};
struct NullInputTap final : InputTap {
    void Take(std::int64_t, std::vector<InputEvent>&) override {}
};
struct NullPhysics final : PhysicsSystem {
    void Step(float) override {}
};
struct NullAnimation final : AnimationSystem {
    void Evaluate(float) override {}
};
struct NullAudio final : AudioSystem {
    void Update() override {}
};
struct NullRender final : RenderSystem {
    void Render() override {}
};
struct NullNetwork final : NetworkSystem {
    void Deliver() override {}
};
struct NullScenes final : SceneSystem {
    void ProcessPendingLoad() override {}
};

// The systems of one run. Pointers left null use the null systems.
struct FrameSystems {
    InputSystem* input = nullptr;
    PhysicsSystem* physics = nullptr;
    AnimationSystem* animation = nullptr;
    AudioSystem* audio = nullptr;
    RenderSystem* render = nullptr;
    SceneSystem* scenes = nullptr;
    NetworkSystem* network = nullptr;
    InputTap* inputTap = nullptr;
};

}  // namespace platform
