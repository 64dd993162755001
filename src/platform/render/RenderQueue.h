#pragma once
// What one camera draws this frame: the live renderers and static batches that pass its culling,
// opaque ones from near to far, blended ones from far to near. The GL back end draws the
// queue; the null renderer of headless runs builds it too, so culling can be checked without a
// window.
//
// Small meshes that are drawn alike are merged per camera: every opaque queued mesh renderer of
// at most kMergeVertices vertices whose material is lit or unlit is drawn in one draw with the
// others of the same kind, texture, texture placement and sidedness (characters of rigid parts,
// vehicles, props). The merged draw's material is a shared white one of that kind; the parts'
// own colours go into their vertex colours, so the picture does not change. Each part is still
// culled on its own.
//
// A frame collects what can be drawn once (FrameDrawList: each live renderer with something to
// draw and each static batch, with its material and world bounds), and every camera culls that
// list; nothing is looked up again per camera.
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace platform {

class Camera;
class MeshRenderer;
class Renderer;
class StaticBatch;

struct DrawItem {
    const Renderer* renderer = nullptr;  // or
    const StaticBatch* batch = nullptr;
    const Material* material = nullptr;  // never null: renderers without one get a default
    float distance = 0.0f;               // from the camera to the centre of the bounds
    // A merged draw (renderer and batch null): the parts are RenderQueue::parts[firstPart, +partCount).
    int firstPart = 0;
    int partCount = 0;
};

// Everything that may be drawn this frame.
struct FrameDrawList {
    struct Candidate {
        DrawItem item;
        Bounds bounds;
        int layer = 0;
    };
    std::vector<Candidate> candidates;

    // The caller refreshes the static batches first (StaticBatching::Refresh).
    void Collect();
};

struct RenderQueue {
    static constexpr int kMergeVertices = 1024;

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    std::vector<const MeshRenderer*> parts;  // of the merged draws

    // The caller refreshes the static batches once per frame first (StaticBatching::Refresh).
    static RenderQueue Build(const Camera& aCamera, float aDrawDistance);
    // From a list collected this frame; aQueue's storage is reused.
    static void Build(const Camera& aCamera, float aDrawDistance, const FrameDrawList& aList,
                      RenderQueue& aQueue);
    // The material drawn for a renderer: its own, else the default for its kind.
    static const Material& MaterialOf(const Renderer& aRenderer);
    // Whether a surface of this material can be drawn with others (its colour baked into the
    // vertex colours): lit or unlit, not blended.
    static bool Mergeable(const Material& aMaterial);
    // The shared white material a merged draw of aMaterial's surfaces uses (static batches of
    // mergeable materials use it too).
    static const std::shared_ptr<Material>& MergedMaterial(const Material& aMaterial);

private:
    void Merge();
    std::vector<int> pGroupOf;  // scratch of Merge
};

// Whether aBack (drawn just before aFront) can be drawn behind it instead: after aFront's opaque
// surfaces, at the far end of the depth range, only where aFront drew nothing. That holds when
// aFront clears only depth over exactly aBack's rectangle (so it hides aBack wherever it draws)
// and aBack keeps nothing of earlier cameras (it clears to the sky or clears depth). A sky camera
// then shades only the sky that shows between the buildings, not the whole screen.
bool DrawsBehind(const Camera& aBack, const Camera& aFront);

// Counts of the last frame.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    long long triangles = 0;
    int shadowCasters = 0;
};

}  // namespace platform
