/*
 * Builds a repeatable crowd of static and moving bodies for measuring physics. The layout
 * functions are pure arithmetic on an index, so the same counts give the same city each time.
 * Build places the street and buildings first, has them turned into static geometry, and only then
 * adds boxes, walkers and cars, returning pointers to the moving components.
 */
#include "scenes/BusyCity.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Suspension.h"
#include "scenes/Walker.h"

namespace scenes {

using namespace platform;

namespace BusyCityLayout {

// Vertices are stored row by row along z, aCells + 1 to a row. 20 cells give 441 vertices and 800
// triangles, 200 cells give 80,000 triangles. aCells must be at least 1, as it divides the city's
// width.
std::shared_ptr<TriangleMesh> StreetMesh(int aCells) {
    auto mesh = std::make_shared<TriangleMesh>();
    const float cell = kCity / static_cast<float>(aCells);
    for (int z = 0; z <= aCells; ++z)
        for (int x = 0; x <= aCells; ++x)
            mesh->vertices.push_back(
                {-kCity / 2 + static_cast<float>(x) * cell, 0, -kCity / 2 + static_cast<float>(z) * cell});
    for (int z = 0; z < aCells; ++z) {
        for (int x = 0; x < aCells; ++x) {
            // The cell's four corners: with 20 cells, x = 3 and z = 2 give a = 45, b = 46, c = 66,
            // d = 67. The winding matches the block's top face, so the street faces up.
            const auto a = static_cast<std::uint32_t>(z * (aCells + 1) + x);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + static_cast<std::uint32_t>(aCells) + 1;
            const std::uint32_t d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
        }
    }
    return mesh;
}

std::shared_ptr<TriangleMesh> BlockMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (0.5, 0,
    // 0.5). The triangles below depend on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 1.0f : 0.0f, i & 4 ? 0.5f : -0.5f});
    // Outward-facing faces (left-handed, clockwise seen from outside).
    mesh->indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                     1, 3, 7, 1, 7, 5, 2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4};
    return mesh;
}

// Rows of 20 at 20 m spacing, centred on the origin: index 21 stands at (-170, 0, -170).
Vector3 BuildingPosition(int aIndex) {
    return {static_cast<float>(aIndex % 20) * 20.0f - 190.0f, 0,
            static_cast<float>(aIndex / 20) * 20.0f - 190.0f};
}

// The block is 1 high with its base at y = 0, so the y scale is the height, 10 to 40 m, and the
// base stays on the ground.
Vector3 BuildingScale(int aIndex) { return {8, 10.0f + static_cast<float>(aIndex % 7) * 5.0f, 8}; }

// Three consecutive indices share a stack. Index 7 is level 1 of stack 2, at (-40, 1.55, -70).
Vector3 BoxPosition(int aIndex) {
    const int stack = aIndex / 3;
    return {static_cast<float>(stack % 10) * 20.0f - 80.0f, 0.5f + static_cast<float>(aIndex % 3) * 1.05f,
            static_cast<float>(stack / 10) * 20.0f - 80.0f + 10.0f};
}

Vector3 WalkerFeet(int aIndex) {
    return {static_cast<float>(aIndex % 10) * 20.0f - 90.0f, 0,
            static_cast<float>(aIndex / 10) * 20.0f - 70.0f};
}

Vector3 BodyPosition(int aIndex) {
    return {static_cast<float>(aIndex % 6) * 20.0f - 50.0f, 1.2f,
            static_cast<float>(aIndex / 6) * 20.0f - 40.0f};
}

}  // namespace BusyCityLayout

BusyCity BusyCity::Build(const BusyCityCounts& aCounts) {
    using namespace BusyCityLayout;
    BusyCity city;
    SceneObject::Create("Street").AddComponent<MeshCollider>().SetMesh(
        StreetMesh(aCounts.fineStreet ? 200 : 20));
    // One mesh serves all buildings; only position and scale differ.
    const auto block = BlockMesh();
    for (int i = 0; i < kBuildings; ++i) {
        SceneObject& building = SceneObject::Create("Building", BuildingPosition(i));
        building.transform().SetLocalScale(BuildingScale(i));
        building.SetLayer(kBuildingLayer);
        building.AddComponent<MeshCollider>().SetMesh(block);
    }
    // Must come before the movers are created, so that only the street and buildings exist at this
    // point. Without a physics world the step is skipped.
    if (PhysicsWorld* physics = PhysicsWorld::CurrentOrNull()) physics->BuildStaticGeometry();
    for (int i = 0; i < aCounts.boxes; ++i) {
        SceneObject& box = SceneObject::Create("Box", BoxPosition(i));
        box.AddComponent<BoxCollider>();
        city.boxes.push_back(&box.AddComponent<Rigidbody>());
    }
    for (int i = 0; i < aCounts.walkers; ++i) {
        SceneObject& person = SceneObject::Create("Walker", WalkerFeet(i));
        auto& controller = person.AddComponent<CharacterController>();
        controller.SetRadius(kWalkerRadius);
        controller.SetHeight(kWalkerHeight);
        // The object's origin is at the feet, so the centre is raised by slightly more than half
        // the height (0.925).
        controller.SetCenter({0, 1.01f, 0});
        auto& motor = person.AddComponent<CharacterMotor>();
        motor.movement.maxForwardSpeed = motor.movement.maxSidewaysSpeed = motor.movement.maxBackwardsSpeed =
            13;
        motor.movement.gravity = 80;
        auto& walker = person.AddComponent<Walker>();
        // Used as an angle in radians, so neighbouring walkers head in different directions.
        walker.phase = static_cast<float>(i);
        walker.turnRate = 0.5f;
        city.walkers.push_back(&controller);
    }
    for (int i = 0; i < aCounts.bodies; ++i) {
        SceneObject& car = SceneObject::Create("Car", BodyPosition(i));
        car.AddComponent<BoxCollider>().SetSize(kBodySize);
        auto& body = car.AddComponent<Rigidbody>();
        body.SetMass(kBodyMass);
        body.SetAngularDrag(2);
        auto& suspension = car.AddComponent<Suspension>();
        suspension.drive = 6.0f;
        suspension.turn = 0.3f;
        city.bodies.push_back(&body);
    }
    return city;
}

}  // namespace scenes
