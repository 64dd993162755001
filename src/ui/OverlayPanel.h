#pragma once
// The cinematic bars: "BarsIn" slides the bars in (its tweens replay), "BarsOut" slides them out;
// each hides the other group. Any other name is logged and changes nothing.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OverlayPanel : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // The two bar groups and their halves, found below the panel by the layout's names.
    ObjectRef barsIn, barsInTop, barsInBottom, barsOut, barsOutTop, barsOutBottom;

    void ActivateOverlay(std::string_view aType);

private:
    void OnCreate() override;
};
