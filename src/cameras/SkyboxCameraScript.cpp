/*
 * Keeps the enabled sky cameras turned like the game camera, with the same view rectangle and
 * field of view. Components join a shared set when enabled and leave it when disabled, and CopyAll
 * runs through that set.
 */
#include "cameras/SkyboxCameraScript.h"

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
    // The cameras are looked up again when either reference is empty; if one is still missing, the
    // sky camera stays as it was.
    if (!parentCamera || !skyboxCamera) GetCamera();
    platform::Camera* parent = parentCamera.Get();
    platform::Camera* own = skyboxCamera.Get();
    if (parent == nullptr || own == nullptr) return;
    own->rect = parent->rect;
    // Only the rotation is followed. The position stays at a fixed height over the origin, so
    // moving through the level does not shift the sky.
    own->transform().SetPositionAndRotation({0.0f, verticalOffset, 0.0f}, parent->transform().rotation());
    own->fieldOfView = parent->fieldOfView;
}

void SkyboxCameraScript::CopyAll() {
    Live().ForEach([](SkyboxCameraScript& aSky) { aSky.CopyParentCamera(); });
}

platform::LiveSet<SkyboxCameraScript>& SkyboxCameraScript::Live() {
    static platform::LiveSet<SkyboxCameraScript> live;
    return live;
}

SkyboxCameraScript::~SkyboxCameraScript() { Live().Leave(*this); }

void SkyboxCameraScript::OnEnable() { Live().Join(*this); }

void SkyboxCameraScript::OnDisable() { Live().Leave(*this); }
