#pragma once
// Moves an object from the placement of the `from` marker to that of the `to` marker: position,
// rotation and scale, and for interface rectangles the size too. A missing marker stands for the
// tween's own object. VTweenTransformCamera also blends the camera's background colour, field of
// view and clip planes between cameras on the two markers.
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "tweens/VTweener.h"

namespace platform {
class SceneObject;
}

class VTweenTransform : public VTweener {
public:
    platform::Ref<platform::SceneObject> from;
    platform::Ref<platform::SceneObject> to;

    struct Placement {
        platform::Vector3 position;
        platform::Quaternion rotation;
        platform::Vector3 scale{1.0f, 1.0f, 1.0f};
        bool hasSize = false;
        platform::Vector2 size;
    };
    Placement start, end, value;

protected:
    platform::SceneObject& FromObject() const;
    platform::SceneObject& ToObject() const;
    virtual Placement Capture(const platform::SceneObject& aObject) const;
    virtual Placement Blend(const Placement& aStart, const Placement& aEnd, float aFactor) const;
    virtual void Apply(const Placement& aValue);

    void SetValue() override;
    void ChangeValue(float aFactor) override;
    void ObjectType() override { Apply(value); }
    void SetStartValue() override;
    void SetEndValue() override;
};

class VTweenTransformCamera : public VTweenTransform {
public:
    // Re-aims the tween: the run starts at (or ends at) aMarker.
    void SetFromValues(platform::SceneObject& aMarker);
    void SetToValues(platform::SceneObject& aMarker);

    struct Lens {
        bool valid = false;
        platform::Color backgroundColor;
        float fieldOfView = 60.0f;
        float nearClipPlane = 0.3f;
        float farClipPlane = 1000.0f;
    };
    Lens startLens, endLens, lens;

protected:
    void SetValue() override;
    void ChangeValue(float aFactor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

private:
    // The lens of the camera on aObject; logs when there is none.
    Lens LensOf(const platform::SceneObject& aObject, bool aIsMarker) const;
};
