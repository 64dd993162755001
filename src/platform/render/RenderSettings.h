#pragma once
// The scene's light and air: ambient light, fog and the sky colours drawn behind cameras that
// clear to the sky. Fog settings are kept while fog is off, so a style can set them and switch fog
// on later. Scene loads do not reset them; Reset() does (tests, a new scene's defaults).
#include "platform/core/Vector.h"

namespace platform {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogStartDistance = 0.0f;  // linear fog
    static inline float fogEndDistance = 300.0f;  // linear fog
    static inline float fogDensity = 0.01f;       // exponential fog
    static inline Color skyTopColor{0.25f, 0.45f, 0.80f, 1.0f};
    static inline Color skyHorizonColor{0.70f, 0.80f, 0.92f, 1.0f};
    static inline Color skyGroundColor{0.35f, 0.33f, 0.30f, 1.0f};

    // How much fog covers a surface at aDistance metres (0: none, 1: only fog), with fog on.
    static float FogAmount(float aDistance);
    static void Reset();
};

}  // namespace platform
