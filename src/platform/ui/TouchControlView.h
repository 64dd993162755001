#pragma once
// TouchControlView: makes an interface element one of the on-screen controls of the input
// module's touch layer (platform/input/TouchControls.h), named after the element's object. Each
// layout puts the control where the element is on the screen (a joystick or button as the circle
// inside the rectangle, the look area as the rectangle), so anchors and layouts move the control
// with the picture. A joystick's `knob` element follows the stick. Hiding or disabling the element
// hides the control; with `hideWithoutTouchScreen` the element is invisible and lets pointers
// through until a touch screen is used (through a CanvasGroup on the object).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LayoutController.h"

namespace platform {

class RectTransform;
class TouchControls;

class TouchControlView final : public Component, public LayoutController {
public:
    enum class Kind { Joystick, Button, LookArea };

    Kind kind = Kind::Joystick;
    // A button's named input ("Jump").
    std::string input;
    // A joystick's axes.
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // The look area's axes and the axis change per pixel of drag.
    std::string lookHorizontalAxis = "Mouse X";
    std::string lookVerticalAxis = "Mouse Y";
    float lookScale = 0.1f;
    Ref<RectTransform> knob;
    bool hideWithoutTouchScreen = true;

    void LayoutAfterChildren() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Sync(TouchControls& aControls);
};

}  // namespace platform
