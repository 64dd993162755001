#pragma once
// An axis-aligned rectangle of the screen, a texture or the interface: its bottom-left corner and its
// size.
#include <algorithm>

#include "platform/core/Vector.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float aX, float aY, float aWidth, float aHeight)
        : x(aX), y(aY), width(aWidth), height(aHeight) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    constexpr bool Contains(Vector2 aPoint) const {
        return aPoint.x >= x && aPoint.x <= xMax() && aPoint.y >= y && aPoint.y <= yMax();
    }
    // The common part; empty (zero size) when they do not meet.
    static Rect Intersection(const Rect& a, const Rect& b) {
        const float left = std::max(a.x, b.x);
        const float bottom = std::max(a.y, b.y);
        const float right = std::min(a.xMax(), b.xMax());
        const float top = std::min(a.yMax(), b.yMax());
        if (right <= left || top <= bottom) return {left, bottom, 0.0f, 0.0f};
        return {left, bottom, right - left, top - bottom};
    }
};

}  // namespace platform
