#pragma once
// Assets by short path: each operation puts its root in front ("Prefabs/", "Materials/",
// "Audio/", "PhysicMaterials/") and asks the resource store. A missing asset gives nothing (the
// store logs the gap).
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Assets.h"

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
    static std::shared_ptr<const platform::Material> LoadMaterial(std::string_view aName);
    // The decoded clip "Audio/" + aName, shared; nullptr (logged) when it is missing or unreadable.
    static std::shared_ptr<platform::AudioClip> LoadAudio(std::string_view aName);
    static std::shared_ptr<const platform::PhysicMaterial> LoadPhysicMaterial(std::string_view aName);
};
