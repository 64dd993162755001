#pragma once
// The game's cameras. The level creates one at start (AddCamera); it is the active camera, and
// every call without a camera argument acts on it. What the camera does is chosen by switching
// between the camera sets of the shared data ("Cameras"): walking, each vehicle, bullet time, the
// menus, pause, the end of a mission and cinematic shots each have one. The set "Default" is the
// set of a new camera.
//
// Each switch maps the set onto the camera's existing CameraData, so fields a set leaves out keep
// their values (the shake intensity carries over), while the follow record, the mouse settings
// (the pitch too) and the rig start afresh from their defaults and the set.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cameras/CameraData.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}
class CameraScript;

class CameraManager {
public:
    using STATES = CameraStates;

    // The template every camera is made from.
    static constexpr std::string_view kCameraTemplate = "Cameras/DefaultCameraLQ";
    // Per-layer culling distances (0: the far clip plane).
    struct CullingDistance {
        int layer;
        float distance;
    };
    static constexpr CullingDistance kCullingDistances[] = {{11, 150.0f}, {12, 500.0f}, {13, 0.0f},
                                                            {14, 200.0f}, {15, 275.0f}, {16, 75.0f}};

    CameraManager() = delete;

    // A new, empty camera list (the cameras of an earlier level went with their scene).
    static void Initialize();
    // Forgets the cameras and the initialisation.
    static void Reset();
    // Makes a camera from the template in the set "Default"; the first one becomes the active
    // camera (with the developer's screenshot camera on it), later ones start inactive. Nothing (logged) when
    // the template cannot be loaded; a missing "Default" set or mouse settings entry throws a DataError.
    static platform::SceneObject* AddCamera();

    // Switches a camera to a camera set, following aTarget when one is given, otherwise the object
    // the set names in "targetName". A set the shared data lacks is logged and changes nothing.
    static void UpdateSettings(std::string_view aSetting);
    static void UpdateSettings(std::string_view aSetting, platform::SceneObject& aTarget);
    static void UpdateSettings(platform::SceneObject& aCamera, std::string_view aSetting,
                               platform::SceneObject* aTarget);

    // One field of the camera's CameraData, or else (in the state Follow) of its follow record, by
    // its exact name. A name neither record has changes nothing; a value of another type is logged
    // and changes nothing. A new "target" takes effect at the next late step.
    static void UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue);
    static void UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue,
                              platform::SceneObject& aCamera);
    static std::optional<CameraSettingValue> GetSetting(std::string_view aSetting);
    static std::optional<CameraSettingValue> GetSetting(std::string_view aSetting,
                                                        platform::SceneObject& aCamera);

    // Switches the look input and re-seats the rig (the pitch goes back to 0).
    static void AllowInput(bool aState);
    static void AllowInput(platform::SceneObject& aCamera, bool aState);

    // Switches every image effect of the camera. Nothing before Initialize or without a camera.
    static void SetPostProcessingEffects(bool aState);
    static void SetPostProcessingEffects(platform::SceneObject& aCamera, bool aState);

    // Sets the per-layer culling distances (kCullingDistances), measured from the camera. The
    // low-quality table serves every quality. Nothing before Initialize or without a camera.
    static void SetCullingDistances(std::string_view aQualitySetting);
    static void SetCullingDistances(platform::SceneObject& aCamera, std::string_view aQualitySetting);

    static bool initialized() { return pInitialized; }
    // Every camera made by AddCamera that still exists, in creation order.
    static std::vector<platform::SceneObject*> cameraList();
    // The first camera, its component and that component's data; nullptr when there is none.
    static platform::SceneObject* activeCamera();
    static CameraScript* activeCameraScript();
    static CameraData* activeCameraData();

private:
    // The camera component of aCamera: the active one's when aCamera is the active camera.
    static CameraScript* ScriptOf(platform::SceneObject& aCamera);
    static bool HasCameras();

    static inline bool pInitialized = false;
    static inline std::vector<platform::Ref<platform::SceneObject>> pCameraList;
    static inline platform::Ref<platform::SceneObject> pActiveCamera;
    static inline platform::Ref<CameraScript> pActiveCameraScript;
};
