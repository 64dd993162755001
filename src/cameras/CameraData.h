#pragma once
// The records of a camera: its state (CameraData), how it follows (CameraSettingsFollow) and how
// the player turns it (CameraMouseSettings). A camera set of the shared data ("Cameras") is one
// dictionary that fills both CameraData and CameraSettingsFollow; keys a record lacks are ignored,
// and the object references and the obstacle mask are never set from a set.
//
// Every field can also be read and written by its name (CameraManager::UpdateSetting and
// GetSetting) through CameraData::Named() and CameraSettingsFollow::Named().
#include <cstdint>
#include <string>

#include "cameras/CameraFieldTable.h"
#include "data/RecordFields.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision.h"
#include "platform/render/Ray.h"

namespace platform {
class SceneObject;
}

// What a camera does. Only Follow moves the camera; in the other states it stays where it is.
enum class CameraStates { None = 0, Follow = 1, Mimic = 2, Free = 3 };

class CameraData {
public:
    bool allowInput = false;  // the player's look input is read
    std::int32_t id = 0;      // 1 for the first camera; names the rig objects
    CameraStates state = CameraStates::Follow;
    std::string settings = "Default";  // the camera set in use
    bool useUnscaledDeltaTime = false;
    float deltaTime = 0.01f;    // the camera's frame time of the current late step
    float lastframe = 0.0f;     // real time since start at the previous late step
    float currentframe = 0.0f;  // real time since start at this late step
    float myDelta = 0.0f;       // currentframe - lastframe
    bool shake = true;
    float shakeIntensity = 0.0f;  // degrees; written by whatever shakes the camera, decays by itself

    static const RecordFields<CameraData>& Fields();
    static const CameraFieldTable<CameraData>& Named();
};

class CameraSettingsFollow {
public:
    // The obstacles the camera pulls in front of: layers Default, Buildings and Destructibles.
    static constexpr std::uint32_t kDefaultRayCastLayers = (1u << 0) | (1u << 13) | (1u << 14);

    bool parentToTarget = false;  // cameraTarget rides as a child of the followed object
    bool useTargetUp = false;     // the camera's up is cameraTarget's up instead of world up
    platform::Vector3 previousUp{0.0f, 1.0f, 0.0f};
    float targetUpLerp = 0.01f;  // per-step blend of previousUp towards cameraTarget's up
    std::string targetName = "None";
    platform::Ref<platform::SceneObject> target;  // the followed object (never from a set)
    platform::Vector3 targetOffset;
    platform::Ref<platform::SceneObject> lookAt;  // parent of cameraLookAt (cameraTarget)
    platform::Vector3 lookAtOffset{0.0f, 1.0f, 0.0f};
    platform::Ref<platform::SceneObject> position;  // parent of cameraPosition (cameraTarget)
    platform::Vector3 positionOffset{0.0f, 1.0f, 1.0f};
    platform::Vector3 lerpMultiplier{15.0f, 15.0f, 15.0f};
    bool lerp = false;
    float fov = 60.0f;
    std::string mouseSettings = "Default";  // entry of "CameraMouseSettings"
    bool rayCasting = true;
    std::uint32_t rayCastLayers = kDefaultRayCastLayers;
    platform::Ref<platform::SceneObject> cameraTarget;
    platform::Ref<platform::SceneObject> cameraLookAt;
    platform::Ref<platform::SceneObject> cameraPosition;

    // The last obstacle ray and what it hit.
    platform::Ray ray;
    bool rayHit = false;
    platform::RaycastHit hit;

    static const RecordFields<CameraSettingsFollow>& Fields();
    static const CameraFieldTable<CameraSettingsFollow>& Named();
};

class CameraMouseSettings {
public:
    bool invertMouse = false;           // always the player's setting (GameData::invertMouse)
    bool mouseLookX = false;            // horizontal look turns the camera
    bool mouseLookY = false;            // vertical look pitches the camera
    platform::Vector2 mouseLookYLimit;  // lowest and highest pitch, degrees
    platform::Vector2 mouseSensitivity{0.12f, 0.12f};
    float x = 0.0f;  // yaw step of the current late step, degrees
    float y = 0.0f;  // accumulated pitch, degrees

    static const RecordFields<CameraMouseSettings>& Fields();
};

// The states Mimic and Free have no settings.
class CameraSettingsMimic {};
class CameraSettingsFree {};
