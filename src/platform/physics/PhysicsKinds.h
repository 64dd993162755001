#pragma once
// Enters the physics component kinds into the kind registry: "Rigidbody", "BoxCollider",
// "SphereCollider", "CapsuleCollider", "MeshCollider", "CharacterController", "CharacterMotor".
namespace platform {

void RegisterPhysicsKinds();

}  // namespace platform
