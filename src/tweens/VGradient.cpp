/*
 * Tints a mesh's vertices in place by their height within the element's rectangle, and leaves it
 * untouched without a rectangle or vertices.
 */
#include "tweens/VGradient.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void VGradient::ModifyMesh(platform::UiMesh& aMesh) {
    const auto* rect = GetComponent<platform::RectTransform>();
    if (!rect || aMesh.vertices.empty()) return;
    const platform::Rect area = rect->rect();
    for (platform::UiVertex& vertex : aMesh.vertices) {
        // A flat rectangle counts as all top, avoiding a division by zero.
        const float height =
            area.height > 0.0f ? std::clamp((vertex.position.y - area.y) / area.height, 0.0f, 1.0f) : 1.0f;
        const platform::Color shade = platform::Color::LerpUnclamped(bottomColor, topColor, height);
        vertex.color = {vertex.color.r * shade.r, vertex.color.g * shade.g, vertex.color.b * shade.b,
                        vertex.color.a * shade.a};
    }
}
