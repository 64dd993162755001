/*
 * Merges static renderers into shared meshes and keeps those meshes true to their members.
 * Combining finds or opens a batch by drawn material, layer, shadow casting, ground cell and
 * baking, appends the mesh and points the renderer at its batch. Refreshing then drops members
 * that no longer match what was merged, recolours the rest where needed and deletes emptied
 * batches. A renderer's batch pointer and its member entry are set and cleared together, so no
 * renderer is left pointing at a deleted batch.
 */
#include "platform/render/StaticBatching.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

namespace platform {
namespace {

std::vector<std::unique_ptr<StaticBatch>>& Batches() {
    static std::vector<std::unique_ptr<StaticBatch>> batches;
    return batches;
}

}  // namespace

bool StaticBatch::Refresh() {
    bool changed = false;
    bool recolour = false;
    // The predicate also does work: it updates change counts, notes recolouring and releases the
    // renderers of members it drops.
    std::erase_if(pMembers, [&](Member& aMember) {
        MeshRenderer* renderer = aMember.renderer.Get();
        // The placement is compared only when the transform counted a change since the last look.
        const auto placed = [&] {
            const Transform& transform = renderer->transform();
            if (transform.changeCount() == aMember.changes) return true;
            if (!(transform.localToWorldMatrix() == aMember.placement)) return false;
            // The count rose but the matrix is equal, for example after a move and back; storing
            // the new count spares the matrix comparison next time.
            aMember.changes = transform.changeCount();
            return true;
        };
        // The order matters: the null test must come first, because the later tests and the lambda
        // dereference the renderer.
        const bool stays =
            renderer && renderer->isActiveAndEnabled() && placed() && renderer->material() == aMember.source;
        if (stays) {
            recolour = recolour || (pBaked && aMember.source && !(aMember.source->color == aMember.baked));
            return false;
        }
        if (renderer) renderer->SetBatch(nullptr);
        changed = true;
        return true;
    });
    // Only the index list is rebuilt. The vertices of dropped members stay in the mesh unused, so
    // the firstVertex and the stored indices of the remaining members stay valid.
    if (changed && !pMembers.empty()) {
        std::vector<std::uint32_t> triangles;
        for (const Member& member : pMembers)
            triangles.insert(triangles.end(), member.triangles.begin(), member.triangles.end());
        mesh.SetTriangles(std::move(triangles));
    }
    if (recolour) {
        std::vector<Color> colors = mesh.colors();
        for (Member& member : pMembers) {
            if (!member.source || member.source->color == member.baked) continue;  // (baked batches only)
            // The renderer can be dereferenced without a test, since members whose renderer is
            // gone were erased above.
            const Mesh* source = member.renderer->mesh();
            const Color tint = member.source->color;
            for (std::uint32_t i = 0; i < member.vertexCount; ++i) {
                // Starts from the source mesh's colours, not the batch's, which already contain
                // the old tint and would be multiplied twice. A source red of 0.5 under a tint of
                // 0.8 gives 0.4; vertices without a colour count as white.
                const Color c = source && i < source->colors().size() ? source->colors()[i] : Color::White();
                colors[member.firstVertex + i] = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            }
            member.baked = tint;
        }
        mesh.SetColors(std::move(colors));
    }
    return !pMembers.empty();
}

int StaticBatching::Combine(SceneObject& aRoot) {
    int merged = 0;
    for (MeshRenderer* renderer : aRoot.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* source = renderer->mesh();
        // Skipping renderers that already have a batch lets Combine run again on the same root
        // without merging anything twice.
        if (!renderer->isStatic || renderer->batch() || !renderer->isActiveAndEnabled() || !source) continue;
        const Vector3 centre = renderer->bounds().center;
        const Material& own = RenderQueue::MaterialOf(*renderer);
        const bool baked = RenderQueue::Mergeable(own);
        const std::shared_ptr<Material> drawn =
            baked ? RenderQueue::MergedMaterial(own) : renderer->material();
        // floor keeps the cells equally wide across zero: x = -30 falls in cell -1 and x = 30 in
        // cell 0, where a plain cast would put both in 0. The centre of the bounds decides, so a
        // large mesh can reach beyond its cell.
        const int cellX = static_cast<int>(std::floor(centre.x / kCellSize));
        const int cellZ = static_cast<int>(std::floor(centre.z / kCellSize));
        const int layer = renderer->sceneObject().layer();
        StaticBatch* batch = nullptr;
        for (const auto& open : Batches()) {
            if (open->material == drawn && open->layer == layer &&
                open->castShadows == renderer->castShadows && open->pCellX == cellX &&
                open->pCellZ == cellZ && open->pBaked == baked) {
                batch = open.get();
                break;
            }
        }
        if (!batch) {
            Batches().push_back(std::make_unique<StaticBatch>());
            batch = Batches().back().get();
            batch->material = drawn;
            batch->layer = layer;
            batch->castShadows = renderer->castShadows;
            batch->pBaked = baked;
            batch->pCellX = cellX;
            batch->pCellZ = cellZ;
        }
        StaticBatch::Member member{
            renderer, renderer->transform().localToWorldMatrix(), {}, {}, Color::White(), 0, 0};
        member.source = renderer->material();
        member.changes = renderer->transform().changeCount();  // read after the placement above
        if (baked) member.baked = own.color;
        // Taken before Append, while the vertex count is still the index at which this member's
        // vertices will start.
        member.firstVertex = static_cast<std::uint32_t>(batch->mesh.vertexCount());
        member.vertexCount = static_cast<std::uint32_t>(source->vertexCount());
        const std::size_t firstIndex = batch->mesh.triangles().size();
        batch->mesh.Append(*source, member.placement, member.baked);
        // Copies the indices as they stand in the batch mesh, so that Refresh can join the lists
        // of the remaining members without offsetting them again.
        member.triangles.assign(batch->mesh.triangles().begin() + static_cast<std::ptrdiff_t>(firstIndex),
                                batch->mesh.triangles().end());
        batch->pMembers.push_back(std::move(member));
        renderer->SetBatch(batch);
        ++merged;
    }
    return merged;
}

void StaticBatching::Refresh() {
    // Erasing a batch here is safe for its renderers: it reports false only once its last member
    // has been released.
    std::erase_if(Batches(), [](const std::unique_ptr<StaticBatch>& aBatch) { return !aBatch->Refresh(); });
}

const std::vector<std::unique_ptr<StaticBatch>>& StaticBatching::batches() { return Batches(); }

void StaticBatching::Clear() {
    for (const auto& batch : Batches()) {
        for (const auto& member : batch->pMembers) {
            // The reference can be empty when a renderer was destroyed since the last refresh.
            if (MeshRenderer* renderer = member.renderer.Get()) renderer->SetBatch(nullptr);
        }
    }
    Batches().clear();
}

}  // namespace platform
