// The map: its camera, the plane with the city's picture and the icons' holder.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

namespace {

Json MapObject(CityScene& aCity) {
    // The map: its camera (orthographic, looking down, in a corner of the screen) flies high above
    // the city following the hero at the map object's height, the icons sit above what they mark,
    // and the plane with the city's picture lies under the ground, where only the map camera,
    // which draws the map layer alone, sees it.
    const double extent = aCity.plan.Extent();
    const double height = 300;
    Json map = aCity.Object("Map", {0, height, 0}, kMap);
    aCity.Components(map, Json::array({{{"kind", "Map"}}}));
    Json plane = aCity.Object("MapPlane", {0, -height - 50, 0}, kMap);
    aCity.Components(
        plane,
        Json::array(
            {{{"kind", "MeshFilter"}, {"primitive", "Plane"}, {"size", content::ToJson({extent, 0, extent})}},
             {{"kind", "MeshRenderer"}, {"material", "World/CityMap_Material"}}}));
    aCity.Add(map, std::move(plane));
    Json camera = aCity.Object("MapCamera", {0, 0, 0}, kMap, {90, 0, 0});
    aCity.Components(camera, Json::array({{{"kind", "Camera"},
                                           {"orthographic", true},
                                           {"orthographicSize", 70.0},
                                           {"farClipPlane", height + 100},
                                           {"cullingMask", 1 << kMap},
                                           {"rect", Json::array({0.8, 0.64, 0.18, 0.32})},
                                           {"clearFlags", "Depth"},
                                           {"depth", 1.0}}}));
    aCity.Add(map, std::move(camera));
    // The icons stand just above the plane (each at its own depth, 1 to 99 units up), well below
    // the camera.
    aCity.Add(map, aCity.Object("MapIcons", {0, -height - 49, 0}, kMap));
    return map;
}

}  // namespace

Json PlaceMap(CityScene& aCity) { return Json::array({MapObject(aCity)}); }

}  // namespace city
