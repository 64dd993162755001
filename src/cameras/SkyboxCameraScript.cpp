#include "cameras/SkyboxCameraScript.h"

#include <algorithm>

#include "cameras/CameraManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void SkyboxCameraScript::GetCamera() {
    skyboxCamera = GetComponent<platform::Camera>();
    platform::SceneObject* game = CameraManager::activeCamera();
    parentCamera = game ? game->GetComponent<platform::Camera>() : nullptr;
    if (skyboxCamera && parentCamera) skyboxCamera->renderingPath = parentCamera->renderingPath;
}

void SkyboxCameraScript::CopyParentCamera() {
    if (!parentCamera || !skyboxCamera) GetCamera();
    platform::Camera* parent = parentCamera.Get();
    platform::Camera* own = skyboxCamera.Get();
    if (parent == nullptr || own == nullptr) return;
    own->rect = parent->rect;
    own->transform().SetPositionAndRotation({0.0f, verticalOffset, 0.0f}, parent->transform().rotation());
    own->fieldOfView = parent->fieldOfView;
}

void SkyboxCameraScript::CopyAll() {
    // Copying enables or disables nothing, so the list stays as it is while it is walked.
    for (const auto& sky : pLive) {
        if (SkyboxCameraScript* live = sky.Get()) live->CopyParentCamera();
    }
}

void SkyboxCameraScript::OnEnable() { pLive.emplace_back(this); }

void SkyboxCameraScript::OnDisable() {
    std::erase_if(
        pLive, [this](const platform::Ref<SkyboxCameraScript>& aSky) { return !aSky || aSky.Get() == this; });
}
