/*
 * Reads the developer keys once a frame and runs two modes, slow motion and free flight, which may
 * be on together. Both work through the global time scale: each notes the scale it finds on
 * starting and writes it back on ending. Where one hands over to the other, the first must
 * therefore end before the second notes its value.
 */
#include "cameras/PauseFreeCamera.h"

#include <algorithm>

#include "data/Data.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using platform::Input;
using platform::Time;
using platform::Vector3;

void PauseFreeCamera::Update() {
    // Developer keys are live only in debug builds: a player's F11 must never stop the game.
    if (!Data::debug) return;
    // Stepping needs a stopped game, because the sequence ends by setting the scale to 0 and would
    // otherwise stop a running one.
    if (Input::GetKeyDown(nextFrameKey) && Time::timeScale() == 0.0f) StartSequence(AdvanceOneFrame());
    if (Input::GetKeyDown(toggleScreenshotModeKey)) switchCameraMode();
    if (Input::GetKeyDown(toggleSlowMotionModeKey)) {
        if (usingSlowMotion) {
            EndSlowMotion();
        } else {
            usingSlowMotion = true;
            pSlowMotionTimeScale = Time::timeScale();
        }
    }
    if (usingSlowMotion) SlowMotion();
    if (usingPauseFreeCamera) FreeFlight();
}

platform::Sequence PauseFreeCamera::AdvanceOneFrame() {
    Time::SetTimeScale(0.9f);
    co_await platform::WaitFrames(1);
    Time::SetTimeScale(0.0f);
}

void PauseFreeCamera::EndSlowMotion() {
    usingSlowMotion = false;
    Time::SetTimeScale(pSlowMotionTimeScale);
}

void PauseFreeCamera::SlowMotion() {
    if (Input::GetMouseButtonDown(platform::MouseButton::Middle) ||
        Input::GetMouseButtonDown(platform::MouseButton::Right)) {
        // Ending first puts the old scale back, so that screenshot mode notes that and not the
        // slow one: begun at 1 and slowed to 0.3, the game later runs on at 1.
        EndSlowMotion();
        if (!usingPauseFreeCamera) switchCameraMode();
        return;
    }
    const float scroll = Input::mouseScrollDelta();
    float scale = Time::timeScale();
    if (scroll > 0.1f) scale += kSlowMotionStep;
    else if (scroll < -0.1f) scale -= kSlowMotionStep;
    else return;
    // From 1, three steps down give 0.65, 0.3 and then 0.1, since -0.05 is clamped; scrolling can
    // neither stop the game nor pass normal speed.
    Time::SetTimeScale(std::clamp(scale, kSlowestMotion, 1.0f));
}

void PauseFreeCamera::FreeFlight() {
    platform::Transform& own = transform();
    // The step is fixed per frame, as a scaled delta time would be 0 while the game is stopped.
    own.SetPosition(own.position() + own.forward() * (kFlightStep * Input::GetAxisRaw("Vertical")) +
                    own.right() * (kFlightStep * Input::GetAxisRaw("Horizontal")));

    const platform::Vector2 pointer = Input::mousePosition();
    const bool pressed[] = {Input::GetMouseButtonDown(platform::MouseButton::Left),
                            Input::GetMouseButtonDown(platform::MouseButton::Right),
                            Input::GetMouseButtonDown(platform::MouseButton::Middle)};
    if (pressed[0] || pressed[1] || pressed[2]) mouseOrigin = {pointer.x, pointer.y, 0.0f};
    if (pressed[0]) isRotating = true;
    if (pressed[1]) isPanning = true;
    if (pressed[2]) isZooming = true;
    if (!Input::GetMouseButton(platform::MouseButton::Left)) isRotating = false;
    if (!Input::GetMouseButton(platform::MouseButton::Right)) isPanning = false;
    if (!Input::GetMouseButton(platform::MouseButton::Middle)) isZooming = false;
    if (!isRotating && !isPanning && !isZooming) return;

    platform::Camera* view = platform::Camera::main();
    if (view == nullptr) view = GetComponent<platform::Camera>();
    if (view == nullptr) return;
    // The origin stays put until a button is pressed again, so the offset acts as a speed: held a
    // quarter of the view to the right, a left drag turns the camera by 0.25 * 2 = 0.5 degrees
    // each frame.
    const Vector3 m = view->ScreenToViewportPoint(Vector3{pointer.x, pointer.y, 0.0f} - mouseOrigin);
    if (isRotating) {
        own.RotateAround(own.position(), own.right(), -m.y * turnSpeed);
        own.RotateAround(own.position(), Vector3::Up(), m.x * turnSpeed);
    }
    if (isPanning) own.Translate({m.x * panSpeed, m.y * panSpeed, 0.0f}, platform::Space::Self);
    if (isZooming) own.Translate(own.forward() * (m.y * zoomSpeed), platform::Space::World);
}

void PauseFreeCamera::switchCameraMode() {
    platform::SceneObject& object = sceneObject();
    if (!usingPauseFreeCamera) {
        for (const auto& component : cameraScriptToDisable) {
            if (platform::Component* live = component.Get()) live->SetEnabled(false);
        }
        originalParent = object.parent();
        // The object is detached before its pose is noted, and on leaving it is posed before it is
        // attached again, so the pose is both read and written at the scene root.
        object.SetParent(nullptr);
        originalCameraRotation = transform().rotation();
        originalCameraPos = transform().position();
        pScreenshotTimeScale = Time::timeScale();
        Time::SetTimeScale(0.0f);
        usingPauseFreeCamera = true;
        return;
    }
    usingPauseFreeCamera = false;
    Time::SetTimeScale(pScreenshotTimeScale);
    for (const auto& component : cameraScriptToDisable) {
        if (platform::Component* live = component.Get()) live->SetEnabled(true);
    }
    transform().SetLocalPositionAndRotation(originalCameraPos, originalCameraRotation);
    object.SetParent(originalParent.Get());
}
