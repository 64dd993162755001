#pragma once
// A strip left behind a moving object: a point is added whenever the object has moved
// `minVertexDistance` from the last one, and each point fades out `time` seconds (scaled) after
// it was laid. Width and colour run from the object (start) to the oldest point (end). While
// `emitting` is off no points are added; the old ones still fade.
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/LineRenderer.h"

namespace platform {

class TrailRenderer : public Renderer {
public:
    float time = 1.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};

    int positionCount() const { return static_cast<int>(pPoints.size()); }
    void Clear() { pPoints.clear(); }

    // The laid points and the object's current position at the head (world space).
    std::vector<StripPoint> StripPoints() const;
    Bounds bounds() const override;

    // Ages the points by aSeconds and lays a new one when the object has moved far enough (the
    // late step calls it with the frame time).
    void Advance(float aSeconds);

private:
    struct TrailPoint {
        Vector3 position;
        float age = 0.0f;
    };
    void OnEnable() override;
    void LateUpdate() override;

    std::vector<TrailPoint> pPoints;  // oldest first
};

}  // namespace platform
