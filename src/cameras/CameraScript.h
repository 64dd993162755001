#pragma once
// The component of a game camera. In the state Follow it carries the camera along a rig of three
// empty objects: "Camera<id>Target" rides on the followed object, "Camera<id>LookAt" and
// "Camera<id>Position" hang under it at the set's offsets. Every late step the camera moves to the
// Position object (pulled in front of whatever lies between it and the LookAt object), optionally
// smoothed, shaken, and turned to look at the LookAt object; the player's look input turns the
// Target object, which swings the other two about it. In every state the audio object (the
// listener's) is moved to the camera.
#include "cameras/CameraData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class SceneObject;
}  // namespace platform

class CameraScript : public platform::Component {
public:
    platform::Ref<platform::Camera> cameraObject;
    CameraData cameraData;
    CameraMouseSettings mouseSettings;
    CameraSettingsFollow follow;
    CameraSettingsMimic mimic;
    CameraSettingsFree free;
    platform::Ref<platform::SceneObject> audioObject;

    // Takes the object's camera and the data, sets up the state and takes the audio manager's
    // object ("GameAudio" by name when the manager has none). A
    // missing camera set or mouse settings entry throws a DataError.
    void Initialize(const CameraData& aCameraData);
    // Follow: a fresh follow record from its defaults and the set, and the rig built anew.
    void InitializeSettings();
    // Builds the rig from the follow record (read from the set first when aReParse) and reads the
    // mouse settings entry anew.
    void InitializeFollow(bool aReParse);
    // Follow: the look input zeroed and the rig re-seated with the current follow record.
    void Reset();
    void ResetFollow();
    void UpdateFollow();
    void UpdateMouseInput();

    // The near clip plane while nothing lies between the camera and what it looks at; in front of
    // an obstacle it is at most kObstacleNearClip.
    static constexpr float kClearNearClip = 0.5f;
    static constexpr float kObstacleNearClip = 0.25f;
    // How far in front of an obstacle the camera stays.
    static constexpr float kObstacleGap = 0.25f;
    // Degrees of shake lost per second of camera time.
    static constexpr float kShakeDecay = 13.33f;

private:
    void LateUpdate() override;
    void PlaceTarget(platform::SceneObject& aTarget, platform::SceneObject& aFollowed);
    platform::Vector3 AvoidObstacles(platform::Vector3 aDesired);
    platform::Vector3 Smooth(platform::Vector3 aDesired) const;
    void Shake(platform::SceneObject& aTarget);
    void Aim(platform::SceneObject& aTarget, platform::SceneObject& aLookAt);
};
