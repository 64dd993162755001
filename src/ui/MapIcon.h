#pragma once
// An icon on the map: it stands above the item it marks at its own height on the map layer, and
// goes when the item is gone or leaves the level (a pick-up back in its pool).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class MapIcon : public platform::Component {
public:
    platform::Ref<platform::SceneObject> itemTransform;
    bool staticItem = false;  // placed once, never moved
    float initialHeight = 0.0f;

    // Whether the marked item is still in the level.
    bool ItemPresent() const;

private:
    void Start() override;
    void Update() override;
    void Follow();
};
