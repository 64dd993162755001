#pragma once
// A minimap pointer at one item: hidden while the item is within the minimap's view radius of
// what the map follows, else shown and turned about the minimap's centre to the item's bearing
// (straight ahead of the followed object points up). With stickNorth it shows north instead.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {
class Image;
}
class Minimap;

class MinimapIcon : public platform::Component {
public:
    platform::Ref<Minimap> minimap;
    platform::Ref<platform::SceneObject> itemTransform;
    platform::Ref<platform::SceneObject> mapTargetTransform;
    bool stickNorth = false;
    platform::Vector3 itemDirection;
    float itemAngle = 0.0f;
    float itemDistance = 0.0f;
    platform::Ref<platform::Image> image;

    // The bearing of aDirection from aForward, clockwise in degrees (0 to 360), seen from above.
    static float Bearing(platform::Vector3 aForward, platform::Vector3 aRight, platform::Vector3 aDirection);

private:
    void Update() override;
};
