#pragma once
// The sky camera: it sees the sky from a fixed point, (0, verticalOffset, 0), with the game
// camera's orientation, lens and screen rectangle, so the sky turns with the view but never comes
// nearer. It finds the game camera (CameraManager's active camera) again whenever that is gone.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

class SkyboxCameraScript : public platform::Component {
public:
    float verticalOffset = 0.0f;  // the height of the sky camera
    platform::Ref<platform::Camera> skyboxCamera;
    platform::Ref<platform::Camera> parentCamera;

    // Takes the own camera and the game camera, and the game camera's rendering path.
    void GetCamera();

private:
    void OnCreate() override { GetCamera(); }
    void LateUpdate() override;
};
