/*
 * A run works on snapshots: the capture methods store a start and an end, ChangeValue blends them
 * into the current value, and ObjectType writes that to the tween's own object. Markers are read
 * only while capturing, so one that moves later has no effect until the next capture. The camera
 * tween takes the same path with a second set of snapshots for the lens, and skips the lens when a
 * camera is lacking.
 */
#include "tweens/VTweenTransform.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

using platform::SceneObject;
using platform::Vector3;

namespace {
// The factor is not clamped, so a curve may overshoot: from 60 to 40 at 1.1 gives 38.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

SceneObject& VTweenTransform::FromObject() const { return from ? *from : sceneObject(); }
SceneObject& VTweenTransform::ToObject() const { return to ? *to : sceneObject(); }

// Position and rotation are taken in world space, so markers may have other parents than the
// tween's object. Scale is local and is copied without regard to the parents' scale.
VTweenTransform::Placement VTweenTransform::Capture(const SceneObject& aObject) const {
    Placement placement;
    placement.position = aObject.transform().position();
    placement.rotation = aObject.transform().rotation();
    placement.scale = aObject.transform().localScale();
    if (const auto* rect = aObject.GetComponent<platform::RectTransform>()) {
        placement.hasSize = true;
        placement.size = rect->size();
    }
    return placement;
}

VTweenTransform::Placement VTweenTransform::Blend(const Placement& aStart, const Placement& aEnd,
                                                  float aFactor) const {
    Placement blend;
    blend.position = Vector3::LerpUnclamped(aStart.position, aEnd.position, aFactor);
    // Along the shorter arc: Euler angles read back in [0, 360) would spin the long way round.
    blend.rotation = platform::Quaternion::SlerpUnclamped(aStart.rotation, aEnd.rotation, aFactor);
    blend.scale = Vector3::LerpUnclamped(aStart.scale, aEnd.scale, aFactor);
    // Size takes part only if both ends have a rectangle; otherwise Apply leaves the element's
    // size alone, whatever was computed here.
    blend.hasSize = aStart.hasSize && aEnd.hasSize;
    blend.size = aStart.size + (aEnd.size - aStart.size) * aFactor;
    return blend;
}

void VTweenTransform::Apply(const Placement& aValue) {
    transform().SetPositionAndRotation(aValue.position, aValue.rotation);
    transform().SetLocalScale(aValue.scale);
    if (aValue.hasSize)
        if (auto* rect = GetComponent<platform::RectTransform>()) rect->SetSize(aValue.size);
}

void VTweenTransform::SetValue() {
    value = Capture(sceneObject());
    start = Capture(FromObject());
    end = Capture(ToObject());
}

void VTweenTransform::ChangeValue(float aFactor) {
    value = Blend(start, end, aFactor);
    ObjectType();
}

// A forward run begins where the object is now, so `from` is not used until SetValue captures it
// again.
void VTweenTransform::SetStartValue() {
    value = Capture(sceneObject());
    start = value;
    end = Capture(ToObject());
}

// Backwards the factor falls towards 0, so the current placement has to be the end and `from` the
// start.
void VTweenTransform::SetEndValue() {
    value = Capture(sceneObject());
    start = Capture(FromObject());
    end = value;
}

// --- with the camera ---

VTweenTransformCamera::Lens VTweenTransformCamera::LensOf(const SceneObject& aObject, bool aIsMarker) const {
    Lens result;
    const auto* camera = aObject.GetComponent<platform::Camera>();
    if (!camera) {
        platform::Log::Error(aIsMarker ? "Camera missing on " + aObject.name()
                                       : "Missing Camera on " + aObject.name());
        // The lens returned here is not valid, which is what later keeps its default numbers away
        // from a camera.
        return result;
    }
    result.valid = true;
    result.backgroundColor = camera->backgroundColor;
    result.fieldOfView = camera->fieldOfView;
    result.nearClipPlane = camera->nearClipPlane;
    result.farClipPlane = camera->farClipPlane;
    return result;
}

// Captures placements and lenses at once but leaves the timer, direction and playing state as they
// are, so a stopped tween still has to be started.
void VTweenTransformCamera::SetFromValues(SceneObject& aMarker) {
    from = &aMarker;
    SetValue();
}

void VTweenTransformCamera::SetToValues(SceneObject& aMarker) {
    to = &aMarker;
    SetValue();
}

void VTweenTransformCamera::SetValue() {
    VTweenTransform::SetValue();
    lens = LensOf(sceneObject(), false);
    // Without a marker the own lens is reused, which also avoids logging the same missing camera
    // again.
    startLens = from ? LensOf(*from, true) : lens;
    endLens = to ? LensOf(*to, true) : lens;
}

void VTweenTransformCamera::SetStartValue() {
    VTweenTransform::SetStartValue();
    lens = startLens = LensOf(sceneObject(), false);
    endLens = to ? LensOf(*to, true) : lens;
}

void VTweenTransformCamera::SetEndValue() {
    VTweenTransform::SetEndValue();
    lens = endLens = LensOf(sceneObject(), false);
    startLens = from ? LensOf(*from, true) : lens;
}

void VTweenTransformCamera::ChangeValue(float aFactor) {
    // The base's ChangeValue is not called, because it would write to the camera before the new
    // lens is blended.
    value = Blend(start, end, aFactor);
    // If either end lacks a camera, the lens stays as last captured while the placement still
    // moves.
    if (startLens.valid && endLens.valid) {
        lens.valid = true;
        lens.backgroundColor =
            platform::Color::LerpUnclamped(startLens.backgroundColor, endLens.backgroundColor, aFactor);
        lens.fieldOfView = Mix(startLens.fieldOfView, endLens.fieldOfView, aFactor);
        lens.nearClipPlane = Mix(startLens.nearClipPlane, endLens.nearClipPlane, aFactor);
        lens.farClipPlane = Mix(startLens.farClipPlane, endLens.farClipPlane, aFactor);
    }
    ObjectType();
}

void VTweenTransformCamera::ObjectType() {
    Apply(value);
    auto* camera = GetComponent<platform::Camera>();
    // The placement is already applied here, so an object without a camera still moves.
    if (!camera || !lens.valid) return;
    camera->backgroundColor = lens.backgroundColor;
    camera->fieldOfView = lens.fieldOfView;
    camera->nearClipPlane = lens.nearClipPlane;
    camera->farClipPlane = lens.farClipPlane;
}
