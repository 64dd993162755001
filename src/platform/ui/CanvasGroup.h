#pragma once
// CanvasGroup: settings for everything below its object: `alpha` multiplies the opacity of every
// graphic there, `blocksRaycasts` off lets pointers pass through them, `interactable` off makes
// the selectables there not interactable. Groups inside groups multiply and combine.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup final : public Component {
public:
    CanvasGroup() { ++pCount; }
    ~CanvasGroup() override { --pCount; }

    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    // Groups that exist: walks look for groups only while there are any.
    static int count() { return pCount; }

private:
    static inline int pCount = 0;
};

}  // namespace platform
