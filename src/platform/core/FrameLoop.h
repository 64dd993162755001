#pragma once
// One frame of the game, in a fixed order:
//   1. the clock starts the frame; input: queued events become this frame's input state;
//      finished downloads are delivered
//   2. Start of components enabled since the last frame
//   3. 0..N physics steps (scaled time, none at time scale 0): physics-step hooks, then the
//      simulation with its trigger and collision events
//   4. per-frame steps
//   5. timed sequences, then delayed calls
//   6. animation
//   7. late steps (cameras)
//   8. audio, then rendering
//   9. removals due at the end of the frame
//  10. a pending scene load
// Drivers call RunFrame with the frame's real (or fixed) duration.
#include "platform/core/FrameSystems.h"

namespace platform {

class World;

class FrameLoop {
public:
    FrameLoop(World& aWorld, FrameSystems aSystems);

    void RunFrame(double aRealSeconds);

    World& world() { return pWorld; }
    // Physics steps taken in the last frame.
    int lastFixedSteps() const { return pLastFixedSteps; }

private:
    World& pWorld;
    InputSystem* pInputSystem;
    PhysicsSystem* pPhysics;
    AnimationSystem* pAnimation;
    AudioSystem* pAudio;
    RenderSystem* pRender;
    SceneSystem* pScenes;
    NetworkSystem* pNetwork;
    InputTap* pInputTap;
    int pLastFixedSteps = 0;
};

}  // namespace platform
