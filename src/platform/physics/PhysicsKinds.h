#pragma once
// Enters the physics component kinds into the kind registry with the fields documents may set:
//   Rigidbody            mass, drag, angularDrag, useGravity, isKinematic, interpolate,
//                        constraints (names: "FreezePositionX" ... "FreezeRotation", "FreezeAll")
//   BoxCollider          isTrigger, center, size
//   SphereCollider       isTrigger, center, radius
//   CapsuleCollider      isTrigger, center, radius, height, direction (0 x, 1 y, 2 z)
//   MeshCollider         isTrigger, convex (the mesh is the object's own)
//   CharacterController  center, radius, height, slopeLimit, stepOffset, skinWidth
//   CharacterMotor       canControl, useFixedUpdate, maxForwardSpeed, maxSidewaysSpeed,
//                        maxBackwardsSpeed, maxGroundAcceleration, maxAirAcceleration, gravity,
//                        maxFallSpeed, jumpEnabled, jumpBaseHeight, jumpExtraHeight,
//                        slidingEnabled, slidingSpeed, movingPlatformEnabled
// Fields go through the kinds' setters, so values are checked and shapes rebuilt.
namespace platform {

void RegisterPhysicsKinds();

}  // namespace platform
