/*
 * Keeps the points laid behind a moving object and turns them into a strip with widths and
 * colours. The late step ages and drops points before it may lay a new one; StripPoints and bounds
 * read that list and add the object's current position. Enabling empties the list, so a trail does
 * not stretch from where the object was before.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace platform {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    pPoints.clear();
}

void TrailRenderer::LateUpdate() { Advance(Time::deltaTime()); }

void TrailRenderer::Advance(float aSeconds) {
    for (TrailPoint& point : pPoints) point.age += aSeconds;
    std::erase_if(pPoints, [this](const TrailPoint& p) { return p.age >= time; });
    if (!emitting) return;
    const Vector3 here = transform().position();
    // Measured from the last laid point, not the last frame, so slow movement adds up until it
    // reaches the limit.
    if (pPoints.empty() || Vector3::Distance(pPoints.back().position, here) >= minVertexDistance) {
        pPoints.push_back({here, 0.0f});
    }
}

std::vector<StripPoint> TrailRenderer::StripPoints() const {
    std::vector<StripPoint> strip;
    if (pPoints.empty()) return strip;
    std::vector<Vector3> positions;
    positions.reserve(pPoints.size() + 1);
    const Vector3 head = transform().position();
    // The live head is skipped when it sits on the newest point, which would give a segment of
    // almost no length.
    if (emitting && Vector3::Distance(pPoints.back().position, head) > 1e-4f) positions.push_back(head);
    for (auto it = pPoints.rbegin(); it != pPoints.rend(); ++it) positions.push_back(it->position);
    if (positions.size() < 2) return strip;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Three positions give t of 0, 0.5 and 1; the return above for fewer than two keeps the
        // divisor from being zero.
        const float t = static_cast<float>(i) / static_cast<float>(positions.size() - 1);
        const Color c{
            startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        strip.push_back({positions[i], startWidth + (endWidth - startWidth) * t, c});
    }
    return strip;
}

Bounds TrailRenderer::bounds() const {
    Bounds box(transform().position(), Vector3());
    for (const TrailPoint& point : pPoints) box.Encapsulate(point.position);
    box.extents += Vector3::One() * (std::max(startWidth, endWidth) * 0.5f);
    return box;
}

}  // namespace platform
