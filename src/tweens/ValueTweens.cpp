/*
 * ValueTween supplies the run for every tween of one value: it reads the target, picks start and
 * end, blends with the Mix for its type and writes back through ObjectType. The derived tweens
 * supply Read and Write for their target. TweenGraphics holds the list of graphics that the
 * opacity and colour tweens change.
 */
#include "tweens/ValueTweens.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::Color;
using platform::Vector2;
using platform::Vector3;

namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// An overload under the same name lets the template blend colours like numbers and vectors.
Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

}  // namespace

template <class V>
void ValueTween<V>::SetValue() {
    // Without a target Read leaves `value` as it was, so it may still hold a default or an earlier
    // blend.
    Read(value);
    start = From();
    end = To();
}

template <class V>
void ValueTween<V>::ChangeValue(float aFactor) {
    value = Mix(start, end, aFactor);
    ObjectType();
}

template <class V>
void ValueTween<V>::SetStartValue() {
    Read(value);
    // Starting from the value on screen avoids a jump when a run is started midway.
    start = value;
    end = To();
}

template <class V>
void ValueTween<V>::SetEndValue() {
    Read(value);
    start = From();
    end = value;
}

// The template bodies are in this source file, so a new value type needs its own line here as well
// as a Mix overload.
template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

std::string TweenGraphics::Collect(const platform::SceneObject& aElement, bool aIncludeChildren) {
    // Set even when nothing is found, so an element without graphics is not searched again on
    // every write; SetValue looks again.
    pCollected = true;
    pAll.clear();
    std::string kind;
    platform::Graphic* own = nullptr;
    if ((own = aElement.GetComponent<platform::Image>())) kind = "Image";
    else if ((own = aElement.GetComponent<platform::RawImage>())) kind = "RawImage";
    else if ((own = aElement.GetComponent<platform::Text>())) kind = "Text";
    pMain = own;
    if (own) pAll.emplace_back(own);
    if (aIncludeChildren) {
        // The own graphic is already first in the list and is skipped here so that it is not set
        // twice.
        for (platform::Graphic* graphic : aElement.GetComponentsInChildren<platform::Graphic>(true))
            if (graphic != own) pAll.emplace_back(graphic);
    }
    return kind;
}

// --- placement ---

bool VTweenPosition::Read(Vector3& aValue) {
    if (const auto* rect = GetComponent<platform::RectTransform>()) {
        const Vector2 anchored = rect->anchoredPosition();
        aValue = {anchored.x, anchored.y, transform().localPosition().z};
        type = "RectTransform";
    } else {
        aValue = transform().localPosition();
        type = "Transform";
    }
    return true;
}

void VTweenPosition::Write(const Vector3& aValue) {
    if (auto* rect = GetComponent<platform::RectTransform>()) {
        // Only x and y are written, so the z of `from` and `to` does not move an interface
        // element.
        rect->SetAnchoredPosition({aValue.x, aValue.y});
    } else {
        transform().SetLocalPosition(aValue);
    }
    pWritten = aValue;
    pHasWritten = true;
}

// A plain object at x 100 with offsets 0 to 20 ends at 120. A restart reads 120, recognises its
// own write and keeps the origin at 100; had something else moved it to 50, the origin would
// become 50.
void VTweenPosition::SetValue() {
    Vector3 current;
    Read(current);
    // Where the tween itself put the element is not a new origin (a restart would creep).
    if (!pHasWritten || !(current == pWritten)) pOrigin = current;
    // Comes last because From and To add the origin that was just settled.
    ValueTween::SetValue();
}

// Angles are blended one by one as plain numbers: halfway from 350 to 10 is 180, the long way
// round.
bool VTweenRotation::Read(Vector3& aValue) {
    aValue = transform().localEulerAngles();
    type = "Transform";
    return true;
}

void VTweenRotation::Write(const Vector3& aValue) { transform().SetLocalEulerAngles(aValue); }

bool VTweenScale::Read(Vector3& aValue) {
    aValue = transform().localScale();
    type = "Transform";
    return true;
}

void VTweenScale::Write(const Vector3& aValue) { transform().SetLocalScale(aValue); }

// --- camera ---

void VTweenFOV::SetValue() {
    // The run goes on after the message, but Read and Write then do nothing to a target.
    if (!GetComponent<platform::Camera>())
        platform::Log::Error(sceneObject().name() +
                             " is missing a Camera, Tween requires Camera component to do it's job.");
    ValueTween::SetValue();
}

bool VTweenFOV::Read(float& aValue) {
    const auto* camera = GetComponent<platform::Camera>();
    type = camera ? "Camera" : "";
    if (camera) aValue = camera->fieldOfView;
    return camera != nullptr;
}

void VTweenFOV::Write(const float& aValue) {
    if (auto* camera = GetComponent<platform::Camera>()) camera->fieldOfView = aValue;
}
