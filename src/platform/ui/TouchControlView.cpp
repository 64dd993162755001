/*
 * Keeps a touch control in step with an interface element. LayoutAfterChildren runs Sync, which
 * finds the control by the object's name, creates it if missing, and writes the element's current
 * place and the component's settings into it. Enabling and disabling only switch whether it is
 * shown. Without a touch layer these three entry points do nothing.
 */
#include "platform/ui/TouchControlView.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void TouchControlView::OnEnable() {
    if (TouchControls* controls = Input::touchControls()) controls->SetShown(sceneObject().name(), true);
}

void TouchControlView::OnDisable() {
    if (TouchControls* controls = Input::touchControls()) controls->SetShown(sceneObject().name(), false);
}

void TouchControlView::LayoutAfterChildren() {
    if (TouchControls* controls = Input::touchControls()) Sync(*controls);
}

void TouchControlView::Sync(TouchControls& aControls) {
    const RectTransform* element = GetComponent<RectTransform>();
    if (!element) return;
    const std::string& name = sceneObject().name();
    const Rect area = element->screenRect();
    const Vector2 center = area.center();
    // The circle fits the shorter side: 200 by 120 pixels gives a radius of 60.
    const float radius = std::min(area.width, area.height) * 0.5f;

    switch (kind) {
        case Kind::Joystick: {
            TouchControls::Joystick* stick = aControls.FindJoystick(name);
            if (!stick) stick = &aControls.AddJoystick(name, center, radius);
            stick->horizontalAxis = horizontalAxis;
            stick->verticalAxis = verticalAxis;
            stick->radius = radius;
            // Moved only when the centre differs, so an unchanged layout makes no move call.
            if (!(stick->center == center)) aControls.MoveJoystick(name, center);
            if (RectTransform* moved = knob.Get()) {
                const Canvas* canvas = element->rootCanvas();
                // stick->knob is a fraction of the radius, which is in screen pixels, while the
                // anchored position is in canvas units: a knob of (1, 0) with radius 90 at scale
                // 1.5 moves 60 units right.
                const float unitsPerPixel = canvas ? 1.0f / canvas->scaleFactor() : 1.0f;
                moved->SetAnchoredPosition(stick->knob * (radius * unitsPerPixel));
            }
            break;
        }
        case Kind::Button: {
            TouchControls::Button* button = aControls.FindButton(name);
            if (!button) button = &aControls.AddButton(name, input, center, radius);
            button->input = input;
            button->center = center;
            button->radius = radius;
            break;
        }
        case Kind::LookArea: {
            TouchControls::LookArea& look = aControls.SetLookArea(area.min(), area.max(), lookScale);
            look.name = name;
            look.horizontalAxis = lookHorizontalAxis;
            look.verticalAxis = lookVerticalAxis;
            break;
        }
    }
    // Repeated on each pass, because the control may have been created just above, after OnEnable
    // ran.
    aControls.SetShown(name, true);

    if (hideWithoutTouchScreen) {
        CanvasGroup* group = GetComponent<CanvasGroup>();
        if (!group) group = &sceneObject().AddComponent<CanvasGroup>();
        const bool inUse = aControls.isTouchScreenInUse();
        // Only the picture is hidden; the control stays shown in the touch layer.
        group->alpha = inUse ? 1.0f : 0.0f;
        group->blocksRaycasts = inUse;
    }
}

}  // namespace platform
