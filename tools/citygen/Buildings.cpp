// The buildings of the blocks, by district style: one merged mesh each, shared by equal buildings.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

namespace {

// Walks the grid of blocks, cuts each block that is not a park into lots and handles a lot in one
// pass: size, height and colours are drawn from the scene's random stream, a merged mesh is
// written or reused through aCity.buildingMeshes, and the object and its footprint on the map
// follow. The stream is shared with the placements called later, so a draw added, dropped or moved
// here changes the city from that lot on. PlaceBuildings marks the finished tree static and hands
// it over.
Json Buildings(CityScene& aCity) {
    // "Buildings": one mesh per building, named "Building<Style>_<n>" so the collapse rules take
    // it; the mesh holds the body, window bands, a parapet and a roof unit.
    Json buildings = aCity.Object("Buildings", {0, 0, 0});
    int number = 0;
    const double lotMargin = aCity.plan.sidewalk + 2;
    for (int i = 0; i < aCity.plan.blocks; ++i) {
        for (int j = 0; j < aCity.plan.blocks; ++j) {
            if (aCity.IsPark(i, j)) continue;
            std::string style;
            aCity.District(i, j, &style);
            const Vec3 centre = aCity.plan.BlockCentre(i, j);
            const bool arena = aCity.IsBossArena(i, j);
            // With the default plan a block of 100 loses a margin of 6 on each side, which leaves
            // 88: two lots of 44 along each axis, or three of about 29.3.
            const int lots = style == "Tower" || style == "Hangar" || style == "Warehouse" ? 2 : 3;
            const double lotSize = (aCity.plan.blockSize - 2 * lotMargin) / lots;
            for (int a = 0; a < lots; ++a) {
                for (int b = 0; b < lots; ++b) {
                    if (lots == 3 && a == 1 && b == 1) continue;  // a courtyard in the middle of small lots
                    // An empty lot costs this one draw and takes no number. The courtyard is
                    // sorted out before it and costs no draw.
                    if (aCity.random.Unit() < 0.08) continue;     // an empty lot now and then
                    // Rounded down to even metres so that sizes repeat and meshes can be shared: a
                    // lot of 44 gives 30.8 to 40.48, which becomes 30, 32 and so on up to 40.
                    const double w = std::floor(lotSize * aCity.random.Range(0.7, 0.92) / 2) * 2;
                    const double d = std::floor(lotSize * aCity.random.Range(0.7, 0.92) / 2) * 2;
                    double height = 12;
                    std::string body = "Brick", band = "DarkGlass", roof = "Slate";
                    if (style == "Tower") {
                        // Int leaves out its upper bound, so towers are 40 to 110 high in steps of
                        // 10.
                        height = 40 + 10 * aCity.random.Int(0, 8);
                        body = aCity.random.Unit() < 0.5 ? "Concrete" : "Slate";
                        band = "Glass";
                    } else if (style == "Office") {
                        height = 24 + 6 * aCity.random.Int(0, 5);
                        body = aCity.random.Unit() < 0.5 ? "Sandstone" : "Cream";
                    } else if (style == "Warehouse" || style == "Hangar") {
                        height = style == "Hangar" ? 14 : 8 + 2 * aCity.random.Int(0, 4);
                        // A hangar draws neither height nor body while a warehouse draws both, so
                        // swapping the two styles in the plan shifts the stream for later lots.
                        body = style == "Hangar" ? "Khaki" : (aCity.random.Unit() < 0.5 ? "Steel" : "Brown");
                        band = "Gunmetal";
                    } else if (style == "Shop") {
                        height = 9 + 3 * aCity.random.Int(0, 4);
                        body = aCity.random.Unit() < 0.5 ? "Red" : "Cream";
                        band = "Gold";
                    } else {
                        height = 9 + 3 * aCity.random.Int(0, 5);
                        body = aCity.random.Unit() < 0.6 ? "Brick" : "Sandstone";
                    }
                    // A boss arena keeps its square open; its lots are drawn all the same, so the
                    // rest of the city (its buildings and their names) stays as it was.
                    if (arena) {
                        ++number;
                        continue;
                    }
                    // The key has to name whatever changes the mesh. Band, floor height and share
                    // of glass follow from the style and the roof is fixed, so they are left out;
                    // a part that varied by building would have to join the key, or later
                    // buildings would get the first one's mesh.
                    std::ostringstream key;
                    key << "Building" << style << "_" << w << "x" << d << "x" << height << "_" << body;
                    auto mesh = aCity.buildingMeshes.find(key.str());
                    if (mesh == aCity.buildingMeshes.end()) {
                        content::MeshBuilder builder;
                        const Where where{"City.json", "/districts"};
                        builder.Add(content::Shape::Box, {w, height, d},
                                    content::Frame().Child({0, height / 2, 0}, {0, 0, 0}),
                                    aCity.palette.Colour(body, where));
                        const double floor = style == "Tower" ? 4.0 : 3.5;
                        // A shop 9 high gets bands for y = 2.1 and 5.6; the next, 9.1, is past the
                        // limit of 7.5.
                        for (double y = floor * 0.6; y < height - 1.5; y += floor) {
                            const double glass = style == "Tower" || style == "Office" ? 0.5 : 0.3;
                            // The bands stand 0.1 out from the body on each side, so that glass
                            // and wall do not share a plane and flicker.
                            builder.AddSides({w + 0.2, floor * glass, d + 0.2},
                                             content::Frame().Child({0, y + floor * 0.25, 0}, {0, 0, 0}),
                                             aCity.palette.Colour(band, where));
                        }
                        builder.Add(content::Shape::Box, {w + 0.4, 1.0, d + 0.4},
                                    content::Frame().Child({0, height + 0.5, 0}, {0, 0, 0}),
                                    aCity.palette.Colour(roof, where));
                        builder.Add(content::Shape::Box, {w * 0.3, 2.5, d * 0.25},
                                    content::Frame().Child({w * 0.15, height + 1.25, -d * 0.2}, {0, 0, 0}),
                                    aCity.palette.Colour("Steel", where));
                        const std::string path = "City/" + key.str();
                        content::WriteFile(aCity.out, "Meshes/" + path + ".mesh", builder.Text());
                        mesh = aCity.buildingMeshes.emplace(key.str(), path).first;
                    }
                    // Lot centres are measured from the block's low corner: with two lots of 44
                    // they lie 22 to either side of the block's centre.
                    const double x = centre[0] - aCity.plan.blockSize / 2 + lotMargin + lotSize * (a + 0.5);
                    const double z = centre[2] - aCity.plan.blockSize / 2 + lotMargin + lotSize * (b + 0.5);
                    char name[64];
                    std::snprintf(name, sizeof name, "Building%s_%03d", style.c_str(), ++number);
                    Json building = aCity.Object(name, {x, 0.15, z}, kBuildings);
                    building["tag"] = "Building";
                    aCity.Components(building, content::MeshComponents(mesh->second, "Box",
                                                                       {0, height / 2, 0}, {w, height, d}));
                    aCity.Add(buildings, building);
                    // Towers count as Tall, and so do offices from 36 up; an office of exactly 30
                    // is still Building.
                    aCity.map.Fill(x - w / 2, z - d / 2, x + w / 2, z + d / 2,
                                   height > 30 ? CityMap::Tall : CityMap::Building);
                }
            }
        }
    }
    return buildings;
}

}  // namespace

Json PlaceBuildings(CityScene& aCity) {
    Json buildings = Buildings(aCity);
    CityScene::MarkStatic(buildings);
    return Json::array({std::move(buildings)});
}

}  // namespace city
