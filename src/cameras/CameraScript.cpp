/*
 * Carries a camera through the scene along with the object its settings follow. Setup copies the
 * data and, in the state Follow, reads the set into the follow record and hangs the rig. Each late
 * step then turns the rig by the look input, reads the wanted position off it, corrects that for
 * obstacles and smoothing, and aims. The steps share the follow record and the mouse settings, so
 * their order matters. The sky cameras and the audio object take the finished pose last.
 */
#include "cameras/CameraScript.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "cameras/CameraManager.h"
#include "cameras/SkyboxCameraScript.h"
#include "data/Data.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

// The look axes are scaled by this on top of the set's and the player's sensitivity.
constexpr float kLookFactor = 0.12f;
// Smoothing takes the mean of three frame-time measures.
constexpr float kThird = 0.33333f;

const DataDictionary& SetEntry(std::string_view aSet, std::string_view aEntry) {
    return Data::Shared->At(aSet).d().At(aEntry).d();
}

// Moves aChild under aParent (the scene root for none) unless it is there already, so that
// re-seating the rig every step does not reorder children.
void SetParentIfOther(SceneObject& aChild, SceneObject* aParent) {
    if (aChild.parent() != aParent) aChild.SetParent(aParent);
}

void Seat(SceneObject& aChild, SceneObject* aParent, Vector3 aLocalPosition) {
    SetParentIfOther(aChild, aParent);
    aChild.transform().SetLocalPosition(aLocalPosition);
    aChild.transform().SetLocalRotation(platform::Quaternion::Identity());
}

// The rig object of that name: the one this camera already holds, else the active one of that
// name in the scene, else a new one. Holding on to it keeps a rig that rides on a deactivated
// object (the hero while he drives) from being made a second time.
SceneObject& RigObject(platform::Ref<SceneObject>& aHeld, const std::string& aName) {
    if (SceneObject* held = aHeld.Get(); held && !held->isDestroying() && held->name() == aName) return *held;
    SceneObject* found = SceneObject::Find(aName);
    if (found == nullptr || found->isDestroying()) found = &SceneObject::Create(aName);
    aHeld = found;
    return *found;
}

}  // namespace

// The camera reference and the data must be in place before InitializeSettings, which reads the
// state, set name and id and writes the field of view. Without a camera the component still runs
// and skips only the lens values.
void CameraScript::Initialize(const CameraData& aCameraData) {
    cameraObject = GetComponent<platform::Camera>();
    if (!cameraObject) platform::Log::Warning("[CameraScript] No camera on " + sceneObject().name() + ".");
    cameraData = aCameraData;
    InitializeSettings();
    audioObject = AudioManager::audioSceneObject;
    if (!audioObject) audioObject = SceneObject::Find(AudioManager::audioObjectName);
}

void CameraScript::InitializeSettings() {
    if (cameraData.state != CameraStates::Follow) return;
    // The fresh record also drops the references to the rig, so RigObject looks for the existing
    // objects by name again.
    follow = CameraSettingsFollow();
    InitializeFollow(true);
}

void CameraScript::InitializeFollow(bool aReParse) {
    if (aReParse)
        GenericFunctionsScript::ParseDictionaryToClass(SetEntry("Cameras", cameraData.settings), follow);
    const std::string stem = "Camera" + std::to_string(cameraData.id);
    SceneObject& target = RigObject(follow.cameraTarget, stem + "Target");
    SceneObject& lookAt = RigObject(follow.cameraLookAt, stem + "LookAt");
    SceneObject& position = RigObject(follow.cameraPosition, stem + "Position");
    Seat(lookAt, &target, follow.lookAtOffset);
    follow.lookAt = target;
    Seat(position, &target, follow.positionOffset);
    follow.position = target;
    Seat(target, follow.target.Get(), follow.targetOffset);

    mouseSettings = CameraMouseSettings();
    GenericFunctionsScript::ParseDictionaryToClass(SetEntry("CameraMouseSettings", follow.mouseSettings),
                                                   mouseSettings);
    // The player's choice replaces whatever the entry says; UpdateFollow refreshes it each step,
    // so a change needs no new setup.
    mouseSettings.invertMouse = GameData::invertMouse;
    if (platform::Camera* camera = cameraObject.Get()) camera->fieldOfView = follow.fov;
}

void CameraScript::Reset() {
    if (cameraData.state != CameraStates::Follow) return;
    ResetFollow();
    InitializeFollow(false);
}

void CameraScript::ResetFollow() {
    mouseSettings.x = 0.0f;
    mouseSettings.y = 0.0f;
}

void CameraScript::LateUpdate() {
    cameraData.deltaTime =
        cameraData.useUnscaledDeltaTime ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime();
    cameraData.currentframe = platform::Time::unscaledTime();
    cameraData.myDelta = cameraData.currentframe - cameraData.lastframe;
    cameraData.lastframe = cameraData.currentframe;
    if (cameraData.state == CameraStates::Follow) UpdateFollow();
    // Only the active camera drives the sky, and only after UpdateFollow, so that the sky gets
    // this step's rotation and field of view and not the last one's.
    if (CameraManager::activeCameraScript() == this) SkyboxCameraScript::CopyAll();
    if (SceneObject* audio = audioObject.Get()) {
        audio->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    }
}

void CameraScript::UpdateFollow() {
    mouseSettings.invertMouse = GameData::invertMouse;
    if (cameraData.allowInput && (mouseSettings.mouseLookX || mouseSettings.mouseLookY)) UpdateMouseInput();

    if (!follow.cameraTarget || !follow.cameraLookAt || !follow.cameraPosition) {
        // The rig went with an object it rode on: build it again where the set puts it.
        platform::Log::Info("[CameraScript] The rig of " + sceneObject().name() +
                            " is gone; it is set up again.");
        // The current follow record is kept, with any field changed since the switch, but the
        // mouse settings start afresh, so the pitch returns to 0.
        InitializeFollow(false);
    }
    SceneObject& target = *follow.cameraTarget;
    SceneObject& lookAt = *follow.cameraLookAt;
    SceneObject& position = *follow.cameraPosition;

    if (SceneObject* followed = follow.target.Get()) PlaceTarget(target, *followed);
    SetParentIfOther(lookAt, follow.lookAt.Get());
    lookAt.transform().SetLocalPosition(follow.lookAtOffset);
    SetParentIfOther(position, follow.position.Get());
    // Set anew each step because AvoidObstacles moves this object onto the obstacle; without it
    // the camera would stay drawn in after the way is clear.
    position.transform().SetLocalPosition(follow.positionOffset);

    platform::Transform& turn = target.transform();
    // x is this step's turn alone and is added to the rotation; y is the whole pitch so far, so it
    // is written outright, which also clears any roll.
    if (mouseSettings.mouseLookX) turn.Rotate(Vector3::Up(), mouseSettings.x, platform::Space::Self);
    if (mouseSettings.mouseLookY)
        turn.SetLocalEulerAngles({-mouseSettings.y, turn.localEulerAngles().y, 0.0f});

    Vector3 desired = position.transform().position();
    if (follow.rayCasting) desired = AvoidObstacles(desired);
    if (follow.lerp) desired = Smooth(desired);
    if (platform::Camera* camera = cameraObject.Get()) camera->fieldOfView = follow.fov;
    // The shake turns the target after the position was read, so in this step it moves the aim and
    // not the camera's place.
    if (cameraData.shake) Shake(target);
    transform().SetPosition(desired);
    Aim(target, lookAt);
}

// With parentToTarget the target hangs under the followed object, and Seat clears its local
// rotation each step, so it takes on that object's heading. Otherwise, or when the camera itself
// sits below the followed object, it stays at the scene root, keeps its own rotation and takes
// only the position.
void CameraScript::PlaceTarget(SceneObject& aTarget, SceneObject& aFollowed) {
    if (follow.parentToTarget && !sceneObject().IsDescendantOf(aFollowed)) {
        Seat(aTarget, &aFollowed, follow.targetOffset);
        return;
    }
    SetParentIfOther(aTarget, nullptr);
    const platform::Transform& own = aTarget.transform();
    const Vector3 offset = follow.targetOffset;
    aTarget.transform().SetPosition(aFollowed.transform().position() + own.right() * offset.x +
                                    own.up() * offset.y + own.forward() * offset.z);
}

// Casts from the LookAt object towards the wanted position. If they are 4 apart and the hit is at
// 3, the camera goes to 2.75 with a near plane of min(0.25, 3 / 4) = 0.25; a hit at 0.5 gives a
// near plane of 0.125.
Vector3 CameraScript::AvoidObstacles(Vector3 aDesired) {
    SceneObject& lookAt = *follow.cameraLookAt;
    const Vector3 from = lookAt.transform().position();
    const Vector3 toCamera = aDesired - from;
    const float length = toCamera.Magnitude();
    // With both points in one place there is no direction: the zero vector avoids a division by 0,
    // and no ray is cast.
    const Vector3 direction = length > 0.0f ? toCamera / length : Vector3::Zero();
    follow.ray = platform::Ray(from, direction);
    follow.rayHit = length > 0.0f &&
                    platform::Physics::Raycast(from, direction, follow.hit, length, follow.rayCastLayers);
    platform::Camera* camera = cameraObject.Get();
    if (!follow.rayHit) {
        if (camera) camera->nearClipPlane = kClearNearClip;
        return aDesired;
    }
    follow.cameraPosition->transform().SetPosition(follow.hit.point);
    if (camera) camera->nearClipPlane = std::min(kObstacleNearClip, follow.hit.distance / length);
    return follow.hit.point - direction * kObstacleGap;
}

// Closes a share of the remaining gap on each axis. With all three times at 0.02 and a multiplier
// of 5 the share is about 0.1, so a gap of 2 shrinks to 1.8. The clamp keeps a long frame from
// overshooting, and a multiplier of 0 holds the axis still.
Vector3 CameraScript::Smooth(Vector3 aDesired) const {
    const float t = (cameraData.deltaTime + platform::Time::smoothDeltaTime() + cameraData.myDelta) * kThird;
    const Vector3 current = transform().position();
    auto axis = [t](float aCurrent, float aDesiredValue, float aMultiplier) {
        return aCurrent + (aDesiredValue - aCurrent) * std::clamp(t * aMultiplier, 0.0f, 1.0f);
    };
    return {axis(current.x, aDesired.x, follow.lerpMultiplier.x),
            axis(current.y, aDesired.y, follow.lerpMultiplier.y),
            axis(current.z, aDesired.z, follow.lerpMultiplier.z)};
}

void CameraScript::Shake(SceneObject& aTarget) {
    const float intensity = cameraData.shakeIntensity;
    // The shake of this step uses the intensity before it decays; no intensity draws no numbers.
    if (intensity > 0.0f) {
        const Vector3 angles = platform::Random::OnUnitSphere() * intensity;
        platform::Transform& turn = aTarget.transform();
        turn.SetLocalRotation(turn.localRotation() * platform::Quaternion::Euler(angles));
    }
    // At this rate an intensity of 4 is gone after about 0.3 seconds; while deltaTime is 0 it does
    // not decay.
    cameraData.shakeIntensity = std::max(0.0f, intensity - kShakeDecay * cameraData.deltaTime);
}

void CameraScript::Aim(SceneObject& aTarget, SceneObject& aLookAt) {
    Vector3 up = Vector3::Up();
    if (follow.useTargetUp) {
        up = aTarget.transform().up();
        if (follow.lerp) {
            // previousUp carries over between steps, so the horizon eases towards the target's
            // roll. targetUpLerp is a share per step, not per second.
            follow.previousUp = Vector3::Lerp(follow.previousUp, up, follow.targetUpLerp);
            up = follow.previousUp;
        }
    }
    transform().LookAt(aLookAt.transform().position(), up);
}

void CameraScript::UpdateMouseInput() {
    const float player = GameData::mouseSensitivity;
    mouseSettings.x =
        platform::Input::GetAxis("Mouse X") * mouseSettings.mouseSensitivity.x * kLookFactor * player;
    // Inverted look turns the other way at the same speed.
    const float pitch =
        platform::Input::GetAxis("Mouse Y") * mouseSettings.mouseSensitivity.y * kLookFactor * player;
    mouseSettings.y += mouseSettings.invertMouse ? -pitch : pitch;
    // The limits may come in either order, (60, -30) or (-30, 60), while std::clamp needs the
    // lower one first.
    const float low = std::min(mouseSettings.mouseLookYLimit.x, mouseSettings.mouseLookYLimit.y);
    const float high = std::max(mouseSettings.mouseLookYLimit.x, mouseSettings.mouseLookYLimit.y);
    mouseSettings.y = std::clamp(mouseSettings.y, low, high);
}
