// The objects every game scene has: the level script, the sun, the sky and its camera, the markers the
// menus point the camera at, the hero's default spawn, the menu's props and the service holders.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

Json PlaceLevelObjects(CityScene& aCity) {
    Json objects = Json::array();
    Json level = aCity.Object("Level", {0, 0, 0});
    aCity.Components(level, Json::array({{{"kind", "LevelScript"}}}));
    objects.push_back(std::move(level));
    Json sun = aCity.Object("SunLight", {0, 200, 0}, 0, {50, 330, 0});
    aCity.Components(
        sun, Json::array(
                 {{{"kind", "Light"}, {"color", Json::array({1.0, 0.96, 0.88, 1.0})}, {"intensity", 1.0}}}));
    objects.push_back(std::move(sun));
    Json sky = aCity.Object("Skybox_Prefab", {0, 0, 0}, 8);
    aCity.Components(sky, Json::array(
                              // Turned inside out (one axis negative, so the picture keeps its up): the sky
                              // camera inside it sees its faces.
                              {{{"kind", "MeshFilter"},
                                {"primitive", "Sphere"},
                                {"size", content::ToJson({-3000, 3000, 3000})}},
                               {{"kind", "MeshRenderer"}, {"material", "World/Skybox_Material"}}}));
    objects.push_back(std::move(sky));
    Json skyCamera = aCity.Object("SkyboxCamera", {0, 0, 0}, 8);
    aCity.Components(skyCamera,
                     // The sky sphere surrounds the sky camera, so it clears depth only (no gradient under
                     // it) and is drawn behind the game camera wherever the city leaves the view open.
                     Json::array({{{"kind", "Camera"},
                                   {"cullingMask", 1 << 8},
                                   {"depth", -1.0},
                                   {"farClipPlane", 3000.0},
                                   {"clearFlags", "Depth"}},
                                  {{"kind", "SkyboxCameraScript"}, {"verticalOffset", 0.0}}}));
    objects.push_back(std::move(skyCamera));
    // Where the menus point the camera.
    const Vec3 start = aCity.plan.BlockCentre(4, 4);
    const struct {
        const char* name;
        Vec3 at;
        Vec3 turn;
    } cameras[] = {
        {"StartMenuCamera_Dummy", {start[0] - 60, 45, start[2] - 90}, {18, 30, 0}},
        {"MenuCamera_Dummy", {start[0] - 40, 25, start[2] - 70}, {12, 35, 0}},
        {"EndMenuCamera_Dummy", {0, 320, -520}, {32, 0, 0}},
        {"MissionSelectCamera_Dummy", {0, 420, 0}, {90, 0, 0}},
        {"ShopCamera_Dummy", {start[0] + 12, 3, start[2] - 62}, {5, 160, 0}},
        {"AchievementsCamera_Dummy", {start[0] + 60, 80, start[2] + 60}, {30, 225, 0}},
        {"CreditsCamera_Dummy", {-400, 150, -400}, {20, 45, 0}},
        {"SettingsCamera_Dummy", {start[0] - 25, 8, start[2] - 63}, {8, 70, 0}},
        {"HelpCamera_Dummy", {start[0] + 30, 12, start[2] - 66}, {10, 300, 0}},
    };
    for (const auto& camera : cameras)
        objects.push_back(aCity.Object(camera.name, camera.at, 0, camera.turn));
    objects.push_back(
        aCity.Object("TolvekSpawnDefault",
                     {start[0], 0.2, start[2] - aCity.plan.blockSize / 2 - aCity.plan.streetWidth / 2}));
    Json menu = aCity.Object("MenuObjects", {start[0] - 20, 0.15, start[2] - 58});
    aCity.Add(menu, aCity.Instance("Props/Bench_Prefab", "MenuBench", {0, 0, 0}, 180));
    aCity.Add(menu, aCity.Instance("Props/StreetLamp_Prefab", "MenuLamp", {2.5, 0, 0.5}, 180));
    objects.push_back(std::move(menu));
    for (const char* service :
         {"Analytics", "AnalyticsFailedLevel", "AnalyticsAds", "AnalyticsDailyReward"}) {
        Json holder = aCity.Object(service, {0, 0, 0});
        aCity.Components(holder, Json::array({{{"kind", "AnalyticsTracker"}}}));
        objects.push_back(std::move(holder));
    }
    // The interstitial chooser with the full-screen house advertisement it shows.
    Json advertisement = aCity.Object("Advertisement", {0, 0, 0});
    aCity.Components(
        advertisement,
        Json::array({{{"kind", "AdsManager"}},
                     {{"kind", "HouseAd"}, {"interstitial", true}, {"panelPath", "House Interstitial Ad"}}}));
    objects.push_back(std::move(advertisement));
    // The offers, the rating dialog, the menu's house advertisement and the sponsor screen.
    Json edit = aCity.Object("MyEdit", {0, 0, 0});
    aCity.Components(
        edit,
        Json::array({{{"kind", "AdvertisingSample"}},
                     {{"kind", "Ads"}},
                     {{"kind", "RewardedVideosMain"}},
                     {{"kind", "HouseAd"}, {"interstitial", false}, {"panelPath", "MenuPanel/HouseAd"}}}));
    objects.push_back(std::move(edit));
    return objects;
}

Json PlaceInterface(CityScene& aCity) {
    Json objects = Json::array();
    // Menus and play share the scene: the interface layout's canvas with every panel.
    Json interface = aCity.Instance("Interface/Interface", "Interface", {0, 0, 0}, 0);
    aCity.AddComponents(interface, Json::array({{{"kind", "InterfaceScript"}}}));
    objects.push_back(std::move(interface));
    return objects;
}

}  // namespace city
