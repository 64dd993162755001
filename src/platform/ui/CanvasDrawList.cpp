/*
 * Turns the laid out graphics into one vertex and index buffer with draw commands. Layout runs
 * first, then the graphics are collected with their clip and group opacity, and each mesh is moved
 * to screen pixels and appended in drawing order. The list's buffers are cleared, not replaced, so
 * one list can serve many frames.
 */
#include "platform/ui/CanvasDrawList.h"

#include "platform/core/Matrix4x4.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGraphics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace platform {

void BuildCanvasDrawList(CanvasDrawList& aList) {
    aList.Clear();
    aList.screenSize = Canvas::screenSize();
    Canvas::ForceUpdateCanvases();
    const std::vector<CanvasGraphic> graphics = CollectCanvasGraphics();
    for (const CanvasGraphic& entry : graphics)
        if (const auto* text = dynamic_cast<const Text*>(entry.graphic); text && text->font) text->font->BeginFrame();

    UiMesh mesh;
    for (const CanvasGraphic& entry : graphics) {
        Graphic& graphic = *entry.graphic;
        Color tint = graphic.tint();
        tint.a *= entry.alpha;
        // Fully transparent graphics are skipped before their mesh is built.
        if (graphic.color().a * tint.a <= 0.0f) continue;
        graphic.BuildMesh(mesh);
        if (mesh.empty()) continue;

        const Matrix4x4 placement = graphic.transform().localToWorldMatrix();
        const auto first = static_cast<std::uint32_t>(aList.vertices.size());
        for (const UiVertex& vertex : mesh.vertices) {
            const Vector3 screen = placement.MultiplyPoint({vertex.position.x, vertex.position.y, 0.0f});
            aList.vertices.push_back({{screen.x, screen.y}, vertex.uv, vertex.color * tint});
        }
        const auto firstIndex = static_cast<std::uint32_t>(aList.indices.size());
        // Mesh indices count from the graphic's own first vertex: with 4 vertices already in the
        // list, index 2 becomes 6.
        for (std::uint32_t index : mesh.indices) aList.indices.push_back(first + index);
        const auto count = static_cast<std::uint32_t>(mesh.indices.size());

        const UiTexture* texture = graphic.mainTexture();
        if (!aList.commands.empty()) {
            CanvasDrawCommand& last = aList.commands.back();
            // Only the last command may be extended, since joining an earlier one would change
            // what covers what. The clip box counts only when both are clipped.
            const bool sameClip = last.clipped == entry.clipped && (!entry.clipped || last.clip == entry.clip);
            if (last.texture == texture && sameClip) {
                last.indexCount += count;
                continue;
            }
        }
        aList.commands.push_back({texture, entry.clipped, entry.clip, firstIndex, count});
    }
}

}  // namespace platform
