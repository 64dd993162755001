#pragma once
// Procedural meshes with normals, texture coordinates and one vertex colour (white unless given).
// Sizes follow the usual primitives: the box is 1 m on each side and centred; the sphere has a
// radius of 0.5; capsule and cylinder are 2 m tall with a radius of 0.5; the cone is 1 m tall with
// its base at y = -0.5; the wedge fills the unit box under a ramp that climbs from the bottom of
// its front face (+z) to the top of its back face (-z); the plane is 10 x 10 m facing up; the quad
// is 1 x 1 m facing -z (towards a camera that looks along +z). All are centred on the origin.
#include <memory>

#include "platform/core/Vector.h"
#include "platform/render/Mesh.h"

namespace platform {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Wedge, Plane, Quad };

namespace MeshPrimitives {

std::shared_ptr<Mesh> Create(PrimitiveType aType, Color aColor = Color::White());
std::shared_ptr<Mesh> Box(Vector3 aSize = Vector3::One(), Color aColor = Color::White());
std::shared_ptr<Mesh> Sphere(float aRadius = 0.5f, int aSegments = 24, int aRings = 16,
                             Color aColor = Color::White());
std::shared_ptr<Mesh> Capsule(float aRadius = 0.5f, float aHeight = 2.0f, int aSegments = 24,
                              Color aColor = Color::White());
std::shared_ptr<Mesh> Cylinder(float aRadius = 0.5f, float aHeight = 2.0f, int aSegments = 24,
                               Color aColor = Color::White());
std::shared_ptr<Mesh> Cone(float aRadius = 0.5f, float aHeight = 1.0f, int aSegments = 24,
                           Color aColor = Color::White());
std::shared_ptr<Mesh> Wedge(Vector3 aSize = Vector3::One(), Color aColor = Color::White());
std::shared_ptr<Mesh> Plane(float aSize = 10.0f, int aCells = 10, Color aColor = Color::White());
std::shared_ptr<Mesh> Quad(float aSize = 1.0f, Color aColor = Color::White());

// The size a primitive has by itself (the plane's and the quad's flat axis is 0).
Vector3 NaturalSize(PrimitiveType aType);
// A white primitive stretched to aSize along its axes (a flat axis keeps its 0), shared by every
// caller asking for the same type and size while anyone holds it. Shared meshes must not be changed.
std::shared_ptr<Mesh> Shared(PrimitiveType aType, Vector3 aSize);

// The type of a name ("Box", "Sphere" ... as spelled above); false for another name.
[[nodiscard]] bool ParsePrimitiveType(const char* aName, PrimitiveType& aType);

}  // namespace MeshPrimitives

}  // namespace platform
