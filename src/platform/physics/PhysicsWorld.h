#pragma once
// PhysicsWorld: the simulation of one game world, on Bullet's discrete dynamics world. The frame
// loop steps it in fixed steps of scaled time (FrameSystems::physics); each step
//   1. takes in what changed since the last step: new, removed and edited colliders and bodies,
//      transforms written by game code (teleports, kinematic moves), layer changes;
//   2. applies the forces queued on each body, then simulates the step;
//   3. writes the placements of moving bodies back to their objects;
//   4. delivers the events of new contacts, once per pair: trigger entries per pair of
//      colliders, collisions per pair of bodies; only active objects receive them.
// The newest live PhysicsWorld is the current one, which components and Physics queries use.
// Components that exist before the world is made are taken in when it is made. Game thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameSystems.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision.h"

namespace platform {

class CharacterController;
class Collider;
class Joint;
struct PhysicsMaterial;
class Rigidbody;
class SceneObject;
class World;

class PhysicsWorld final : public PhysicsSystem {
public:
    // Every layer; rays and sphere casts leave out layer 2 whatever the mask says.
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kIgnoreRaycastLayer = 2;

    explicit PhysicsWorld(World& aWorld);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* CurrentOrNull();

    void Step(float aStep) override;
    // Takes in new and edited colliders and bodies and moves the simulation's shapes to the
    // current transforms, as a step would, without simulating.
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(Vector3 aGravity);

    // The material of colliders that have none (friction 0.6, no bounce until set). Contacts
    // combine materials as they happen, so a change applies to every contact from the next step.
    const PhysicsMaterial& defaultMaterial() const;
    void SetDefaultMaterial(const PhysicsMaterial& aMaterial);

    // The collision matrix: by default every layer collides with every layer.
    void IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);
    bool GetIgnoreLayerCollision(int aLayerA, int aLayerB) const;

    // Queries see the colliders as of the last step (or SyncTransforms); colliders added since
    // are taken in first. A ray never reports a collider it starts inside, nor back faces of
    // triangle meshes. aMaxDistance may be infinite. With aIgnoreTree, the colliders of that
    // object and its descendants are passed through (a shooter's own body, a prop's own parts).
    bool Raycast(Vector3 aOrigin, Vector3 aDirection, RaycastHit& aHit, float aMaxDistance,
                 std::uint32_t aLayerMask = kAllLayers, const SceneObject* aIgnoreTree = nullptr);
    // Every hit along the ray, nearest first, one per collider.
    std::vector<RaycastHit> RaycastAll(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance,
                                       std::uint32_t aLayerMask = kAllLayers,
                                       const SceneObject* aIgnoreTree = nullptr);
    // A sphere moved along the ray; colliders it overlaps where it starts are not reported.
    bool SphereCast(Vector3 aOrigin, float aRadius, Vector3 aDirection, RaycastHit& aHit, float aMaxDistance,
                    std::uint32_t aLayerMask = kAllLayers, const SceneObject* aIgnoreTree = nullptr);
    // Colliders whose real shape overlaps the sphere, each once, in the order they were added.
    std::vector<Collider*> OverlapSphere(Vector3 aCenter, float aRadius,
                                         std::uint32_t aLayerMask = kAllLayers);

    // Merges every enabled static mesh collider (no body, not a trigger, not convex) into a few
    // large triangle-mesh shapes, one per layer and material; call it once a scene is loaded.
    // Merged geometry stays where it was merged; a merged collider that is disabled, removed or
    // given a body leaves its batch, which is rebuilt. Returns the number of shapes built.
    int BuildStaticGeometry();

    // Figures for tests and benchmarks.
    int collisionObjectCount() const;
    std::int64_t stepCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Joint;

    void Add(Collider& aCollider);
    void Remove(Collider& aCollider);
    void Changed(Collider& aCollider);
    void Add(Rigidbody& aBody);
    void Remove(Rigidbody& aBody);
    void Changed(Rigidbody& aBody);
    void Wake(Rigidbody& aBody);
    void Sleep(Rigidbody& aBody);
    // The character's capsule follows its object after a move.
    void Moved(CharacterController& aController);
    void Add(Joint& aJoint);
    void Remove(Joint& aJoint);
    void Changed(Joint& aJoint);

public:
    struct Impl;  // Bullet's side, only in this folder's sources

    Impl& impl() { return *pImpl; }

private:
    static PhysicsWorld* pCurrent;
    PhysicsWorld* pPrevious;
    std::unique_ptr<Impl> pImpl;
};

// The queries of the current physics world; with none they find nothing.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = PhysicsWorld::kAllLayers;
    static constexpr float kInfinity = 1e30f;

    static bool Raycast(Vector3 aOrigin, Vector3 aDirection, RaycastHit& aHit, float aMaxDistance = kInfinity,
                        std::uint32_t aLayerMask = kAllLayers, const SceneObject* aIgnoreTree = nullptr);
    static bool Raycast(Vector3 aOrigin, Vector3 aDirection, float aMaxDistance = kInfinity,
                        std::uint32_t aLayerMask = kAllLayers, const SceneObject* aIgnoreTree = nullptr);
    static std::vector<RaycastHit> RaycastAll(Vector3 aOrigin, Vector3 aDirection,
                                              float aMaxDistance = kInfinity,
                                              std::uint32_t aLayerMask = kAllLayers,
                                              const SceneObject* aIgnoreTree = nullptr);
    static bool SphereCast(Vector3 aOrigin, float aRadius, Vector3 aDirection, RaycastHit& aHit,
                           float aMaxDistance = kInfinity, std::uint32_t aLayerMask = kAllLayers,
                           const SceneObject* aIgnoreTree = nullptr);
    static std::vector<Collider*> OverlapSphere(Vector3 aCenter, float aRadius,
                                                std::uint32_t aLayerMask = kAllLayers);
    static Vector3 gravity();
    static void IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);
    static bool GetIgnoreLayerCollision(int aLayerA, int aLayerB);
    static void SyncTransforms();
};

}  // namespace platform
