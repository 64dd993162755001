#include "services/Loader.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"

platform::SceneObject* Loader::LoadSceneObject(std::string_view aPath) {
    const auto found = platform::Resources::LoadTemplate("Prefabs/" + std::string(aPath));
    if (!found) return nullptr;
    platform::SceneObject& instance = platform::Instantiate(*found);
    const std::size_t first = aPath.find('/');
    if (first != std::string_view::npos) {
        const std::string_view rest = aPath.substr(first + 1);
        instance.SetName(std::string(rest.substr(0, rest.find('/'))));
    } else {
        instance.SetName(std::string(aPath));
    }
    return &instance;
}

std::shared_ptr<const platform::Material> Loader::LoadMaterial(std::string_view aName) {
    return platform::Resources::LoadMaterial("Materials/" + std::string(aName));
}

std::shared_ptr<platform::AudioClip> Loader::LoadAudio(std::string_view aName) {
    return platform::AudioClip::Load("Audio/" + std::string(aName));
}

std::shared_ptr<const platform::PhysicMaterial> Loader::LoadPhysicMaterial(std::string_view aName) {
    return platform::Resources::LoadPhysicMaterial("PhysicMaterials/" + std::string(aName));
}
