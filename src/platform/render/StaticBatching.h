#pragma once
// Static geometry merged into few large meshes, so that the whole city draws in a few hundred
// draw calls. Combine() takes the live static MeshRenderers below a root and merges those that
// are drawn alike, share layer and shadow casting, and lie in the same 100 m square of the ground
// into one batch (renderers of later roots join the batches of earlier ones). Lit and unlit
// materials that differ only in colour are drawn alike: the batch draws with the shared white
// material of their kind (RenderQueue::MergedMaterial) and each member's colour goes into its
// vertex colours, kept up when the material's colour changes. The renderers stay what they are
// (bounds, enabling, lookups); the batch draws for them.
//
// A member leaves its batch for good as soon as it moves (its placement differs from the one it
// was merged with), stops being live, takes another material or is destroyed: the batch drops its triangles
// and the renderer draws alone again. So sinking buildings and switched-off props need no special care.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer;
class SceneObject;

class StaticBatch {
public:
    std::shared_ptr<Material> material;
    int layer = 0;
    bool castShadows = true;
    Mesh mesh{"StaticBatch"};

    int memberCount() const { return static_cast<int>(pMembers.size()); }
    const Bounds& bounds() const { return mesh.bounds(); }

private:
    friend class StaticBatching;
    struct Member {
        Ref<MeshRenderer> renderer;
        Matrix4x4 placement;
        std::vector<std::uint32_t> triangles;
        std::shared_ptr<Material> source;  // the renderer's own material
        Color baked = Color::White();      // its colour in the vertex colours (white when not baked)
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t changes = 0;  // the transform's change count when its placement was last checked
    };
    // Drops members that moved, changed material or are no longer live, and colours again those
    // whose material's colour changed; false when none is left.
    bool Refresh();

    std::vector<Member> pMembers;
    bool pBaked = false;  // drawn with a merged material, the members' colours baked
    int pCellX = 0;
    int pCellZ = 0;
};

class StaticBatching {
public:
    // Merges the live static renderers below aRoot (aRoot included) that are not in a batch yet;
    // returns the number of renderers merged.
    static int Combine(SceneObject& aRoot);
    // Checks every batch for members that left (the renderers call it before drawing a frame).
    static void Refresh();
    static const std::vector<std::unique_ptr<StaticBatch>>& batches();
    // Dissolves every batch; its renderers draw alone again.
    static void Clear();

    static constexpr float kCellSize = 100.0f;
};

}  // namespace platform
