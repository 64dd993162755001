#pragma once
// The HUD's minimap over the map camera's picture: it points at far items (beyond the map's view
// radius, the camera's half height) with pointers at its edge that turn to give their bearing.
// On the HUD's "Minimap" object; its pointers go under its child "Icons".
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
struct Template;
}
class Map;

class Minimap : public platform::Component {
public:
    platform::Ref<Map> map;
    float minimapViewRadius = 70.0f;
    platform::Ref<platform::SceneObject> minimapIconsTransform;

    // The minimap on screen now (the HUD may be hidden); empty without one.
    static inline platform::Ref<Minimap> current;

    // A pointer at anObject with the sprite "MinimapIcon" + aType; nothing without its template.
    void CreateMinimapIcon(platform::SceneObject& anObject, std::string_view aType);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // The map camera draws into the rectangle of "MapView" (or the minimap's own), where the
    // panel's placeholder pictures give way to it.
    void LateUpdate() override;

    std::shared_ptr<const platform::Template> pIconTemplate;
    bool pTemplateTried = false;
    platform::Ref<platform::SceneObject> pView;
    bool pPlaceholdersHidden = false;
};
