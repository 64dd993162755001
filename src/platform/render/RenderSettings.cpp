/*
 * Turns a distance into a fog share from the shared settings, and puts those settings back to
 * their defaults.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace platform {

float RenderSettings::FogAmount(float aDistance) {
    if (!fog) return 0.0f;
    float visible = 1.0f;  // share of the surface colour that reaches the eye
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // From 0 to 300, a surface at 75 keeps 225 / 300 = 0.75 of its colour. An empty or
            // reversed span would divide by zero or flip the fog, so it becomes a hard edge at the
            // end distance.
            visible = span > 0.0f ? (fogEndDistance - aDistance) / span
                                  : (aDistance < fogEndDistance ? 1.0f : 0.0f);
            break;
        }
        case FogMode::Exponential: visible = std::exp(-fogDensity * aDistance); break;
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * aDistance;
            // With density 0.01, distance 100 gives d = 1 and exp(-1), about 0.37 visible.
            visible = std::exp(-d * d);
            break;
        }
    }
    return 1.0f - std::clamp(visible, 0.0f, 1.0f);
}

// These values repeat the initialisers in the header; change both together.
void RenderSettings::Reset() {
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    skyTopColor = {0.25f, 0.45f, 0.80f, 1.0f};
    skyHorizonColor = {0.70f, 0.80f, 0.92f, 1.0f};
    skyGroundColor = {0.35f, 0.33f, 0.30f, 1.0f};
}

}  // namespace platform
