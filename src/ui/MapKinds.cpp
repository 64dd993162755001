/*
 * Registers the four map components under their kind names, together with the fields that can be
 * set by name.
 */
#include "ui/MapKinds.h"

#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "ui/Map.h"
#include "ui/MapIcon.h"
#include "ui/Minimap.h"
#include "ui/MinimapIcon.h"

void RegisterMapKinds() {
    using platform::KindFields;
    using platform::TypeRegistry;
    TypeRegistry::RegisterComponent<Map>("Map", KindFields<Map>().Add("mapCameraSize", &Map::mapCameraSize));
    TypeRegistry::RegisterComponent<MapIcon>("MapIcon", KindFields<MapIcon>()
                                                            .Add("staticItem", &MapIcon::staticItem)
                                                            .Add("initialHeight", &MapIcon::initialHeight));
    // No fields are offered here: the minimap finds its map and icon parent itself and overwrites
    // its view radius from the map in Update.
    TypeRegistry::RegisterComponent<Minimap>("Minimap", KindFields<Minimap>());
    TypeRegistry::RegisterComponent<MinimapIcon>(
        "MinimapIcon", KindFields<MinimapIcon>().Add("stickNorth", &MinimapIcon::stickNorth));
}
