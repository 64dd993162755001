#pragma once
// The map: a top-down view drawn by its own orthographic camera that follows the hero, or the
// vehicle he drives, turning with him. Every character, pick-up, destructible, shop sign shown
// (and, once they are built, vehicle) gets a flat icon on the map layer above what it marks; the
// icons whose record says so also get a minimap pointer at the edge when they are out of view.
// Icons of the mission's target use the "Target" icon.
//
// On the scene object "Map" with the children "MapPlane", "MapCamera" (with its camera) and
// "MapIcons". Registered as Scripts::map.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Camera;
struct Template;
}  // namespace platform
class Minimap;

class Map : public platform::Component {
public:
    static constexpr float kOnFootSize = 70.0f;
    static constexpr float kVehicleSize = 140.0f;

    int mapLayer = 17;
    platform::Ref<platform::SceneObject> mapTargetTransform;  // what the map follows
    platform::Ref<platform::SceneObject> mapPlaneTransform;
    platform::Ref<platform::SceneObject> mapCameraTransform;
    platform::Ref<platform::Camera> mapCamera;
    float mapCameraSize = kOnFootSize;
    platform::Ref<platform::SceneObject> mapIconsTransform;
    float mapIconDepth = 0.0f;
    platform::Ref<Minimap> minimap;
    std::string mapIconName;
    std::string missionTarget;

    // An icon for anObject of kind aType (the kind names the icon record, "None" none); nothing
    // when "MapIcons" has no record of the icon name or its template does not load.
    void CreateMapIcon(platform::SceneObject& anObject);
    void CreateMapIcon(platform::SceneObject& anObject, std::string_view aType);

    // The icon record an item of aType uses: "Target" for the mission's target (by name, or by
    // group: "Enemy", "Building", "Traffic" without "Light", "Unit" for any vehicle), "Safe" for
    // safes once "ShopItem8" is bought; drink machines and cold ones only once "ShopItem11" is
    // bought (empty: no icon); otherwise aType itself.
    static std::string IconNameFor(std::string_view aType, std::string_view aMissionTarget, bool aVehicle);
    // The next icon depth: 1 to 99, then 1 again (later icons draw above earlier ones).
    static float NextDepth(float aDepth);

    // The mission's target while a mission is set up (empty without one).
    static inline std::string (*missionTargetSource)() = nullptr;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void FindMinimap();

    struct Pending {
        platform::Ref<platform::SceneObject> item;
        std::string icon;
    };
    std::vector<Pending> pPendingMinimapIcons;  // made before the minimap was there
    std::shared_ptr<const platform::Template> pDefaultIcon;
    platform::Event<platform::SceneObject&, std::string_view>::ListenerId pCharacterListener = 0;
    platform::Event<platform::SceneObject&, std::string_view>::ListenerId pPickUpListener = 0;
    platform::Event<platform::SceneObject&, std::string_view>::ListenerId pSignListener = 0;
    platform::Event<platform::SceneObject&, std::string_view>::ListenerId pDestructibleListener = 0;
    bool pSubscribed = false;
};
