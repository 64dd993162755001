/*
 * Runs one frame over the world and the engine systems, with null systems filling the gaps so that
 * no step needs a null check. The world and the systems passed in are not owned and must outlive
 * the loop.
 */
#include "platform/core/FrameLoop.h"

#include "platform/core/World.h"

namespace platform {
namespace {

template <class System, class Null>
System* OrNull(System* aSystem) {
    // One instance per system type, shared by all loops and kept until the program ends.
    static Null null;
    return aSystem ? aSystem : &null;
}

}  // namespace

FrameLoop::FrameLoop(World& aWorld, FrameSystems aSystems)
    : pWorld(aWorld),
      pInputSystem(OrNull<InputSystem, NullInput>(aSystems.input)),
      pPhysics(OrNull<PhysicsSystem, NullPhysics>(aSystems.physics)),
      pAnimation(OrNull<AnimationSystem, NullAnimation>(aSystems.animation)),
      pAudio(OrNull<AudioSystem, NullAudio>(aSystems.audio)),
      pRender(OrNull<RenderSystem, NullRender>(aSystems.render)),
      pScenes(OrNull<SceneSystem, NullScenes>(aSystems.scenes)),
      pNetwork(OrNull<NetworkSystem, NullNetwork>(aSystems.network)),
      pInputTap(OrNull<InputTap, NullInputTap>(aSystems.inputTap)) {}

void FrameLoop::RunFrame(double aRealSeconds) {
    Clock& clock = pWorld.clock();
    clock.BeginFrame(aRealSeconds);

    std::vector<InputEvent> events = pWorld.inputQueue().Take();
    // The tap comes before the input state is built, so events it replaces are the ones the game
    // sees.
    pInputTap->Take(clock.frameCount, events);
    pWorld.input().BeginFrame(events);
    pInputSystem->BeginFrame(pWorld.input());
    pNetwork->Deliver();

    pWorld.RunStarts();

    pLastFixedSteps = 0;
    while (clock.TakeFixedStep()) {
        ++pLastFixedSteps;
        // The flag covers both the hooks and the simulation, and is down again before the
        // per-frame steps.
        clock.inFixedStep = true;
        pWorld.RunFixedUpdate();
        pPhysics->Step(clock.fixedDeltaTime);
        clock.inFixedStep = false;
    }

    pWorld.RunUpdate();
    pWorld.AdvanceSequencesAndCalls();
    pAnimation->Evaluate(clock.deltaTime);
    pWorld.RunLateUpdate();
    pAudio->Update();
    pRender->Render();
    pWorld.EndFrame();
    pScenes->ProcessPendingLoad();
}

}  // namespace platform
