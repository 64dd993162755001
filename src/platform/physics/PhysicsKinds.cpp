/*
 * Describes each physics component to TypeRegistry as a kind name with a KindFields list, pairing
 * every field name with the way to read and write it. Most fields use the component's own getters
 * and setters. Two need a translation: a body's constraint bits become a list of names, and the
 * motor's nested groups become flat fields. What a clone needs beyond the named fields, such as
 * the surface material or a mesh, is added through CopyAlso.
 */
#include "platform/physics/PhysicsKinds.h"

#include <string>
#include <utility>
#include <vector>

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
    // The material is not a named field, so it needs its own copy step. Only the pointer is passed
    // on, so both colliders refer to one material object.
    return std::move(
        KindFields<C>()
            .AddProperty("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
            .CopyAlso([](const C& aFrom, C& aTo) { aTo.SetSharedMaterial(aFrom.sharedMaterial()); }));
}

const std::vector<std::pair<std::string, std::uint32_t>>& ConstraintNames() {
    using namespace RigidbodyConstraints;
    // Serves both directions: reading looks for the single-bit entries, writing accepts every
    // entry. Table order is also the order in which names are written out, whatever order they
    // were set in.
    static const std::vector<std::pair<std::string, std::uint32_t>> names{
        {"FreezePositionX", FreezePositionX},
        {"FreezePositionY", FreezePositionY},
        {"FreezePositionZ", FreezePositionZ},
        {"FreezeRotationX", FreezeRotationX},
        {"FreezeRotationY", FreezeRotationY},
        {"FreezeRotationZ", FreezeRotationZ},
        {"FreezePosition", FreezePosition},
        {"FreezeRotation", FreezeRotation},
        {"FreezeAll", FreezeAll}};
    return names;
}

// Constraints are written as the names of the frozen axes; unknown names add nothing.
std::vector<std::string> ConstraintsOf(const Rigidbody& aBody) {
    std::vector<std::string> names;
    for (const auto& [name, bits] : ConstraintNames()) {
        // Clearing the lowest set bit leaves zero only when there was just one: 4 & 3 is 0, while
        // 6 & 5 is 4. Names covering several bits are therefore skipped, and a body frozen through
        // one of them is written as its separate axes, with no bit listed twice.
        const bool single = (bits & (bits - 1)) == 0;
        if (single && (aBody.constraints() & bits)) names.push_back(name);
    }
    return names;
}

// Builds the whole mask from zero, so the list replaces the earlier constraints and an empty list
// clears them. Bits are joined with OR, so order, repeated names and overlaps such as
// FreezePosition beside FreezePositionX do no harm.
void SetConstraints(Rigidbody& aBody, const std::vector<std::string>& aNames) {
    std::uint32_t bits = 0;
    for (const std::string& name : aNames)
        for (const auto& [known, value] : ConstraintNames())
            if (known == name) bits |= value;
    aBody.SetConstraints(bits);
}

// The motor's nested settings, as flat fields ("gravity" is movement.gravity).
template <class Group, class V>
auto Nested(Group CharacterMotor::*aGroup, V Group::*aMember) {
    // Two pointers to members, first the group within the motor and then the value within the
    // group, are captured by value in a getter and a setter. Both work on whichever motor they are
    // given, so one pair serves every motor. The setter assigns the member directly.
    return std::pair{
        [aGroup, aMember](const CharacterMotor& aMotor) { return (aMotor.*aGroup).*aMember; },
        [aGroup, aMember](CharacterMotor& aMotor, V aValue) { (aMotor.*aGroup).*aMember = aValue; }};
}

KindFields<CharacterMotor> MotorFields() {
    using Motor = CharacterMotor;
    KindFields<Motor> fields;
    fields.Add("canControl", &Motor::canControl).Add("useFixedUpdate", &Motor::useFixedUpdate);
    // AddProperty takes the getter and setter separately, so this unpacks the pair. It is a
    // generic lambda because each Nested call returns a pair of its own closure types. It holds
    // fields by reference and is used only while that local exists.
    auto add = [&fields](std::string aName, auto aAccess) {
        fields.AddProperty(std::move(aName), aAccess.first, aAccess.second);
    };
    add("maxForwardSpeed", Nested(&Motor::movement, &Motor::Movement::maxForwardSpeed));
    add("maxSidewaysSpeed", Nested(&Motor::movement, &Motor::Movement::maxSidewaysSpeed));
    add("maxBackwardsSpeed", Nested(&Motor::movement, &Motor::Movement::maxBackwardsSpeed));
    add("maxGroundAcceleration", Nested(&Motor::movement, &Motor::Movement::maxGroundAcceleration));
    add("maxAirAcceleration", Nested(&Motor::movement, &Motor::Movement::maxAirAcceleration));
    add("gravity", Nested(&Motor::movement, &Motor::Movement::gravity));
    add("maxFallSpeed", Nested(&Motor::movement, &Motor::Movement::maxFallSpeed));
    // Three groups have a member called enabled; the prefixes jump, sliding and movingPlatform
    // keep their flat names distinct.
    add("jumpEnabled", Nested(&Motor::jumping, &Motor::Jumping::enabled));
    add("jumpBaseHeight", Nested(&Motor::jumping, &Motor::Jumping::baseHeight));
    add("jumpExtraHeight", Nested(&Motor::jumping, &Motor::Jumping::extraHeight));
    add("slidingEnabled", Nested(&Motor::sliding, &Motor::Sliding::enabled));
    add("slidingSpeed", Nested(&Motor::sliding, &Motor::Sliding::slidingSpeed));
    add("movingPlatformEnabled", Nested(&Motor::movingPlatform, &Motor::MovingPlatform::enabled));
    return fields;
}

}  // namespace

void RegisterPhysicsKinds() {
    // Constraints go through the two free functions above instead of member functions, because the
    // body keeps a bit mask while the field is a list of names.
    TypeRegistry::RegisterComponent<Rigidbody>(
        "Rigidbody", KindFields<Rigidbody>()
                         .AddProperty("mass", &Rigidbody::mass, &Rigidbody::SetMass)
                         .AddProperty("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
                         .AddProperty("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
                         .AddProperty("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
                         .AddProperty("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
                         .AddProperty("interpolate", &Rigidbody::interpolate, &Rigidbody::SetInterpolate)
                         .AddProperty("constraints", &ConstraintsOf, &SetConstraints));
    TypeRegistry::RegisterComponent<BoxCollider>(
        "BoxCollider", ColliderFields<BoxCollider>()
                           .AddProperty("center", &BoxCollider::center, &BoxCollider::SetCenter)
                           .AddProperty("size", &BoxCollider::size, &BoxCollider::SetSize));
    TypeRegistry::RegisterComponent<SphereCollider>(
        "SphereCollider", ColliderFields<SphereCollider>()
                              .AddProperty("center", &SphereCollider::center, &SphereCollider::SetCenter)
                              .AddProperty("radius", &SphereCollider::radius, &SphereCollider::SetRadius));
    TypeRegistry::RegisterComponent<CapsuleCollider>(
        "CapsuleCollider",
        ColliderFields<CapsuleCollider>()
            .AddProperty("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
            .AddProperty("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
            .AddProperty("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
            .AddProperty("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection));
    // Builds its own list instead of using ColliderFields, so that a single copy step carries both
    // the material and the mesh. A new field added to ColliderFields has to be repeated here.
    TypeRegistry::RegisterComponent<MeshCollider>(
        "MeshCollider", KindFields<MeshCollider>()
                            .AddProperty("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
                            .AddProperty("convex", &MeshCollider::convex, &MeshCollider::SetConvex)
                            .CopyAlso([](const MeshCollider& aFrom, MeshCollider& aTo) {
                                aTo.SetSharedMaterial(aFrom.sharedMaterial());
                                // An unset mesh is left alone, so the copy can still take the mesh
                                // of its own object on creation. A set mesh is shared with the
                                // copy, not duplicated.
                                if (aFrom.mesh()) aTo.SetMesh(aFrom.mesh());
                            }));
    using Controller = CharacterController;
    // This kind lists only its capsule and movement limits; unlike the collider kinds above, it
    // adds neither isTrigger nor a material copy step.
    TypeRegistry::RegisterComponent<Controller>(
        "CharacterController",
        KindFields<Controller>()
            .AddProperty("center", &Controller::center, &Controller::SetCenter)
            .AddProperty("radius", &Controller::radius, &Controller::SetRadius)
            .AddProperty("height", &Controller::height, &Controller::SetHeight)
            .AddProperty("slopeLimit", &Controller::slopeLimit, &Controller::SetSlopeLimit)
            .AddProperty("stepOffset", &Controller::stepOffset, &Controller::SetStepOffset)
            .AddProperty("skinWidth", &Controller::skinWidth, &Controller::SetSkinWidth));
    TypeRegistry::RegisterComponent<CharacterMotor>("CharacterMotor", MotorFields());
}

}  // namespace platform
