/*
 * Picks the mesh a filter holds: a path goes through the one loader all filters share, a primitive
 * name or size through the shared primitives. The loader must be installed before a path is set,
 * because a failed path is kept but not tried again here.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshPrimitives.h"

namespace platform {
namespace {

MeshFilter::MeshLoader& Loader() {
    static MeshFilter::MeshLoader loader;
    return loader;
}

}  // namespace

void MeshFilter::SetMeshLoader(MeshLoader aLoader) { Loader() = std::move(aLoader); }

void MeshFilter::SetMeshPath(std::string aPath) {
    if (aPath.empty()) return;
    pMeshPath = std::move(aPath);
    if (!Loader()) {
        Log::Warning("[MeshFilter] No mesh loader for " + pMeshPath + " on " + objectName() + ".");
        pMesh.reset();
        return;
    }
    pMesh = Loader()(pMeshPath);
    if (!pMesh) Log::Warning("[MeshFilter] No mesh " + pMeshPath + " for " + objectName() + ".");
}

void MeshFilter::SetPrimitive(std::string aName) {
    if (aName.empty()) return;
    PrimitiveType type;
    if (!MeshPrimitives::ParsePrimitiveType(aName.c_str(), type)) {
        Log::Warning("[MeshFilter] " + objectName() + ": \"" + aName +
                     "\" is not a primitive (Box, Sphere, Capsule, Cylinder, Cone, Wedge, Plane, Quad).");
        return;
    }
    pPrimitive = std::move(aName);
    BuildPrimitive();
}

void MeshFilter::SetSize(Vector3 aSize) {
    pSize = aSize;
    // A flag is needed because no value of pSize can mean "not given"; without it BuildPrimitive
    // takes the natural size.
    pSizeSet = true;
    // Does nothing until a primitive is named, so size and name may be set in either order.
    BuildPrimitive();
}

void MeshFilter::BuildPrimitive() {
    PrimitiveType type;
    if (pPrimitive.empty() || !MeshPrimitives::ParsePrimitiveType(pPrimitive.c_str(), type)) return;
    pMesh = pSizeSet ? MeshPrimitives::Shared(type, pSize)
                     : MeshPrimitives::Shared(type, MeshPrimitives::NaturalSize(type));
}

}  // namespace platform
