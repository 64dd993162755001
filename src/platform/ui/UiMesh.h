#pragma once
// The geometry an interface element generates: triangles in the element's own rectangle space
// (canvas units, origin at the element's pivot), each vertex with a texture coordinate and a
// colour. Mesh effects (outline, shadow, gradients) rewrite it before it is drawn.
#include <cstdint>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace platform {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    std::uint32_t AddVertex(Vector2 aPosition, Vector2 aUv, Color aColor) {
        vertices.push_back({aPosition, aUv, aColor});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // A rectangle with the matching rectangle of texture coordinates.
    void AddQuad(const Rect& aRect, const Rect& aUv, Color aColor) {
        const std::uint32_t first = AddVertex(aRect.min(), aUv.min(), aColor);
        AddVertex({aRect.x, aRect.yMax()}, {aUv.x, aUv.yMax()}, aColor);
        AddVertex(aRect.max(), aUv.max(), aColor);
        AddVertex({aRect.xMax(), aRect.y}, {aUv.xMax(), aUv.y}, aColor);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
    // Total area of the triangles (tests and fill checks).
    float Area() const {
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector2 a = vertices[indices[i]].position;
            const Vector2 b = vertices[indices[i + 1]].position;
            const Vector2 c = vertices[indices[i + 2]].position;
            const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            area += cross < 0 ? -cross * 0.5f : cross * 0.5f;
        }
        return area;
    }
};

}  // namespace platform
