#pragma once
// The sky camera: it sees the sky from a fixed point, (0, verticalOffset, 0), with the game
// camera's orientation, lens and screen rectangle, so the sky turns with the view but never comes
// nearer. It finds the game camera (CameraManager's active camera) again whenever that is gone.
// The game camera's own late step brings every sky camera up to date once it has moved, so the
// sky never lags a frame behind the view, whichever late step runs first.
#include "platform/core/Component.h"
#include "platform/core/LiveSet.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

class SkyboxCameraScript : public platform::Component {
public:
    ~SkyboxCameraScript() override;
    float verticalOffset = 0.0f;  // the height of the sky camera
    platform::Ref<platform::Camera> skyboxCamera;
    platform::Ref<platform::Camera> parentCamera;

    // Takes the own camera and the game camera, and the game camera's rendering path.
    void GetCamera();
    // Copies the game camera's turn, lens and rectangle (looking it up again when it is gone).
    void CopyParentCamera();
    // Every live sky camera copies the game camera.
    static void CopyAll();

private:
    void OnCreate() override { GetCamera(); }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { CopyParentCamera(); }

    static platform::LiveSet<SkyboxCameraScript>& Live();
};
