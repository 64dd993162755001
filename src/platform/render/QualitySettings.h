#pragma once
// Quality levels "Fastest", "Simple" and "Fantastic". They differ in sun shadows, anti-aliasing
// and draw distance:
//
//   level       shadows            anti-aliasing   draw distance
//   Fastest     none               none            0.5 of the far plane
//   Simple      hard, 1024 map     none            0.75
//   Fantastic   soft, 2048 map     4x multisample  1.0
//
// Post-processing components are a separate switch (PostProcessing); the game enables them with
// "Fantastic". The level starts at "Fantastic".
#include <string>
#include <vector>

#include "platform/render/Light.h"

namespace platform {

struct QualityLevel {
    std::string name;
    LightShadows shadows;
    int shadowMapSize;
    float shadowDistance;  // metres around the camera that cast shadows
    int antiAliasing;      // samples: 0 or 4
    float drawDistance;
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Out-of-range levels are refused (logged). aApplyExpensiveChanges: the window may rebuild its
    // buffers at once (it does so in any case before the next frame).
    static void SetQualityLevel(int aIndex, bool aApplyExpensiveChanges = true);
    static const QualityLevel& current();
    // The index of a level name, or -1.
    static int IndexOf(const std::string& aName);
};

}  // namespace platform
