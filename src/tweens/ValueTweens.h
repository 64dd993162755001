#pragma once
// The tweens of one value: opacity, colour, anchored position, rotation, scale, rectangle size,
// width, height and a camera's field of view. Each keeps `from` and `to`, the start and end of the
// current run and the current `value`, and names in `type` the kind of target it found ("" for
// none: the tween then changes nothing).
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tweens/VTweener.h"

namespace platform {
class Graphic;
class SceneObject;
}  // namespace platform

// The graphics an opacity or colour tween changes: the element's own image, raw image or text
// (tried in that order) and, when asked, every image, raw image and text below it.
class TweenGraphics {
public:
    // Looks the graphics up again; returns the kind of the element's own ("" for none).
    std::string Collect(const platform::SceneObject& aElement, bool aIncludeChildren);
    bool collected() const { return pCollected; }
    // The element's own graphic, or nullptr.
    platform::Graphic* main() const { return pMain.Get(); }
    const std::vector<platform::Ref<platform::Graphic>>& all() const { return pAll; }

private:
    platform::Ref<platform::Graphic> pMain;
    std::vector<platform::Ref<platform::Graphic>> pAll;
    bool pCollected = false;
};

template <class V>
class ValueTween : public VTweener {
public:
    V from{};
    V to{};
    V start{};
    V end{};
    V value{};
    std::string type;

protected:
    // The target's current value; false (and aValue untouched) without a target.
    virtual bool Read(V& aValue) = 0;
    virtual void Write(const V& aValue) = 0;
    // Where a run starts and ends (a relative tween adds its offsets to the element's place).
    virtual V From() const { return from; }
    virtual V To() const { return to; }

    void SetValue() override;
    void ChangeValue(float aFactor) override;
    void ObjectType() override { Write(value); }
    void SetStartValue() override;
    void SetEndValue() override;
};

// One property of the element's image, raw image or text (`type` "Image", "RawImage" or "Text");
// with `includeChildren` also of every image, raw image and text below it, shown or hidden.
template <class V, V (platform::Graphic::*Get)() const, void (platform::Graphic::*Set)(V)>
class GraphicTween : public ValueTween<V> {
public:
    bool includeChildren = true;

protected:
    bool Read(V& aValue) override {
        Targets();
        if (!pGraphics.main()) return false;
        aValue = (pGraphics.main()->*Get)();
        return true;
    }
    void Write(const V& aValue) override {
        Targets();
        for (const auto& graphic : pGraphics.all())
            if (graphic) (graphic.Get()->*Set)(aValue);
    }
    void SetValue() override {
        this->type = pGraphics.Collect(this->sceneObject(), includeChildren);
        ValueTween<V>::SetValue();
    }

private:
    void Targets() {
        if (!pGraphics.collected()) this->type = pGraphics.Collect(this->sceneObject(), includeChildren);
    }
    TweenGraphics pGraphics;
};

// Opacity; without a target the value is 1.
class VTweenAlpha : public GraphicTween<float, &platform::Graphic::alpha, &platform::Graphic::SetAlpha> {
public:
    VTweenAlpha() { from = value = 1.0f; }
};

class VTweenColor
    : public GraphicTween<platform::Color, &platform::Graphic::color, &platform::Graphic::SetColor> {
public:
    VTweenColor() { from = to = platform::Color::White(); }
};

// Anchored position of an interface element (local position of any other object). With
// `relativeToObject`, `from` and `to` are offsets from where the element is when the tween
// starts; the tween's own motion does not move that origin.
class VTweenPosition : public ValueTween<platform::Vector3> {
public:
    bool relativeToObject = false;

protected:
    bool Read(platform::Vector3& aValue) override;
    void Write(const platform::Vector3& aValue) override;
    platform::Vector3 From() const override { return relativeToObject ? pOrigin + from : from; }
    platform::Vector3 To() const override { return relativeToObject ? pOrigin + to : to; }
    void SetValue() override;

private:
    platform::Vector3 pOrigin;
    platform::Vector3 pWritten;
    bool pHasWritten = false;
};

// Local rotation as Euler angles (degrees).
class VTweenRotation : public ValueTween<platform::Vector3> {
protected:
    bool Read(platform::Vector3& aValue) override;
    void Write(const platform::Vector3& aValue) override;
};

class VTweenScale : public ValueTween<platform::Vector3> {
public:
    VTweenScale() { from = to = {1.0f, 1.0f, 1.0f}; }

protected:
    bool Read(platform::Vector3& aValue) override;
    void Write(const platform::Vector3& aValue) override;
};

// One property of an interface element's rectangle, read and written through the rect transform.
template <class V, V (platform::RectTransform::*Get)() const, void (platform::RectTransform::*Set)(V)>
class RectTween : public ValueTween<V> {
protected:
    bool Read(V& aValue) override {
        const auto* rect = this->template GetComponent<platform::RectTransform>();
        this->type = rect ? "RectTransform" : "";
        if (rect) aValue = (rect->*Get)();
        return rect != nullptr;
    }
    void Write(const V& aValue) override {
        if (auto* rect = this->template GetComponent<platform::RectTransform>()) (rect->*Set)(aValue);
    }
};

// Rectangle size (width, height), width or height of an interface element.
using RT = platform::RectTransform;
class VTweenSize : public RectTween<platform::Vector2, &RT::size, &RT::SetSize> {};
class VTweenWidth : public RectTween<float, &RT::width, &RT::SetWidth> {};
class VTweenHeight : public RectTween<float, &RT::height, &RT::SetHeight> {};

// Field of view of the camera on the same object.
class VTweenFOV : public ValueTween<float> {
public:
    VTweenFOV() { from = 50.0f, to = 60.0f; }

protected:
    bool Read(float& aValue) override;
    void Write(const float& aValue) override;
    void SetValue() override;
};
