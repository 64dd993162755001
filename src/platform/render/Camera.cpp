/*
 * Keeps the set of live cameras and turns a camera's settings into matrices, point conversions,
 * rays and culling tests. Enabling a camera adds it to the set; disabling or destroying it takes
 * it out. Settings pass through the drawn... methods first, so the maths below never divides by a
 * zero depth range or view size. Culling joins projection and view into one matrix, reads the
 * planes from it and hands back a CameraCulling, which then answers by itself for many boxes.
 * Screen conversions go by way of viewport space.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/LiveSet.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

// Built on the first call, so it is ready whichever code asks for it first.
LiveSet<Camera>& LiveCameras() {
    static LiveSet<Camera> cameras;
    return cameras;
}

}  // namespace

// main and allCameras hand out raw pointers from the set, so a destroyed camera must not stay in
// it.
Camera::~Camera() { Unlist(); }

void Camera::OnEnable() { LiveCameras().Join(*this); }

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() { LiveCameras().Leave(*this); }

const LiveSet<Camera>& Camera::Live() { return LiveCameras(); }

Camera* Camera::main() {
    Camera* found = nullptr;
    LiveCameras().ForEach([&found](Camera& aCamera) {
        if (aCamera.sceneObject().CompareTag("MainCamera")) found = &aCamera;
        return found == nullptr;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = LiveCameras().ToVector();
    // Stable, so cameras of equal depth keep their order in the set: depths 0, -1, 0 become -1,
    // then the two zeros as they stood.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

float Camera::drawnNearClipPlane() const {
    // The finite test comes first because std::max would pass a NaN in its first argument straight
    // through.
    return std::isfinite(nearClipPlane) ? std::max(nearClipPlane, 0.01f) : 0.3f;
}

float Camera::drawnFarClipPlane() const {
    const float nearPlane = drawnNearClipPlane();
    const float farPlane = std::isfinite(farClipPlane) ? farClipPlane : 1000.0f;
    // Keeps f - n above zero for projectionMatrix: near 0.3 with far 0.1 gives 0.3103.
    return std::max(farPlane, nearPlane * 1.001f + 0.01f);
}

float Camera::drawnFieldOfView() const {
    return std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
}

float Camera::drawnOrthographicSize() const {
    return std::isfinite(orthographicSize) && orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
}

ViewRect Camera::pixelRect() const {
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edges are clamped, not the size, so a rectangle partly off the screen shrinks: x
    // -0.25 with width 0.5 covers 0 to 0.25.
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    // Whole pixels, so that neighbouring rectangles share their edges exactly.
    const float left = std::round(x0 * screenWidth);
    const float bottom = std::round(y0 * screenHeight);
    // Sizes are differences of rounded edges. On a screen 801 wide, two halves meet at pixel 401
    // and are 401 and 400 wide.
    return {left, bottom, std::max(std::round(x1 * screenWidth) - left, 0.0f),
            std::max(std::round(y1 * screenHeight) - bottom, 0.0f)};
}

float Camera::aspect() const {
    const ViewRect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flip;
    flip.At(2, 2) = -1.0f;
    // The unit scale leaves the object's own scale out of the view; the flip then negates z, so
    // that forward becomes -z.
    return flip * Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p;
    const float n = drawnNearClipPlane();
    const float f = drawnFarClipPlane();
    if (orthographic) {
        const float halfHeight = drawnOrthographicSize();
        const float halfWidth = halfHeight * aspect();
        p.At(0, 0) = 1.0f / halfWidth;
        p.At(1, 1) = 1.0f / halfHeight;
        // Maps the near plane to -1 and the far plane to 1.
        p.At(2, 2) = -2.0f / (f - n);
        p.At(2, 3) = -(f + n) / (f - n);
    } else {
        const float scale = 1.0f / std::tan(drawnFieldOfView() * Math::Deg2Rad * 0.5f);
        p.At(0, 0) = scale / aspect();
        p.At(1, 1) = scale;
        p.At(2, 2) = (f + n) / (n - f);
        p.At(2, 3) = 2.0f * f * n / (n - f);
        // Puts the distance ahead into w, so the divide by w shrinks what is far away. The next
        // line clears the 1 that would otherwise be added to it.
        p.At(3, 2) = -1.0f;
        p.At(3, 3) = 0.0f;
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 aPoint) const {
    // In the camera's own (left-handed) frame: x right, y up, z forward.
    const Vector3 local = Quaternion::Inverse(transform().rotation()) * (aPoint - transform().position());
    float x = local.x;
    float y = local.y;
    if (orthographic) {
        x /= drawnOrthographicSize() * aspect();
        y /= drawnOrthographicSize();
    } else {
        const float tangent = std::tan(drawnFieldOfView() * Math::Deg2Rad * 0.5f);
        // Avoids a division by zero in the camera's plane. Points behind keep their negative z, so
        // their x and y come out mirrored; callers can tell by the returned z.
        const float ahead = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        x /= ahead * tangent * aspect();
        y /= ahead * tangent;
    }
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

// Reverses WorldToViewportPoint. In perspective a z of 0 gives the camera position whatever x and
// y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 aPoint) const {
    float x = aPoint.x * 2.0f - 1.0f;
    float y = aPoint.y * 2.0f - 1.0f;
    if (orthographic) {
        x *= drawnOrthographicSize() * aspect();
        y *= drawnOrthographicSize();
    } else {
        const float tangent = std::tan(drawnFieldOfView() * Math::Deg2Rad * 0.5f);
        x *= aPoint.z * tangent * aspect();
        y *= aPoint.z * tangent;
    }
    return transform().position() + transform().rotation() * Vector3(x, y, aPoint.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 aPoint) const {
    const ViewRect pixels = pixelRect();
    return {pixels.width > 0.0f ? (aPoint.x - pixels.x) / pixels.width : 0.0f,
            pixels.height > 0.0f ? (aPoint.y - pixels.y) / pixels.height : 0.0f, aPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 aPoint) const {
    const ViewRect pixels = pixelRect();
    return {pixels.x + aPoint.x * pixels.width, pixels.y + aPoint.y * pixels.height, aPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 aPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(aPoint));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 aPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(aPoint));
}

Ray Camera::ViewportPointToRay(Vector3 aPoint) const {
    const Vector3 onNear = ViewportToWorldPoint({aPoint.x, aPoint.y, drawnNearClipPlane()});
    if (orthographic) return Ray(onNear, transform().forward());
    // The near plane is at least 0.01 away, so this direction is not zero.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 aPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(aPoint));
}

CameraCulling Camera::Culling(float aDrawDistance) const {
    CameraCulling culling;
    const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    // Planes of the view volume from the rows of the combined matrix; normals point inwards.
    using Plane = CameraCulling::Plane;
    const auto row = [&](int r) { return Plane{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const Plane w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const Plane r = row(axis);
        // A point is inside when -w <= x <= w, and likewise for y and z, which gives w + r >= 0
        // and w - r >= 0 for each axis. The planes are not normalised; IsVisible needs only the
        // sign.
        culling.planes[static_cast<std::size_t>(axis * 2)] = {w.a + r.a, w.b + r.b, w.c + r.c, w.d + r.d};
        culling.planes[static_cast<std::size_t>(axis * 2 + 1)] = {w.a - r.a, w.b - r.b, w.c - r.c, w.d - r.d};
    }
    culling.eye = transform().position();
    culling.forward = transform().forward();
    culling.spherical = layerCullSpherical;
    culling.mask = cullingMask;
    // The draw distance scales only the far plane: with far 1000 and 0.5, a layer without its own
    // distance ends at 500, while one set to 80 stays at 80.
    const float far = drawnFarClipPlane() * aDrawDistance;
    for (std::size_t layer = 0; layer < 32; ++layer)
        culling.limits[layer] = layerCullDistances[layer] > 0.0f ? layerCullDistances[layer] : far;
    return culling;
}

bool CameraCulling::IsVisible(const Bounds& aBounds) const {
    const Vector3 c = aBounds.center;
    const Vector3 e = aBounds.extents;
    for (const Plane& plane : planes) {
        const float distance = plane.a * c.x + plane.b * c.y + plane.c * c.z + plane.d;
        // How far the box extends along the plane's normal. Only a box wholly behind one plane is
        // rejected, so a box near a corner of the view may pass although it is outside.
        const float reach = std::abs(plane.a) * e.x + std::abs(plane.b) * e.y + std::abs(plane.c) * e.z;
        if (distance + reach < 0.0f) return false;
    }
    return true;
}

bool CameraCulling::ShouldDraw(int aLayer, const Bounds& aBounds) const {
    // The range is tested before the shift, which is undefined for 32 or more.
    if (aLayer < 0 || aLayer >= 32 || (mask & (1u << aLayer)) == 0) return false;
    const Vector3 offset = aBounds.center - eye;
    // Along the axis, a box behind the camera has a negative distance and passes the limit; the
    // planes then reject it.
    const float distance = spherical ? offset.Magnitude() : Vector3::Dot(offset, forward);
    if (distance > limits[static_cast<std::size_t>(aLayer)]) return false;
    return IsVisible(aBounds);
}

bool Camera::IsVisible(const Bounds& aBounds) const { return Culling().IsVisible(aBounds); }

bool Camera::ShouldDraw(const Renderer& aRenderer, float aDrawDistance) const {
    const int layer = aRenderer.sceneObject().layer();
    if ((cullingMask & (1u << layer)) == 0) return false;
    return ShouldDraw(layer, aRenderer.bounds(), aDrawDistance);
}

bool Camera::ShouldDraw(int aLayer, const Bounds& aBounds, float aDrawDistance) const {
    if (aLayer < 0 || aLayer >= 32 || (cullingMask & (1u << aLayer)) == 0) return false;
    // Works out the matrices anew for one box; for many boxes, call Culling once and ask its
    // result.
    return Culling(aDrawDistance).ShouldDraw(aLayer, aBounds);
}

}  // namespace platform
