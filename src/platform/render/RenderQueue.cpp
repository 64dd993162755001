/*
 * Turns the live renderers and static batches into the sorted draw lists of a camera.
 * FrameDrawList::Collect gathers the candidates without regard to a camera; Build then culls them
 * for one camera, splits them into opaque and blended, sorts both and lets Merge fold small opaque
 * meshes into shared draws. Merge relies on the near-to-far order, so it must come after the sort.
 * Items hold plain pointers to renderers, batches and materials, so a list must not outlive them.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/StaticBatching.h"

namespace platform {

// A renderer without a material gets a lit surface if it is a mesh, and a vertex-alpha effect
// otherwise. The fallbacks are static because draw items keep their address.
const Material& RenderQueue::MaterialOf(const Renderer& aRenderer) {
    static const Material kSurface("Default-Surface", MaterialKind::Lit);
    static const Material kEffect("Default-Effect", MaterialKind::VertexAlpha);
    if (const Material* own = aRenderer.material().get()) return *own;
    return dynamic_cast<const MeshRenderer*>(&aRenderer) ? kSurface : kEffect;
}

bool RenderQueue::Mergeable(const Material& aMaterial) {
    return aMaterial.kind == MaterialKind::Lit || aMaterial.kind == MaterialKind::Unlit;
}

const std::shared_ptr<Material>& RenderQueue::MergedMaterial(const Material& aMaterial) {
    using Key = std::tuple<MaterialKind, const Texture*, float, float, float, float, bool>;
    // Colour is left out of the key and the merged material is white, so a red and a blue material
    // that agree on everything else land in one group. Entries stay for the whole run, which keeps
    // the returned reference valid and lets Merge compare groups by address.
    static std::map<Key, std::shared_ptr<Material>> materials;
    const Key key{aMaterial.kind,
                  aMaterial.mainTexture.get(),
                  aMaterial.mainTextureOffset.x,
                  aMaterial.mainTextureOffset.y,
                  aMaterial.mainTextureScale.x,
                  aMaterial.mainTextureScale.y,
                  aMaterial.doubleSided};
    std::shared_ptr<Material>& merged = materials[key];
    if (!merged) {
        merged = std::make_shared<Material>(std::string("Merged-") + Material::KindName(aMaterial.kind),
                                            aMaterial.kind, Color::White());
        merged->mainTexture = aMaterial.mainTexture;  // kept alive: the key's pointer stays its own
        merged->mainTextureOffset = aMaterial.mainTextureOffset;
        merged->mainTextureScale = aMaterial.mainTextureScale;
        merged->doubleSided = aMaterial.doubleSided;
    }
    return merged;
}

void FrameDrawList::Collect() {
    candidates.clear();
    Renderer::Live().ForEach([this](const Renderer& aRenderer) {
        if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&aRenderer)) {
            // A batched mesh is drawn by its batch, added below; listing it here too would draw it
            // twice.
            if (meshRenderer->batch() || !meshRenderer->mesh()) return;
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&aRenderer)) {
            if (particles->particleCount() == 0) return;
        }
        // The distance stays 0 until Build measures it for a camera.
        candidates.push_back({DrawItem{&aRenderer, nullptr, &RenderQueue::MaterialOf(aRenderer), 0.0f},
                              aRenderer.bounds(), aRenderer.sceneObject().layer()});
    });
    static const Material kSurface("Default-Surface", MaterialKind::Lit);
    for (const auto& batch : StaticBatching::batches()) {
        candidates.push_back(
            {DrawItem{nullptr, batch.get(), batch->material ? batch->material.get() : &kSurface, 0.0f},
             batch->bounds(), batch->layer});
    }
}

RenderQueue RenderQueue::Build(const Camera& aCamera, float aDrawDistance) {
    FrameDrawList list;
    list.Collect();
    RenderQueue queue;
    Build(aCamera, aDrawDistance, list, queue);
    return queue;
}

void RenderQueue::Build(const Camera& aCamera, float aDrawDistance, const FrameDrawList& aList,
                        RenderQueue& aQueue) {
    RenderQueue& queue = aQueue;
    // Clearing keeps the vectors' memory, so a queue reused from frame to frame rarely allocates.
    queue.opaque.clear();
    queue.blended.clear();
    const CameraCulling culling = aCamera.Culling(aDrawDistance);
    for (const FrameDrawList::Candidate& candidate : aList.candidates) {
        if (!culling.ShouldDraw(candidate.layer, candidate.bounds)) continue;
        DrawItem item = candidate.item;
        // Measured to the centre of the bounds, so a large object may sort behind a small one
        // though its near side is closer.
        item.distance = Vector3::Distance(candidate.bounds.center, culling.eye);
        (item.material->isBlended() ? queue.blended : queue.opaque).push_back(item);
    }
    // Near to far: hidden surfaces fail the depth test before they are shaded.
    std::stable_sort(queue.opaque.begin(), queue.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Far to near, as blending needs what lies behind to be drawn already.
    std::stable_sort(queue.blended.begin(), queue.blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    queue.Merge();
}

// Groups the small opaque meshes by their merged material; a group of one stays as it was. A
// merged draw takes the place of its nearest part in the near-to-far order.
void RenderQueue::Merge() {
    parts.clear();
    pGroupOf.assign(opaque.size(), -1);
    std::vector<const Material*> groups;  // the merged material of each group
    std::vector<int> sizes;
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        const DrawItem& item = opaque[i];
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(item.renderer);
        if (!meshRenderer || item.batch || !Mergeable(*item.material)) continue;
        const Mesh* mesh = meshRenderer->mesh();
        if (!mesh || mesh->vertexCount() > kMergeVertices) continue;
        const Material* merged = MergedMaterial(*item.material).get();
        const auto found = std::find(groups.begin(), groups.end(), merged);
        // Taken before the push_back, which would invalidate the iterator; for a new material it
        // equals the old size, the index the group is about to get.
        pGroupOf[i] = static_cast<int>(found - groups.begin());
        if (found == groups.end()) {
            groups.push_back(merged);
            sizes.push_back(0);
        }
        ++sizes[static_cast<std::size_t>(pGroupOf[i])];
    }
    if (groups.empty()) return;
    std::vector<int> first(groups.size(), -1);  // where each group's parts start
    int next = 0;
    // Gives each group of two or more its own run in parts: sizes 3, 1, 2 give starts 0, -1, 3 and
    // 5 parts in all.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (sizes[g] < 2) continue;
        first[g] = next;
        next += sizes[g];
    }
    parts.resize(static_cast<std::size_t>(next));
    std::vector<int> filled(groups.size(), 0);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        const int g = pGroupOf[i];
        if (g < 0 || first[static_cast<std::size_t>(g)] < 0) {
            // Compacts in place: kept never passes i, so no unread item is overwritten.
            opaque[kept++] = opaque[i];
            continue;
        }
        const auto group = static_cast<std::size_t>(g);
        parts[static_cast<std::size_t>(first[group] + filled[group])] =
            static_cast<const MeshRenderer*>(opaque[i].renderer);
        // The first part met is the nearest and places the merged draw; later parts only fill the
        // run. With groups A B A A, the list becomes merged A, then B.
        if (filled[group]++ == 0) {
            DrawItem merged;
            merged.material = groups[group];
            merged.distance = opaque[i].distance;
            merged.firstPart = first[group];
            merged.partCount = sizes[group];
            opaque[kept++] = merged;
        }
    }
    opaque.resize(kept);
}

}  // namespace platform

namespace platform {

bool DrawsBehind(const Camera& aBack, const Camera& aFront) {
    // A front camera that clears only depth leaves the back picture visible wherever it draws
    // nothing.
    if (&aBack == &aFront || aFront.clearFlags != CameraClearFlags::Depth) return false;
    if (aBack.clearFlags != CameraClearFlags::Skybox && aBack.clearFlags != CameraClearFlags::Depth)
        return false;
    const ViewRect back = aBack.pixelRect();
    // Both must cover exactly the same pixels, and at least one in each direction; a front camera
    // on half the screen doesn't count.
    return back.width >= 1.0f && back.height >= 1.0f && back == aFront.pixelRect();
}

}  // namespace platform
