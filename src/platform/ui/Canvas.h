#pragma once
// Canvas: the root of an interface drawn over the screen. Its layout is authored in units of a
// reference resolution (1280x720) and scaled to the window: with the default match mode
// `Expand` the whole reference layout always fits, and the canvas grows along the longer side
// (a 4:3 window gives a 1280x960 canvas). In screen space one canvas unit is `scaleFactor()`
// pixels; the canvas object's Transform is placed so that world positions below it are screen
// pixels from the bottom-left corner.
//
// Canvases draw in `sortOrder` (higher on top), then creation order; inside a canvas, parents
// before children and children in order, so later siblings cover earlier ones. Disabling the
// component hides the canvas and takes it out of hit testing. A canvas below another canvas is a
// plain group that its component can hide.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class RectTransform;

class Canvas final : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vector2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // With MatchWidthOrHeight: 0 follows the width, 1 the height, between blends the two.
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    RectTransform& rectTransform();

    // The screen's drawing area in pixels (platform/render/Screen.h: the window reports it;
    // 1280x720 without a window).
    static Vector2 screenSize();

    // Enabled root canvases on active objects, in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvases();
    // Lays out every root canvas (the interface system does this at the start of each frame and
    // before drawing; call it after changes when rectangles must be read at once).
    static void ForceUpdateCanvases();
    void UpdateLayout();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlaceOnScreen();
};

}  // namespace platform
