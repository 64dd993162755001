#pragma once
// The developer's screenshot camera, for debug builds (Data::debug): F10 stops the game and lets
// the camera object fly free (arrow keys or WASD through "Vertical" and "Horizontal"; left drag
// turns, right drag pans, middle drag zooms); F10 again puts it back where it was and lets the
// game run on. F11 advances one frame while the game is stopped. F12 toggles slow motion, whose
// speed the scroll wheel sets (0.1 to 1); a right or middle click in slow motion ends it and
// starts the screenshot mode. Leaving a mode brings back the time scale it began with.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/KeyCodes.h"

namespace platform {
class SceneObject;
}

class PauseFreeCamera : public platform::Component {
public:
    float turnSpeed = 2.0f;
    float panSpeed = 1.0f;
    float zoomSpeed = 1.0f;
    platform::Vector3 mouseOrigin;  // pointer position when a drag began
    bool isPanning = false;
    bool isRotating = false;
    bool isZooming = false;
    bool usingPauseFreeCamera = false;  // screenshot mode on
    bool usingSlowMotion = false;
    // Switched off while screenshot mode is on (the game camera's own script, for one).
    std::vector<platform::Ref<platform::Component>> cameraScriptToDisable;
    platform::Vector3 originalCameraPos;
    platform::Quaternion originalCameraRotation;
    int toggleScreenshotModeKey = platform::Key::F(10);
    int nextFrameKey = platform::Key::F(11);
    int toggleSlowMotionModeKey = platform::Key::F(12);
    platform::Ref<platform::SceneObject> originalParent;

    // Screenshot mode on (the game stops, the camera flies free) or off (it returns).
    void switchCameraMode();

    // Each step of the free flight moves the camera this far per unit of axis.
    static constexpr float kFlightStep = 0.035f;
    static constexpr float kSlowMotionStep = 0.35f;
    static constexpr float kSlowestMotion = 0.1f;

private:
    void Update() override;
    void SlowMotion();
    void FreeFlight();
    void EndSlowMotion();
    platform::Sequence AdvanceOneFrame();

    float pScreenshotTimeScale = 1.0f;  // the time scale when screenshot mode began
    float pSlowMotionTimeScale = 1.0f;  // the time scale when slow motion began
};
