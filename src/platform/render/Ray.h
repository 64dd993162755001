#pragma once
// A half-line from an origin along a direction of length 1 (a zero direction stays zero).
#include "platform/core/Vector.h"

namespace platform {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 aOrigin, Vector3 aDirection) : origin(aOrigin), direction(aDirection.Normalized()) {}
    Vector3 GetPoint(float aDistance) const { return origin + direction * aDistance; }
};

}  // namespace platform
