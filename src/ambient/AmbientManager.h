#pragma once
// The lighting looks of the city by name (the shared data's "AmbientStyle" set): ambient light, sky
// texture, sun colour, intensity and shadow strength, and the fog, which is stored with the
// renderer but left off. The menus apply "Level1", a mission its own style.
#include <cstdint>
#include <memory>
#include <string>

#include "data/DataDictionary.h"

namespace platform {
class Material;
class Texture;
}  // namespace platform

// A colour at 8 bits per channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

class AmbientManager {
public:
    AmbientManager() = delete;

    static inline Color32 sunColor{255, 249, 218, 255};
    static inline float sunIntensity = 0.55f;
    static inline float shadowStrength = 0.5f;
    static inline Color32 ambientColor{40, 55, 55, 255};
    static inline Color32 fogColor{177, 170, 156, 255};
    static inline float fogDensity = 0.0025f;
    static inline std::shared_ptr<platform::Material> skyboxMaterial;
    static inline std::shared_ptr<platform::Texture> skyboxTexture;
    static inline std::string ambientStyleString;
    static inline DataDictionary ambientStyle;

    // Applies the named style; a missing style, style set or sun stops at that point (logged),
    // keeping what was applied before.
    static void SetAmbientStyle(const std::string& aStyle);
    // The look before any style was applied (part of the run state's reset).
    static void Reset() {
        sunColor = {255, 249, 218, 255};
        sunIntensity = 0.55f;
        shadowStrength = 0.5f;
        ambientColor = {40, 55, 55, 255};
        fogColor = {177, 170, 156, 255};
        fogDensity = 0.0025f;
        skyboxMaterial.reset();
        skyboxTexture.reset();
        ambientStyleString.clear();
        ambientStyle = DataDictionary();
    }
};
