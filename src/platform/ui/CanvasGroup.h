#pragma once
// CanvasGroup: settings for everything below its object: `alpha` multiplies the opacity of every
// graphic there, `blocksRaycasts` off lets pointers pass through them, `interactable` off makes
// the selectables there not interactable. Groups inside groups multiply and combine.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace platform
