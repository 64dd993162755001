#pragma once
// Quality levels "Fastest", "Simple" and "Fantastic". They differ in sun shadows, anti-aliasing
// and draw distance:
//
//   level       shadows            anti-aliasing   draw distance
//   Fastest     none               none            0.5 of the far plane
//   Simple      none               none            0.75
//   Fantastic   soft, 2048 map     4x multisample  1.0
//
// Post-processing components are a separate switch (PostProcessing); the game enables them with
// "Fantastic". The level starts at "Fantastic". ("Simple", the game's default, keeps its frame
// rate on software rendering: sun shadows cost a third of a frame there.)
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
    // The level names; on the web platform they read "WebGLFastest", "WebGLSimple", "WebGLFantastic".
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Out-of-range levels are refused (logged). aApplyExpensiveChanges: the window may rebuild its
    // buffers at once (it does so in any case before the next frame).
    static void SetQualityLevel(int aIndex, bool aApplyExpensiveChanges = true);
    static const QualityLevel& current();
    // The index of a level name (as names() spells it), or -1.
    static int IndexOf(const std::string& aName);
};

}  // namespace platform
