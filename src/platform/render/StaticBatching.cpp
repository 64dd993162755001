#include "platform/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

std::vector<std::unique_ptr<StaticBatch>>& Batches() {
    static std::vector<std::unique_ptr<StaticBatch>> batches;
    return batches;
}

}  // namespace

bool StaticBatch::Refresh() {
    bool changed = false;
    std::erase_if(pMembers, [&](Member& aMember) {
        MeshRenderer* renderer = aMember.renderer.Get();
        const bool stays = renderer && renderer->isActiveAndEnabled() &&
                           renderer->transform().localToWorldMatrix() == aMember.placement;
        if (stays) return false;
        if (renderer) renderer->SetBatch(nullptr);
        changed = true;
        return true;
    });
    if (changed && !pMembers.empty()) {
        std::vector<std::uint32_t> triangles;
        for (const Member& member : pMembers)
            triangles.insert(triangles.end(), member.triangles.begin(), member.triangles.end());
        mesh.SetTriangles(std::move(triangles));
    }
    return !pMembers.empty();
}

int StaticBatching::Combine(SceneObject& aRoot) {
    using Key = std::tuple<const Material*, int, bool, int, int>;
    std::map<Key, StaticBatch*> open;
    int merged = 0;
    for (MeshRenderer* renderer : aRoot.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* source = renderer->mesh();
        if (!renderer->isStatic || renderer->batch() || !renderer->isActiveAndEnabled() || !source) continue;
        const Vector3 centre = renderer->bounds().center;
        const Key key{renderer->material().get(), renderer->sceneObject().layer(), renderer->castShadows,
                      static_cast<int>(std::floor(centre.x / kCellSize)),
                      static_cast<int>(std::floor(centre.z / kCellSize))};
        StaticBatch*& batch = open[key];
        if (!batch) {
            Batches().push_back(std::make_unique<StaticBatch>());
            batch = Batches().back().get();
            batch->material = renderer->material();
            batch->layer = renderer->sceneObject().layer();
            batch->castShadows = renderer->castShadows;
        }
        StaticBatch::Member member{renderer, renderer->transform().localToWorldMatrix(), {}};
        const auto first = static_cast<std::uint32_t>(batch->mesh.vertexCount());
        batch->mesh.Append(*source, member.placement);
        for (std::uint32_t index : source->triangles()) member.triangles.push_back(first + index);
        batch->pMembers.push_back(std::move(member));
        renderer->SetBatch(batch);
        ++merged;
    }
    return merged;
}

void StaticBatching::Refresh() {
    std::erase_if(Batches(), [](const std::unique_ptr<StaticBatch>& aBatch) { return !aBatch->Refresh(); });
}

const std::vector<std::unique_ptr<StaticBatch>>& StaticBatching::batches() { return Batches(); }

void StaticBatching::Clear() {
    for (const auto& batch : Batches()) {
        for (const auto& member : batch->pMembers) {
            if (MeshRenderer* renderer = member.renderer.Get()) renderer->SetBatch(nullptr);
        }
    }
    Batches().clear();
}

}  // namespace platform
