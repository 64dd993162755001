#pragma once
// The busy city of the physics benchmarks, built in the current world: a 400 m square street mesh
// with 400 buildings of 12 triangles (merged into static batches as a loaded scene is), boxes in
// stacks of three in the streets, walkers going round in circles and four-ray bodies driving
// about. The street is cut into 20 m cells (the width of the generated city's roads) so that
// movers meet cell edges as they do on a real street; `fineStreet` cuts it into 2 m cells, a
// hundred times the triangles.
//
// The same layout is available as plain numbers (BusyCityLayout) so that a variant written on
// Bullet directly builds exactly the same bodies.
#include <memory>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/physics/MeshSource.h"

namespace platform {
class Rigidbody;
class CharacterController;
}  // namespace platform

namespace scenes {

struct BusyCityCounts {
    int boxes = 300;
    int walkers = 50;
    int bodies = 30;  // four-ray bodies
    bool fineStreet = false;
};

// Where everything goes; shared by the platform scene and the plain Bullet variant.
namespace BusyCityLayout {
constexpr float kCity = 400.0f;
constexpr int kBuildings = 400;
constexpr int kBuildingLayer = 13;
constexpr float kWalkerRadius = 0.25f;
constexpr float kWalkerHeight = 1.85f;
constexpr float kBodyMass = 1200.0f;
inline const platform::Vector3 kBodySize{2, 0.6f, 3};

std::shared_ptr<platform::TriangleMesh> StreetMesh(int aCells);
// A unit block standing on y = 0 (1 wide, 1 high, 1 deep), faces outwards.
std::shared_ptr<platform::TriangleMesh> BlockMesh();
platform::Vector3 BuildingPosition(int aIndex);
platform::Vector3 BuildingScale(int aIndex);
platform::Vector3 BoxPosition(int aIndex);
platform::Vector3 WalkerFeet(int aIndex);
platform::Vector3 BodyPosition(int aIndex);
}  // namespace BusyCityLayout

struct BusyCity {
    std::vector<platform::Rigidbody*> boxes;
    std::vector<platform::CharacterController*> walkers;
    std::vector<platform::Rigidbody*> bodies;

    // Builds the city in the current world; the world needs a PhysicsWorld (static geometry is
    // built here).
    static BusyCity Build(const BusyCityCounts& aCounts);
};

}  // namespace scenes
