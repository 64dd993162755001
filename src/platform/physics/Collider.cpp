/*
 * Each shape reports its geometry through Describe in its object's space, and the base class
 * derives the world box and the volume from that and the object's transform. Enabling a collider
 * adds it to the current physics world, if there is one, and disabling takes it out; in between,
 * setters that alter the shape call ShapeChanged so the world hears of it. On creation the box,
 * sphere, capsule and mesh colliders fit themselves to the object's mesh, unless they were given
 * their own dimensions or mesh first.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

Vector3 Absolute(Vector3 aValue) { return {std::fabs(aValue.x), std::fabs(aValue.y), std::fabs(aValue.z)}; }

float Largest(Vector3 aValue) { return std::max({aValue.x, aValue.y, aValue.z}); }

// The local box around a shape.
Bounds LocalBounds(const Collider::Shape& aShape) {
    switch (aShape.kind) {
        case Collider::Shape::Kind::Box: return Bounds(aShape.center, Absolute(aShape.size));
        case Collider::Shape::Kind::Sphere:
            return Bounds(aShape.center, Vector3::One() * (2.0f * aShape.radius));
        case Collider::Shape::Kind::Capsule: {
            Vector3 size = Vector3::One() * (2.0f * aShape.radius);
            // Never shorter than the two end caps together: radius 0.5 and height 2 along y give a
            // box of 1 by 2 by 1.
            const float length = std::max(aShape.height, 2.0f * aShape.radius);
            (aShape.direction == 0 ? size.x : aShape.direction == 2 ? size.z : size.y) = length;
            return Bounds(aShape.center, size);
        }
        case Collider::Shape::Kind::ConvexMesh:
        case Collider::Shape::Kind::TriangleMesh:
            return aShape.mesh ? aShape.mesh->bounds() : Bounds(aShape.center, Vector3::Zero());
    }
    return {};
}

}  // namespace

void Collider::SetTrigger(bool aTrigger) {
    if (pTrigger == aTrigger) return;
    pTrigger = aTrigger;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<const PhysicsMaterial> aMaterial) {
    pMaterial = std::move(aMaterial);
    // Dropping the private copy makes the next material() call copy the new material; a reference
    // taken from material() earlier must not be used after this.
    pOwnMaterial.reset();
}

PhysicsMaterial& Collider::material() {
    if (!pOwnMaterial) {
        pOwnMaterial = std::make_shared<PhysicsMaterial>(pMaterial ? *pMaterial : DefaultPhysicsMaterial());
        // Both pointers share the copy, so changes made through the returned reference are what
        // materialOrDefault reads, while other users of the old material are untouched.
        pMaterial = pOwnMaterial;
    }
    return *pOwnMaterial;
}

const PhysicsMaterial& Collider::materialOrDefault() const {
    if (pMaterial) return *pMaterial;
    return pWorld ? pWorld->defaultMaterial() : DefaultPhysicsMaterial();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (dynamic_cast<const CharacterController*>(this)) return nullptr;
    for (const SceneObject* object = &sceneObject(); object; object = object->parent()) {
        // The nearest active body on the way to the root wins; a disabled one is passed over, so
        // one higher up can take its place.
        for (Rigidbody* body : object->GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const Bounds local = LocalBounds(Describe());
    const Transform& transform = sceneObject().transform();
    const Vector3 low = local.min();
    const Vector3 high = local.max();
    Bounds world(transform.TransformPoint(low), Vector3::Zero());
    // The three bits of `corner` pick low or high for x, y and z: 5 takes high x, low y and high
    // z. Corner 0 is the starting point above. All eight count because a rotation can make any of
    // them the outermost.
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                            corner & 4 ? high.z : low.z};
        world.Encapsulate(transform.TransformPoint(point));
    }
    return world;
}

float Collider::Volume() const {
    const Shape shape = Describe();
    // Mirrored objects have negative scales, which must not make the volume negative.
    const Vector3 scale = Absolute(sceneObject().transform().lossyScale());
    switch (shape.kind) {
        case Shape::Kind::Box: {
            const Vector3 size = Vector3::Scale(Absolute(shape.size), scale);
            return size.x * size.y * size.z;
        }
        case Shape::Kind::Sphere: {
            // The largest axis scale goes to the radius, so an unevenly scaled sphere stays a
            // sphere.
            const float radius = shape.radius * Largest(scale);
            return 4.0f / 3.0f * kPi * radius * radius * radius;
        }
        case Shape::Kind::Capsule: {
            const float axis = shape.direction == 0 ? scale.x : shape.direction == 2 ? scale.z : scale.y;
            const float radius = shape.radius * Largest(scale);
            // The height follows the scale of its own axis and the radius the largest one, so the
            // straight part can shrink to nothing: radius 0.5, height 2 along y and scale (2, 1,
            // 1) give radius 1, no cylinder and a volume of about 4.19.
            const float cylinder = std::max(shape.height * axis - 2.0f * radius, 0.0f);
            return kPi * radius * radius * (cylinder + 4.0f / 3.0f * radius);
        }
        case Shape::Kind::ConvexMesh:
        case Shape::Kind::TriangleMesh:
            return shape.mesh ? shape.mesh->Volume() * scale.x * scale.y * scale.z : 0.0f;
    }
    return 0.0f;
}

void Collider::ShapeChanged() {
    if (pWorld) pWorld->Changed(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->Add(*this);
}

void Collider::OnDisable() {
    // Leaves the world it belongs to, which need not be the current one.
    if (pWorld) pWorld->Remove(*this);
}

// ---- box ------------------------------------------------------------------------------------

void BoxCollider::SetCenter(Vector3 aCenter) {
    pCenter = aCenter;
    // Any one of these setters counts: after SetCenter alone, OnCreate no longer fits the size
    // either.
    pPlaced = true;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 aSize) {
    pSize = Absolute(aSize);
    pPlaced = true;
    ShapeChanged();
}

Collider::Shape BoxCollider::Describe() const {
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.center = pCenter;
    shape.size = pSize;
    return shape;
}

void BoxCollider::OnCreate() {
    if (pPlaced) return;
    if (const auto bounds = MeshSource::BoundsOf(sceneObject())) {
        pCenter = bounds->center;
        pSize = bounds->size();
        ShapeChanged();
    }
}

// ---- sphere ---------------------------------------------------------------------------------

void SphereCollider::SetCenter(Vector3 aCenter) {
    pCenter = aCenter;
    pPlaced = true;
    ShapeChanged();
}

void SphereCollider::SetRadius(float aRadius) {
    pRadius = std::fabs(aRadius);
    pPlaced = true;
    ShapeChanged();
}

Collider::Shape SphereCollider::Describe() const {
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    shape.center = pCenter;
    shape.radius = pRadius;
    return shape;
}

void SphereCollider::OnCreate() {
    if (pPlaced) return;
    if (const auto bounds = MeshSource::BoundsOf(sceneObject())) {
        pCenter = bounds->center;
        // The ball reaches the farthest faces of the mesh's box, but the box's corners can stick
        // out of it.
        pRadius = Largest(bounds->extents);
        ShapeChanged();
    }
}

// ---- capsule --------------------------------------------------------------------------------

void CapsuleCollider::SetCenter(Vector3 aCenter) {
    pCenter = aCenter;
    pPlaced = true;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float aRadius) {
    pRadius = std::fabs(aRadius);
    pPlaced = true;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float aHeight) {
    pHeight = std::fabs(aHeight);
    pPlaced = true;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int aDirection) {
    // The code that picks an axis reads anything other than 0 or 2 as y, so a bad value would
    // otherwise pass unnoticed.
    if (aDirection < 0 || aDirection > 2) {
        Log::Warning("[CapsuleCollider] Direction " + std::to_string(aDirection) + " refused on " +
                     sceneObject().name() + ": it must be 0 (x), 1 (y) or 2 (z).");
        return;
    }
    pDirection = aDirection;
    ShapeChanged();
}

Collider::Shape CapsuleCollider::Describe() const {
    Shape shape;
    shape.kind = Shape::Kind::Capsule;
    shape.center = pCenter;
    shape.radius = pRadius;
    // The minimum is applied here and not in the setters, so their order does not matter and the
    // stored height survives: with height 1, radius 1 reports 2, and going back to radius 0.25
    // reports 1 again.
    shape.height = std::max(pHeight, 2.0f * pRadius);
    shape.direction = pDirection;
    return shape;
}

void CapsuleCollider::OnCreate() {
    if (pPlaced) return;
    if (const auto bounds = MeshSource::BoundsOf(sceneObject())) {
        const Vector3 size = bounds->size();
        pCenter = bounds->center;
        // The longest side becomes the axis; when x ties for longest the other side wins, and a
        // tie of y and z goes to y. A box of 4 by 1 by 2 gives direction 0, height 4 and radius 1.
        pDirection = size.x > size.y && size.x > size.z ? 0 : (size.z > size.y ? 2 : 1);
        pHeight = pDirection == 0 ? size.x : pDirection == 2 ? size.z : size.y;
        const float across = pDirection == 0   ? std::max(size.y, size.z)
                             : pDirection == 2 ? std::max(size.x, size.y)
                                               : std::max(size.x, size.z);
        pRadius = across * 0.5f;
        ShapeChanged();
    }
}

// ---- mesh -----------------------------------------------------------------------------------

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> aMesh) {
    pMesh = std::move(aMesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool aConvex) {
    if (pConvex == aConvex) return;
    pConvex = aConvex;
    ShapeChanged();
}

void MeshCollider::SetTwoSided(bool aTwoSided) {
    if (pTwoSided == aTwoSided) return;
    pTwoSided = aTwoSided;
    ShapeChanged();
}

Collider::Shape MeshCollider::Describe() const {
    Shape shape;
    shape.kind = pConvex ? Shape::Kind::ConvexMesh : Shape::Kind::TriangleMesh;
    shape.mesh = pMesh;
    shape.twoSided = pTwoSided;
    return shape;
}

void MeshCollider::OnCreate() {
    // A mesh set beforehand is kept; if the object offers none either, the collider stays without
    // one and the world is not told.
    if (pMesh) return;
    pMesh = MeshSource::MeshOf(sceneObject());
    if (pMesh) ShapeChanged();
}

}  // namespace platform
