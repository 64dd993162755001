/*
 * Turns the stored points into the world-space strip to be drawn. StripPoints works it out afresh
 * on each call from the points, the transform and the public fields, so nothing needs refreshing
 * when those change; bounds calls it too and pays for a full rebuild.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace platform {
namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void LineRenderer::SetPosition(int aIndex, Vector3 aPosition) {
    if (aIndex < 0 || aIndex >= positionCount()) return;
    pPositions[static_cast<std::size_t>(aIndex)] = aPosition;
}

void LineRenderer::SetPositionCount(int aCount) {
    pPositions.resize(static_cast<std::size_t>(std::max(aCount, 0)));
}

Vector3 LineRenderer::GetPosition(int aIndex) const {
    if (aIndex < 0 || aIndex >= positionCount()) return {};
    return pPositions[static_cast<std::size_t>(aIndex)];
}

std::vector<StripPoint> LineRenderer::StripPoints() const {
    std::vector<StripPoint> points;
    const std::size_t count = pPositions.size();
    if (count < 2) return points;
    // A loop repeats the first point at the end. Three points give four entries with t at 0, 1/3,
    // 2/3 and 1, the last at point 0 with endWidth. Two points at least keep total - 1 above zero.
    const std::size_t total = loop ? count + 1 : count;
    for (std::size_t i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(total - 1);
        const Vector3 local = pPositions[i % count];
        points.push_back({useWorldSpace ? local : transform().TransformPoint(local),
                          startWidth + (endWidth - startWidth) * t, Mix(startColor, endColor, t)});
    }
    return points;
}

Bounds LineRenderer::bounds() const {
    const std::vector<StripPoint> points = StripPoints();
    if (points.empty()) return Bounds(transform().position(), Vector3());
    Bounds box(points.front().position, Vector3());
    float widest = 0.0f;
    for (const StripPoint& point : points) {
        box.Encapsulate(point.position);
        widest = std::max(widest, point.width);
    }
    // Padded on every axis, since the strip may turn any way towards the camera.
    box.extents += Vector3::One() * (widest * 0.5f);
    return box;
}

}  // namespace platform
