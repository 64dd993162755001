#pragma once
// Hands the meshes of MeshFilters to physics (MeshSource): a box collider added to an object with a
// mesh fits the mesh's bounds, a mesh collider takes its triangles. The triangles of one mesh are
// made once per change of the mesh and shared. RegisterRenderKinds installs it.
namespace platform {

void InstallPhysicsMeshes();

}  // namespace platform
