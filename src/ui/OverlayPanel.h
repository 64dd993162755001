#pragma once
// The cinematic bars: the children "BarsIn" and "BarsOut", each shown (and its tweens played)
// when asked for, the other one hidden.
#include <string_view>

#include "platform/core/Component.h"

class OverlayPanel : public platform::Component {
public:
    void ActivateOverlay(std::string_view aName);
};
