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

// Fields that go through a kind's setter (which rebuilds shapes and checks values), or that live
// in nested settings.
template <class T>
class Properties : public KindFields<T> {
public:
    template <class V, class Get, class Set>
    Properties& Property(std::string aName, FieldType aType, Get aGet, Set aSet) {
        KindField field{std::move(aName), aType, {}, {}, {}};
        field.set = [aSet](Component& aComponent, const FieldValue& aValue) {
            aSet(static_cast<T&>(aComponent), std::get<V>(aValue));
        };
        field.get = [aGet](const Component& aComponent) -> FieldValue {
            return V(aGet(static_cast<const T&>(aComponent)));
        };
        this->pFields.push_back(std::move(field));
        return *this;
    }
    Properties& Float(std::string aName, float (T::*aGet)() const, void (T::*aSet)(float)) {
        return Property<float>(
            std::move(aName), FieldType::Float, [aGet](const T& aKind) { return (aKind.*aGet)(); },
            [aSet](T& aKind, float aValue) { (aKind.*aSet)(aValue); });
    }
    Properties& Vector(std::string aName, Vector3 (T::*aGet)() const, void (T::*aSet)(Vector3)) {
        return Property<Vector3>(
            std::move(aName), FieldType::Vector3, [aGet](const T& aKind) { return (aKind.*aGet)(); },
            [aSet](T& aKind, Vector3 aValue) { (aKind.*aSet)(aValue); });
    }
    Properties& Bool(std::string aName, bool (T::*aGet)() const, void (T::*aSet)(bool)) {
        return Property<bool>(
            std::move(aName), FieldType::Bool, [aGet](const T& aKind) { return (aKind.*aGet)(); },
            [aSet](T& aKind, bool aValue) { (aKind.*aSet)(aValue); });
    }
    // A member of a nested settings group (motor.movement.gravity as "gravity").
    template <class Group, class V>
    Properties& Nested(std::string aName, FieldType aType, Group T::*aGroup, V Group::*aMember) {
        return Property<V>(
            std::move(aName), aType, [aGroup, aMember](const T& aKind) { return (aKind.*aGroup).*aMember; },
            [aGroup, aMember](T& aKind, V aValue) { (aKind.*aGroup).*aMember = aValue; });
    }
};

template <class T>
Properties<T>& Trigger(Properties<T>& aFields) {
    return aFields.template Property<bool>(
        "isTrigger", FieldType::Bool, [](const T& aKind) { return aKind.isTrigger(); },
        [](T& aKind, bool aValue) { aKind.SetTrigger(aValue); });
}

const std::vector<std::pair<std::string, std::uint32_t>>& ConstraintNames() {
    using namespace RigidbodyConstraints;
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

Properties<Rigidbody> RigidbodyFields() {
    Properties<Rigidbody> fields;
    fields.Float("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Float("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Float("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Bool("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Bool("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Bool("interpolate", &Rigidbody::interpolate, &Rigidbody::SetInterpolate);
    // Constraints are written as the names of the frozen axes; unknown names add nothing.
    fields.Property<std::vector<std::string>>(
        "constraints", FieldType::StringList,
        [](const Rigidbody& aBody) {
            std::vector<std::string> names;
            for (const auto& [name, bits] : ConstraintNames()) {
                const bool single = (bits & (bits - 1)) == 0;
                if (single && (aBody.constraints() & bits)) names.push_back(name);
            }
            return names;
        },
        [](Rigidbody& aBody, const std::vector<std::string>& aNames) {
            std::uint32_t bits = 0;
            for (const std::string& name : aNames)
                for (const auto& [known, value] : ConstraintNames())
                    if (known == name) bits |= value;
            aBody.SetConstraints(bits);
        });
    return fields;
}

// The motor's nested settings, as flat fields.
Properties<CharacterMotor> MotorFields() {
    using Motor = CharacterMotor;
    const FieldType number = FieldType::Float;
    const FieldType flag = FieldType::Bool;
    Properties<Motor> fields;
    fields.Add("canControl", &Motor::canControl).Add("useFixedUpdate", &Motor::useFixedUpdate);
    fields.Nested("maxForwardSpeed", number, &Motor::movement, &Motor::Movement::maxForwardSpeed)
        .Nested("maxSidewaysSpeed", number, &Motor::movement, &Motor::Movement::maxSidewaysSpeed)
        .Nested("maxBackwardsSpeed", number, &Motor::movement, &Motor::Movement::maxBackwardsSpeed)
        .Nested("maxGroundAcceleration", number, &Motor::movement, &Motor::Movement::maxGroundAcceleration)
        .Nested("maxAirAcceleration", number, &Motor::movement, &Motor::Movement::maxAirAcceleration)
        .Nested("gravity", number, &Motor::movement, &Motor::Movement::gravity)
        .Nested("maxFallSpeed", number, &Motor::movement, &Motor::Movement::maxFallSpeed)
        .Nested("jumpEnabled", flag, &Motor::jumping, &Motor::Jumping::enabled)
        .Nested("jumpBaseHeight", number, &Motor::jumping, &Motor::Jumping::baseHeight)
        .Nested("jumpExtraHeight", number, &Motor::jumping, &Motor::Jumping::extraHeight)
        .Nested("slidingEnabled", flag, &Motor::sliding, &Motor::Sliding::enabled)
        .Nested("slidingSpeed", number, &Motor::sliding, &Motor::Sliding::slidingSpeed)
        .Nested("movingPlatformEnabled", flag, &Motor::movingPlatform, &Motor::MovingPlatform::enabled);
    return fields;
}

}  // namespace

void RegisterPhysicsKinds() {
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody", RigidbodyFields());

    Properties<BoxCollider> box;
    Trigger(box)
        .Vector("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Vector("size", &BoxCollider::size, &BoxCollider::SetSize);
    TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider", box);

    Properties<SphereCollider> sphere;
    Trigger(sphere)
        .Vector("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Float("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider", sphere);

    Properties<CapsuleCollider> capsule;
    Trigger(capsule)
        .Vector("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Float("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Float("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property<int>(
            "direction", FieldType::Int, [](const CapsuleCollider& aKind) { return aKind.direction(); },
            [](CapsuleCollider& aKind, int aValue) { aKind.SetDirection(aValue); });
    TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider", capsule);

    Properties<MeshCollider> mesh;
    Trigger(mesh).Bool("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
    TypeRegistry::RegisterComponent<MeshCollider>("MeshCollider", mesh);

    Properties<CharacterController> controller;
    controller.Vector("center", &CharacterController::center, &CharacterController::SetCenter)
        .Float("radius", &CharacterController::radius, &CharacterController::SetRadius)
        .Float("height", &CharacterController::height, &CharacterController::SetHeight)
        .Float("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit)
        .Float("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset)
        .Float("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth);
    TypeRegistry::RegisterComponent<CharacterController>("CharacterController", controller);

    TypeRegistry::RegisterComponent<CharacterMotor>("CharacterMotor", MotorFields());
}

}  // namespace platform
