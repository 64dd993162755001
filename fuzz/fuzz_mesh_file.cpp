// Any text as a mesh file. A refused file is fine; a loaded mesh must be whole (every index names a
// vertex, every attribute list matches the vertices, the bounds hold every vertex) and must read
// back the same from what the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/MeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool quiet = (platform::Log::SetTerminalEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    const platform::MeshFileResult result = platform::MeshFile::Parse(text, "fuzz.mesh");
    if (!result.mesh) {
        if (result.error.rfind("fuzz.mesh:", 0) != 0) std::abort();
        return 0;
    }
    const platform::Mesh& mesh = *result.mesh;
    const std::size_t vertices = mesh.vertices().size();
    if (mesh.triangles().size() % 3 != 0) std::abort();
    for (std::uint32_t index : mesh.triangles())
        if (index >= vertices) std::abort();
    if (mesh.normals().size() != vertices || mesh.colors().size() != vertices || mesh.uv().size() != vertices)
        std::abort();
    platform::Bounds grown = mesh.bounds();
    grown.extents += platform::Vector3(1e-3f, 1e-3f, 1e-3f) + grown.extents * 1e-5f;
    for (const platform::Vector3& vertex : mesh.vertices())
        if (!grown.Contains(vertex)) std::abort();
    const platform::MeshFileResult again =
        platform::MeshFile::Parse(platform::MeshFile::Write(mesh), "again.mesh");
    if (!again.mesh || again.mesh->vertices() != mesh.vertices() ||
        again.mesh->triangles() != mesh.triangles())
        std::abort();
    return 0;
}
