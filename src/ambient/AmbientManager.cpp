/*
 * Looks a style up in the shared data and applies it in a fixed order: ambient light, skybox, sun,
 * then fog. Each value is kept in a static member as well as handed to the renderer. There is no
 * rollback: a missing sun or a DataError ends the sequence and leaves the earlier steps in place.
 */
#include "ambient/AmbientManager.h"

#include <cmath>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "services/Loader.h"

using platform::Log;

namespace {

// Clamps to 0..1 before scaling, so the result fits a byte: 0.5 gives 127.5, rounded to 128, and
// 1.7 gives 255.
std::uint8_t ToByte(float aChannel) {
    const float clamped = aChannel < 0.0f ? 0.0f : (aChannel > 1.0f ? 1.0f : aChannel);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

Color32 ToColor32(const platform::Color& aColor) {
    return {ToByte(aColor.r), ToByte(aColor.g), ToByte(aColor.b), ToByte(aColor.a)};
}

// Scales back by 255 and not 256, so that 255 returns to exactly 1.0.
platform::Color ToColor(const Color32& aColor) {
    return {aColor.r / 255.0f, aColor.g / 255.0f, aColor.b / 255.0f, aColor.a / 255.0f};
}

// Colours pass through 8 bits here, so what the renderer gets is the rounded value: 0.5 comes back
// as 128 / 255, about 0.502.
Color32 ColorOf(const DataDictionary& aStyle, std::string_view aKey) {
    return ToColor32(GenericFunctionsScript::ColorFromList(aStyle.At(aKey).l()));
}

}  // namespace

void AmbientManager::SetAmbientStyle(const std::string& aStyle) {
    // Recorded before the lookup, so after an unknown style this names the one asked for, while
    // ambientStyle still holds the last one found.
    ambientStyleString = aStyle;
    const DicEntry* styles = Data::Shared->Find("AmbientStyle");
    const DicEntry* style = styles && styles->type() == EntryType::DICT ? styles->d().Find(aStyle) : nullptr;
    if (!style || style->type() != EntryType::DICT) {
        Log::Error("[AmbientManager] No ambient style " + aStyle + " in the shared data.");
        return;
    }
    ambientStyle = style->d();
    try {
        ambientColor = ColorOf(ambientStyle, "ALC");
        platform::RenderSettings::ambientLight = ToColor(ambientColor);

        // An SBT value of "3" loads "Textures/World/Skybox3_Texture".
        skyboxTexture =
            Loader::LoadTexture("Textures/World/Skybox" + ambientStyle.At("SBT").s() + "_Texture");
        // A scene without the skybox object, its renderer or its material is passed over without a
        // message, unlike a missing sun, which ends the method.
        if (platform::SceneObject* sky = platform::SceneObject::Find("Skybox_Prefab"))
            if (const auto* renderer = sky->GetComponent<platform::Renderer>()) {
                skyboxMaterial = renderer->material();
                if (skyboxMaterial) skyboxMaterial->mainTexture = skyboxTexture;
            }

        platform::Light* sun = nullptr;
        if (platform::SceneObject* object = platform::SceneObject::Find("SunLight"))
            sun = object->GetComponent<platform::Light>();
        if (!sun) {
            Log::Error("[AmbientManager] No SunLight in the scene: the style " + aStyle +
                       " stops before the sun.");
            return;
        }
        sunColor = ColorOf(ambientStyle, "SLC");
        // The sun's values are all read before the light is touched, so a DataError in one of them
        // leaves the light itself unchanged, though the members read so far have their new values.
        sunIntensity = ambientStyle.At("SLI").f();
        shadowStrength = ambientStyle.At("HSS").f();
        sun->color = ToColor(sunColor);
        sun->intensity = sunIntensity;
        sun->shadowStrength = shadowStrength;
        // The bias is the same for every style; it is not read from the data.
        sun->shadowBias = 0.15f;

        // Stored with the renderer, left off: a camera or mission switches fog on.
        fogColor = ColorOf(ambientStyle, "FC");
        fogDensity = ambientStyle.At("FD").f();
        platform::RenderSettings::fog = true;
        platform::RenderSettings::fogMode = platform::FogMode::Linear;
        platform::RenderSettings::fogColor = ToColor(fogColor);
        // The two distances go straight to the render settings; unlike colour and density they
        // have no member here.
        platform::RenderSettings::fogStartDistance = ambientStyle.At("FSD").f();
        platform::RenderSettings::fogEndDistance = ambientStyle.At("FED").f();
        platform::RenderSettings::fogDensity = fogDensity;
        platform::RenderSettings::fog = false;
    } catch (const DataError& error) {
        Log::Error("[AmbientManager] The ambient style " + aStyle + ": " + error.what());
    }
}
