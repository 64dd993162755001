#pragma once
// The mesh file (".mesh"): a text file, one record a line, "#" starts a comment.
//
//   mesh 1                          first record: the format version
//   v  x y z                        a vertex position; optionally followed by
//      [nx ny nz [u v [r g b [a]]]] its normal, texture coordinates and colour (0..1)
//   f  i j k                        a triangle of vertex numbers counted from 0, clockwise
//                                   seen from its front
//
// Vertices without a normal get computed ones. A fault names the file and the line, and nothing
// is loaded.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace platform {

struct MeshFileResult {
    std::shared_ptr<Mesh> mesh;  // null on a fault
    std::string error;           // "<name>:<line>: ..." on a fault
};

namespace MeshFile {

// aName (a path or resource name) appears in errors and becomes the mesh name.
[[nodiscard]] MeshFileResult Parse(std::string_view aText, const std::string& aName);
MeshFileResult Load(const std::filesystem::path& aPath);
// The text of a mesh (every attribute written), for tools and tests.
std::string Write(const Mesh& aMesh);

}  // namespace MeshFile

}  // namespace platform
