// The busy city of bench_physics written on Bullet directly, with no platform in between: the
// same static meshes (the street and the buildings merged into one triangle mesh each), the same
// 300 boxes, 50 walkers (Bullet's kinematic character controller walking the same circles) and
// 30 four-ray bodies (rays, spring-damper forces at the wheels, a drive force and a turn). The
// platform's figure for the same bodies (StepOfTheBusyCity/7) should stay within 5% of this one.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "scenes/BusyCity.h"

namespace {

using namespace scenes::BusyCityLayout;

btVector3 ToBt(platform::Vector3 aValue) { return {aValue.x, aValue.y, aValue.z}; }

// Fifty steps a second. The damping formula, the walkers' displacement and the simulation step all
// take this value, so they have to change together.
constexpr float kStep = 0.02f;

// Collects many placed meshes into one triangle list, then builds one static collision shape over
// it. Bullet's vertex array keeps pointers into the two vectors and does not copy them, so every
// Add must come before Build and the vectors must outlive the shape.
struct Mesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;

    void Add(const platform::TriangleMesh& aMesh, platform::Vector3 aScale, platform::Vector3 aOffset) {
        // The number of vertices already stored shifts the new indices. If 24 vertices came first,
        // the vector holds 72 scalars, base is 24 and the mesh's index 3 becomes 27.
        const int base = static_cast<int>(vertices.size() / 3);
        for (const platform::Vector3& vertex : aMesh.vertices) {
            vertices.push_back(vertex.x * aScale.x + aOffset.x);
            vertices.push_back(vertex.y * aScale.y + aOffset.y);
            vertices.push_back(vertex.z * aScale.z + aOffset.z);
        }
        for (std::uint32_t index : aMesh.indices) indices.push_back(base + static_cast<int>(index));
    }
    void Build() {
        // Both strides are in bytes: three ints for a triangle, three btScalars for a vertex.
        // Taking btScalar rather than float keeps the layout right when Bullet is built with
        // double precision.
        array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(vertices.size() / 3), vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    }
};

// The controller keeps a raw pointer to the ghost, so it is declared second and destroyed first.
// Both live on the heap, so moving a Walker into the vector leaves the addresses known to the
// world unchanged.
struct Walker {
    std::unique_ptr<btPairCachingGhostObject> ghost;
    std::unique_ptr<btKinematicCharacterController> controller;
    float phase = 0.0f;
};

// Member order matters here: the world is built on the dispatcher, broadphase and solver above it,
// and the shapes and motion states come before the bodies that point at them. The constructor
// fills the world once, then Frame pushes the movers and steps it.
struct BulletCity {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Mesh street, buildings;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    btBoxShape boxShape{{0.5f, 0.5f, 0.5f}};
    btBoxShape bodyShape{ToBt(kBodySize * 0.5f)};
    // Bullet's capsule height is the distance between the centres of the two end spheres, so both
    // radii are taken off to make the whole capsule kWalkerHeight tall.
    btCapsuleShape capsule{kWalkerRadius, kWalkerHeight - 2 * kWalkerRadius};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> boxes, bodies;
    std::vector<Walker> walkers;
    double time = 0;

    static constexpr int kStaticGroup = 2;     // the street: what the four-ray bodies stand on
    // A bit above Bullet's own filter groups, the highest of which is 32, while the street's 2
    // equals Bullet's StaticFilter. The separate bit lets the suspension rays pass through
    // buildings that boxes and walkers still hit.
    static constexpr int kBuildingGroup = 64;  // the buildings (another layer in the platform's city)

    explicit BulletCity(const scenes::BusyCityCounts& aCounts) {
        world.setGravity({0, -9.81f, 0});
        // Ghost objects learn of their overlapping pairs through this callback. It has to be in
        // place before the walkers are added, or their controllers would sweep against nothing.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        street.Add(*StreetMesh(aCounts.fineStreet ? 200 : 20), {1, 1, 1}, {});
        const auto block = BlockMesh();
        for (int i = 0; i < kBuildings; ++i) buildings.Add(*block, BuildingScale(i), BuildingPosition(i));
        // The vertices already carry scale and offset, so each object stays at the identity
        // transform. A plain btCollisionObject is static by default and needs no mass.
        for (Mesh* mesh : {&street, &buildings}) {
            mesh->Build();
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(mesh->shape.get());
            world.addCollisionObject(object.get(), mesh == &street ? kStaticGroup : kBuildingGroup,
                                     btBroadphaseProxy::AllFilter);
            statics.push_back(std::move(object));
        }
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < aCounts.boxes; ++i) boxes.push_back(Body(boxShape, 1.0f, BoxPosition(i), 0.0f));
        for (int i = 0; i < aCounts.bodies; ++i)
            bodies.push_back(Body(bodyShape, kBodyMass, BodyPosition(i), 2.0f));
        for (int i = 0; i < aCounts.walkers; ++i) {
            Walker walker;
            walker.ghost = std::make_unique<btPairCachingGhostObject>();
            walker.ghost->setCollisionShape(&capsule);
            walker.ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
            walker.ghost->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), ToBt(WalkerFeet(i)) + btVector3(0, 1.01f, 0)));
            walker.controller =
                std::make_unique<btKinematicCharacterController>(walker.ghost.get(), &capsule, 0.3f);
            // The controller falls by its own gravity and not by the world's -9.81. Setting it
            // also turns the controller's up axis to the opposite direction, here +Y.
            walker.controller->setGravity({0, -80, 0});
            // The mask leaves out CharacterFilter, the walkers' own group, so walkers pass through
            // one another but meet the street, the buildings and the dynamic bodies.
            world.addCollisionObject(walker.ghost.get(), btBroadphaseProxy::CharacterFilter,
                                     btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter |
                                         kStaticGroup | kBuildingGroup);
            // As an action, the controller is moved by the world inside stepSimulation. Frame only
            // has to set its direction.
            world.addAction(walker.controller.get());
            walker.phase = static_cast<float>(i);
            walkers.push_back(std::move(walker));
        }
    }

    // The walkers, bodies and statics are declared after the world and so die before it. They are
    // taken out here first, or the world would be left holding pointers to freed objects.
    ~BulletCity() {
        for (Walker& walker : walkers) {
            world.removeAction(walker.controller.get());
            world.removeCollisionObject(walker.ghost.get());
        }
        for (auto* list : {&boxes, &bodies})
            for (auto& body : *list) world.removeRigidBody(body.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }

    // Makes a dynamic body, adds it to the world and hands ownership to the caller, while its
    // motion state stays in motions. With a drag of 2 each step should keep 1 - 2 * 0.02 = 0.96 of
    // the spin. That is 0.96 ^ 50, or about 0.13, over a second, so the damping is about 0.87. A
    // drag above 50 is clamped to keep nothing.
    std::unique_ptr<btRigidBody> Body(btCollisionShape& aShape, float aMass, platform::Vector3 aAt,
                                      float aAngularDrag) {
        btVector3 inertia;
        aShape.calculateLocalInertia(aMass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), ToBt(aAt))));
        auto body = std::make_unique<btRigidBody>(aMass, motions.back().get(), &aShape, inertia);
        // The platform's angular drag takes drag * step of the spin each step; Bullet keeps
        // (1 - damping) ^ step of it, so this damping keeps the same share.
        body->setDamping(0.0f, 1.0f - std::pow(std::max(0.0f, 1.0f - aAngularDrag * kStep), 1.0f / kStep));
        world.addRigidBody(body.get());
        return body;
    }

    // Holds the body up with a spring and damper at each of four wheels, then drives and turns it.
    // Forces are scaled by mass, so the constants act as accelerations. At rest on level ground 4
    // * 60 * (1 - distance) balances 9.81, which puts the centre about 0.96 m up.
    void Suspend(btRigidBody& aBody) {
        const btTransform& place = aBody.getWorldTransform();
        const btVector3 up = place.getBasis().getColumn(1);
        const float mass = 1.0f / aBody.getInvMass();
        for (const platform::Vector3 wheel :
             {platform::Vector3{-1, 0, 1.5f}, platform::Vector3{1, 0, 1.5f}, platform::Vector3{-1, 0, -1.5f},
              platform::Vector3{1, 0, -1.5f}}) {
            const btVector3 origin = place * ToBt(wheel);
            const btVector3 to = origin - up;
            btCollisionWorld::ClosestRayResultCallback hit(origin, to);
            hit.m_collisionFilterMask = kStaticGroup;  // the street alone (layer 0 in the platform's city)
            world.rayTest(origin, to, hit);
            if (!hit.hasHit()) continue;
            // The ray is one metre long because up has unit length, so the hit fraction is also
            // the distance in metres.
            const float distance = hit.m_closestHitFraction;
            const btVector3 relative = origin - aBody.getCenterOfMassPosition();
            // Positive while the wheel point sinks towards the street. At a distance of 0.9 and a
            // sinking speed of 0.5 the push is 60 * 0.1 + 8 * 0.5 = 10 per unit of mass.
            const float closing = -aBody.getVelocityInLocalPoint(relative).dot(up);
            aBody.applyForce(up * ((60.0f * (1.0f - distance) + 8.0f * closing) * mass), relative);
        }
        aBody.applyCentralForce(place.getBasis() * btVector3(0, 0, 6.0f * mass));
        aBody.applyTorque(place.getBasis() * btVector3(0, 0.3f * mass, 0));
        aBody.activate(true);
    }

    // Forces and walking directions are set before the step that uses them. Bullet clears the
    // applied forces after stepping, so Suspend has to run again each frame.
    void Frame() {
        for (auto& box : boxes) box->activate(true);
        for (auto& body : bodies) Suspend(*body);
        for (Walker& walker : walkers) {
            // Half a radian a second at 13 m/s gives a circle of 26 m radius, walked in about 12.6
            // s. The phase starts each walker one radian after the one before.
            const float angle = static_cast<float>(time) * 0.5f + walker.phase;
            // Bullet takes the walk direction as a displacement per step, not a speed: 13 m/s
            // becomes 0.26 m.
            walker.controller->setWalkDirection(btVector3(std::cos(angle), 0, std::sin(angle)) *
                                                (13.0f * kStep));
        }
        // Zero substeps makes Bullet run exactly one step of the given length, without collecting
        // leftover time or interpolating.
        world.stepSimulation(kStep, 0, kStep);
        time += kStep;
    }
};

// Argument: which movers, as in bench_physics (1 boxes, 2 walkers, 4 four-ray bodies; 7 all of
// them; 15 all of them on the fine street mesh).
void StepOfTheBusyCityOnBullet(benchmark::State& aState) {
    const auto movers = aState.range(0);
    scenes::BusyCityCounts counts;
    counts.boxes = (movers & 1) ? 300 : 0;
    counts.walkers = (movers & 2) ? 50 : 0;
    counts.bodies = (movers & 4) ? 30 : 0;
    counts.fineStreet = (movers & 8) != 0;
    if (bench::Tiny())
        counts = {std::min(counts.boxes, 3), std::min(counts.walkers, 2), std::min(counts.bodies, 2),
                  counts.fineStreet};
    BulletCity city(counts);
    // Lets the boxes drop and the suspension settle before timing starts.
    for (int i = 0; i < bench::Count(50, 2); ++i) city.Frame();
    for (auto _ : aState) city.Frame();
    aState.counters["objects"] = city.world.getNumCollisionObjects();
    if (!city.bodies.empty()) {
        double height = 0;
        for (const auto& body : city.bodies) height += body->getWorldTransform().getOrigin().y();
        aState.counters["height"] = height / static_cast<double>(city.bodies.size());
    }
}
BENCHMARK(StepOfTheBusyCityOnBullet)->Arg(7)->Arg(15)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
