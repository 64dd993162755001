/*
 * Builds a graphic's triangles in two stages: the kind's own PopulateMesh fills a cleared mesh,
 * then the active mesh modifiers on the same object rewrite it in turn. Shadow and Outline put
 * their recoloured copies first and the incoming triangles last, so in index order the original is
 * drawn over its copies. Since a modifier receives the previous one's result, stacked effects also
 * copy each other's copies.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Adds the RectTransform when there is none, so even the const overload can change the object.
RectTransform& Graphic::rectTransform() {
    if (RectTransform* existing = GetComponent<RectTransform>()) return *existing;
    return sceneObject().AddComponent<RectTransform>();
}

const RectTransform& Graphic::rectTransform() const { return const_cast<Graphic*>(this)->rectTransform(); }

Canvas* Graphic::canvas() const { return rectTransform().rootCanvas(); }

void Graphic::OnCreate() { rectTransform(); }

void Graphic::BuildMesh(UiMesh& aMesh) {
    aMesh.Clear();
    PopulateMesh(aMesh);
    for (MeshModifier* modifier : sceneObject().GetComponents<MeshModifier>())
        if (modifier->isActiveAndEnabled()) modifier->ModifyMesh(aMesh);
}

void Shadow::AddCopy(const UiMesh& aSource, UiMesh& aTarget, Vector2 aOffset) const {
    // Appended indices shift by the vertices already present: with 4 in the target, source index 2
    // becomes 6.
    const auto first = static_cast<std::uint32_t>(aTarget.vertices.size());
    for (const UiVertex& vertex : aSource.vertices) {
        Color color = effectColor;
        if (useGraphicAlpha) color.a *= vertex.color.a;
        aTarget.vertices.push_back({vertex.position + aOffset, vertex.uv, color});
    }
    for (std::uint32_t index : aSource.indices) aTarget.indices.push_back(first + index);
}

namespace {

void AppendMesh(const UiMesh& aSource, UiMesh& aTarget) {
    const auto first = static_cast<std::uint32_t>(aTarget.vertices.size());
    aTarget.vertices.insert(aTarget.vertices.end(), aSource.vertices.begin(), aSource.vertices.end());
    for (std::uint32_t index : aSource.indices) aTarget.indices.push_back(first + index);
}

}  // namespace

void Shadow::ModifyMesh(UiMesh& aMesh) {
    if (aMesh.empty()) return;
    UiMesh result;
    AddCopy(aMesh, result, effectDistance);
    AppendMesh(aMesh, result);
    aMesh = std::move(result);
}

void Outline::ModifyMesh(UiMesh& aMesh) {
    if (aMesh.empty()) return;
    const Vector2 d{std::abs(effectDistance.x), std::abs(effectDistance.y)};
    UiMesh result;
    // Distance (1, -1) gives offsets (1, 1), (1, -1), (-1, 1), (-1, -1); a 4-vertex quad grows to
    // 20.
    for (Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        AddCopy(aMesh, result, offset);
    AppendMesh(aMesh, result);
    aMesh = std::move(result);
}

}  // namespace platform
