#pragma once
// Enters the animation component kinds into the kind registry with the fields documents may set:
//   Animator   controller (a controller document under Animations/), applyRootMotion,
//              updateMode ("Normal" or "UnscaledTime"), speed
//   Ragdoll    mass (of the whole body, kg), drag, angularDrag
namespace platform {

void RegisterAnimationKinds();

}  // namespace platform
