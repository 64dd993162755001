#pragma once
// A camera renders the objects of its culling mask into its viewport rectangle. Every live
// camera (enabled, on an active object) renders each frame, in order of depth (lower first), so
// a sky camera, the game view and a minimap view compose one image.
//
// Spaces: viewport points run from (0, 0) at the bottom-left of the camera's rectangle to (1, 1)
// at its top-right, with z the distance in metres in front of the camera; screen points are pixels
// from the bottom-left of the screen with the same z.
//
// Culling: a renderer is drawn when its layer is in the culling mask, its bounds touch the view,
// and it lies within its layer's culling distance (0: the far plane, scaled by the quality
// level's draw distance). With `layerCullSpherical` the distance is measured from the camera
// position to the centre of the bounds; otherwise along the camera's forward axis.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector.h"
#include "platform/render/Bounds.h"
#include "platform/render/Ray.h"

namespace platform {

template <class T>
class LiveSet;

class Renderer;

// A rectangle: position of the bottom-left corner and size.
struct ViewRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const ViewRect&) const = default;
};

// A camera's culling worked out once (its view volume, position, facing and distance limits), for
// testing many boxes in a frame.
struct CameraCulling {
    struct Plane {
        float a, b, c, d;  // inwards
    };
    std::array<Plane, 6> planes{};
    Vector3 eye;
    Vector3 forward;
    bool spherical = false;
    std::uint32_t mask = 0;
    std::array<float, 32> limits{};  // per layer

    bool IsVisible(const Bounds& aBounds) const;
    bool ShouldDraw(int aLayer, const Bounds& aBounds) const;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class RenderingPath { Forward, Deferred };

class Camera : public Component {
public:
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the height of the view, metres
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Normalised to the screen; values outside 0..1 are clipped to the screen.
    ViewRect rect;
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    RenderingPath renderingPath = RenderingPath::Forward;

    // Clip planes, field of view and size as drawn: a near plane of at least 0.01, a far plane
    // beyond it, a field of view from 1 to 179 degrees, a positive size (values that are not
    // numbers count as the defaults). The fields keep what was set.
    float drawnNearClipPlane() const;
    float drawnFarClipPlane() const;
    float drawnFieldOfView() const;
    float drawnOrthographicSize() const;

    // The viewport in whole pixels of the current screen, clipped to it.
    ViewRect pixelRect() const;
    float aspect() const;
    // Graphics-interface matrices: view space looks along -z (right-handed), clip space -1..1.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 aPoint) const;
    Vector3 WorldToScreenPoint(Vector3 aPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 aPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 aPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 aPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 aPoint) const;
    // From the near plane through the point (perspective), or along the forward axis (orthographic).
    Ray ViewportPointToRay(Vector3 aPoint) const;
    Ray ScreenPointToRay(Vector3 aPoint) const;

    // Whether the box touches the view volume.
    bool IsVisible(const Bounds& aBounds) const;
    // The culling of ShouldDraw for the camera as it is now.
    CameraCulling Culling(float aDrawDistance = 1.0f) const;
    // Whether the renderer passes mask, view and distance culling; aDrawDistance scales the far
    // plane (the quality level's draw distance).
    bool ShouldDraw(const Renderer& aRenderer, float aDrawDistance = 1.0f) const;
    bool ShouldDraw(int aLayer, const Bounds& aBounds, float aDrawDistance = 1.0f) const;

    // The first live camera tagged "MainCamera", or null.
    static Camera* main();
    // The live cameras in rendering order (depth, then the order they became live).
    static std::vector<Camera*> allCameras();

    // The live cameras in the order they became live.
    static const LiveSet<Camera>& Live();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Unlist();
};

}  // namespace platform
