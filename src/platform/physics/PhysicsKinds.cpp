#include "platform/physics/PhysicsKinds.h"

#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// The fields every collider kind shares; clones share the surface material too.
template <class C>
KindFields<C> ColliderFields() {
    return std::move(KindFields<C>()
                         .AddProperty("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
                         .CopyAlso([](const C& aFrom, C& aTo) { aTo.SetSharedMaterial(aFrom.sharedMaterial()); }));
}

}  // namespace

void RegisterPhysicsKinds() {
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody",
                                               KindFields<Rigidbody>()
                                                   .AddProperty("mass", &Rigidbody::mass, &Rigidbody::SetMass)
                                                   .AddProperty("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
                                                   .AddProperty("angularDrag", &Rigidbody::angularDrag,
                                                                &Rigidbody::SetAngularDrag)
                                                   .AddProperty("useGravity", &Rigidbody::useGravity,
                                                                &Rigidbody::SetUseGravity)
                                                   .AddProperty("isKinematic", &Rigidbody::isKinematic,
                                                                &Rigidbody::SetKinematic)
                                                   .AddProperty("interpolate", &Rigidbody::interpolate,
                                                                &Rigidbody::SetInterpolate)
                                                   .CopyAlso([](const Rigidbody& aFrom, Rigidbody& aTo) {
                                                       aTo.SetConstraints(aFrom.constraints());
                                                   }));
    TypeRegistry::RegisterComponent<BoxCollider>(
        "BoxCollider", ColliderFields<BoxCollider>()
                           .AddProperty("center", &BoxCollider::center, &BoxCollider::SetCenter)
                           .AddProperty("size", &BoxCollider::size, &BoxCollider::SetSize));
    TypeRegistry::RegisterComponent<SphereCollider>(
        "SphereCollider", ColliderFields<SphereCollider>()
                              .AddProperty("center", &SphereCollider::center, &SphereCollider::SetCenter)
                              .AddProperty("radius", &SphereCollider::radius, &SphereCollider::SetRadius));
    TypeRegistry::RegisterComponent<CapsuleCollider>(
        "CapsuleCollider", ColliderFields<CapsuleCollider>()
                               .AddProperty("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
                               .AddProperty("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
                               .AddProperty("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
                               .AddProperty("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection));
    TypeRegistry::RegisterComponent<MeshCollider>(
        "MeshCollider", KindFields<MeshCollider>()
                            .AddProperty("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
                            .AddProperty("convex", &MeshCollider::convex, &MeshCollider::SetConvex)
                            .CopyAlso([](const MeshCollider& aFrom, MeshCollider& aTo) {
                                aTo.SetSharedMaterial(aFrom.sharedMaterial());
                                if (aFrom.mesh()) aTo.SetMesh(aFrom.mesh());
                            }));
    TypeRegistry::RegisterComponent<CharacterController>("CharacterController");
    TypeRegistry::RegisterComponent<CharacterMotor>("CharacterMotor");
}

}  // namespace platform
