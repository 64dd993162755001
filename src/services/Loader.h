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
#include "platform/render/Mesh.h"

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
    // A mesh file (".mesh") by its full resource path; a broken file is logged and gives nothing.
    static std::shared_ptr<platform::Mesh> LoadMesh(std::string_view aPath);
    // Lets templates and scenes name meshes and materials by path: mesh filters take their "mesh"
    // through LoadMesh and renderers their "material" through LoadMaterial. Call once at start.
    static void InstallEngineLoaders();
};
