#pragma once
// Quality levels "Fastest", "Simple" and "Fantastic". They differ in sun shadows, anti-aliasing
// and draw distance:
//
//   level       shadows            anti-aliasing   draw distance        sunlight
//   Fastest     none               none            0.5 of the far plane per vertex
//   Simple      none               none            0.75                 per vertex
//   Fantastic   soft, 2048 map     4x multisample  1.0                  per pixel
//
// (Per vertex and per pixel are the same on flat faces; round ones are smoother per pixel.)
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
    bool pixelLighting;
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

    // The graphics the game found, as the renderer reports it when it starts (none headless).
    enum class Renderer { None, Software, Hardware };
    static void SetRendererFound(Renderer aRenderer, std::string aName);
    static Renderer rendererFound();
    static const std::string& rendererName();
    // The level for a first start on the renderer found: a software renderer gets "Simple" (no
    // multisampling, no soft shadows, which cost it most of a frame), graphics hardware
    // "Fantastic"; -1 with no renderer. The player's own choice, once saved, wins.
    static int RecommendedLevel();
    // Whether a renderer's name is that of a software rasterizer.
    static bool IsSoftwareRendererName(const std::string& aName);
};

}  // namespace platform
