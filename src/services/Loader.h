#pragma once
// Assets by short path: each operation puts its root in front ("Prefabs/", "Materials/",
// "Audio/", "PhysicMaterials/") and asks the resource store. Materials, clips and surfaces are
// made once from their documents and files and shared by every caller (a material is shared like
// the engine's materials: changing it changes it for every renderer that uses it). A missing asset
// gives nothing (the store logs the gap); a broken one gives nothing with an error naming it.
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Material.h"

namespace platform {
class SceneObject;
}

class Loader {
public:
    Loader() = delete;

    // An instance of the template "Prefabs/" + aPath at the scene root, active as the template is,
    // named after the second "/"-separated part of aPath ("Effects/Jetpack_Prefab" gives
    // "Jetpack_Prefab"); a path without "/" names it after the whole path.
    static platform::SceneObject* LoadSceneObject(std::string_view aPath);
    static std::shared_ptr<platform::Material> LoadMaterial(std::string_view aName);
    static std::shared_ptr<platform::AudioClip> LoadAudio(std::string_view aName);
    static std::shared_ptr<const platform::PhysicsMaterial> LoadPhysicMaterial(std::string_view aName);
    // A texture by its full resource path (materials name their main texture so).
    static std::shared_ptr<platform::Texture> LoadTexture(std::string_view aPath);
};
