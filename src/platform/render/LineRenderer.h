#pragma once
// A strip through a list of points, `startWidth` wide at the first point and `endWidth` at the
// last, turned to face the camera; its colour runs from `startColor` to `endColor`. Points are in
// world space, or in the object's space without `useWorldSpace`. With `loop` the last point joins
// the first.
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"

namespace platform {

// A point of a camera-facing strip, in world space.
struct StripPoint {
    Vector3 position;
    float width = 1.0f;
    Color color;
};

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(pPositions.size()); }
    void SetPositions(std::vector<Vector3> aPositions) { pPositions = std::move(aPositions); }
    // Out-of-range indices are ignored; a larger count adds points at the origin.
    void SetPosition(int aIndex, Vector3 aPosition);
    void SetPositionCount(int aCount);
    Vector3 GetPosition(int aIndex) const;

    // The strip the back end draws (world space, widths and colours interpolated).
    std::vector<StripPoint> StripPoints() const;
    Bounds bounds() const override;

private:
    std::vector<Vector3> pPositions;
};

}  // namespace platform
