#pragma once
// Colliders: the shapes physics sees. A collider belongs to the nearest enabled Rigidbody on its
// object or an ancestor (child colliders join their ancestor's body as parts of one compound
// shape); a collider without a body is static. Shapes take their object's scale when they are
// built; changing a shape's fields rebuilds it before the next step (a later change of the scale
// alone does not: set a field again to take it in).
//
// Triggers detect what enters them and stop nothing. Queries report triggers too; a trigger that
// must not stop rays goes on layer 2, which every ray ignores.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/physics/MeshSource.h"
#include "platform/physics/PhysicsMaterial.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // What the physics world builds; axis 0 is x, 1 is y, 2 is z.
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
        Kind kind = Kind::Box;
        Vector3 center;
        Vector3 size{1, 1, 1};
        float radius = 0.5f;
        float height = 2.0f;
        int direction = 1;
        std::shared_ptr<const TriangleMesh> mesh;
        bool twoSided = false;  // triangle meshes: rays meet the back faces too
    };

    bool isTrigger() const { return pTrigger; }
    void SetTrigger(bool aTrigger);

    // The material shared with other colliders (nullptr: the default material); shared materials
    // are never changed through a collider.
    std::shared_ptr<const PhysicsMaterial> sharedMaterial() const { return pMaterial; }
    void SetSharedMaterial(std::shared_ptr<const PhysicsMaterial> aMaterial);
    // This collider's own material: the first call copies the shared one, so that edits change
    // only this collider.
    PhysicsMaterial& material();
    const PhysicsMaterial& materialOrDefault() const;

    // The body this collider is part of, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape.
    Bounds bounds() const;
    // The volume of the shape in world units (scale applied).
    float Volume() const;
    // The shape as the physics world builds it (local to the collider's object, unscaled).
    virtual Shape Describe() const = 0;

protected:
    Collider() = default;
    // Kinds call this when a field of their shape changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<const PhysicsMaterial> pMaterial;
    std::shared_ptr<PhysicsMaterial> pOwnMaterial;  // this collider's copy, once material() made it
    bool pTrigger = false;
    PhysicsWorld* pWorld = nullptr;  // the world it is registered with
    std::uint32_t pSlot = 0;         // its record there
};

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return pCenter; }
    Vector3 size() const { return pSize; }
    void SetCenter(Vector3 aCenter);
    void SetSize(Vector3 aSize);
    Shape Describe() const override;

private:
    // Fits the object's mesh unless the size was set before.
    void OnCreate() override;

    Vector3 pCenter;
    Vector3 pSize{1, 1, 1};
    bool pPlaced = false;
};

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return pCenter; }
    float radius() const { return pRadius; }
    void SetCenter(Vector3 aCenter);
    void SetRadius(float aRadius);
    Shape Describe() const override;

private:
    void OnCreate() override;

    Vector3 pCenter;
    float pRadius = 0.5f;
    bool pPlaced = false;
};

class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return pCenter; }
    float radius() const { return pRadius; }
    // End to end, the rounded caps included; never less than twice the radius.
    float height() const { return pHeight; }
    int direction() const { return pDirection; }
    void SetCenter(Vector3 aCenter);
    void SetRadius(float aRadius);
    void SetHeight(float aHeight);
    // 0: along x, 1: along y, 2: along z; other values are refused.
    void SetDirection(int aDirection);
    Shape Describe() const override;

private:
    void OnCreate() override;

    Vector3 pCenter;
    float pRadius = 0.5f;
    float pHeight = 2.0f;
    int pDirection = 1;
    bool pPlaced = false;
};

// Triangles of a mesh: static triangles as they are, or their convex hull. A collider on a
// moving body is always used as its convex hull (moving triangle soups are not simulated).
class MeshCollider final : public Collider {
public:
    // nullptr until set; an unset mesh takes the object's own mesh when the collider is created.
    const std::shared_ptr<const TriangleMesh>& mesh() const { return pMesh; }
    void SetMesh(std::shared_ptr<const TriangleMesh> aMesh);
    bool convex() const { return pConvex; }
    void SetConvex(bool aConvex);
    // Rays pass through the back faces of a triangle mesh unless it is two-sided (a thin wall,
    // a sign or a fence seen from both sides).
    bool twoSided() const { return pTwoSided; }
    void SetTwoSided(bool aTwoSided);
    Shape Describe() const override;

private:
    void OnCreate() override;

    std::shared_ptr<const TriangleMesh> pMesh;
    bool pConvex = false;
    bool pTwoSided = false;
};

}  // namespace platform
